// The constant reference data of the meal plan: the 13 food norms with their tab metadata, and the seed
// catalogue (products, loss coefficients, dishes) that a new database is filled with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velort::mealplan {

enum class DishType { ViscousPorridge, LoosePorridge, Soup, SecondCourse, Salad, Drink, Other };

// The stored key of a dish type ("viscous_porridge", ...).
std::string_view dishTypeKey(DishType type);
// The type of a stored key; nullopt for anything else.
std::optional<DishType> parseDishType(std::string_view key);

struct NutrientTargets {
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double calories = 0;
};

struct NormTabMeta {
  std::string shortTitle;
  std::string subtitle;
  std::string genderOrCat;
  std::string badgeColor;
};

struct Norm {
  std::string id;
  std::string name;
  std::string code;
  std::string description;
  // Product name -> daily quantity per person, in table order.
  std::vector<std::pair<std::string, double>> requirements;
  NutrientTargets bjuTargets;
  NormTabMeta tab;

  // The daily quantity of a product by exact name; 0 when the norm does not list it.
  double requirement(std::string_view productName) const;
};

struct SeedProduct {
  std::string name;
  std::string unit;
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double yieldViscous = 1;
  double yieldLoose = 1;
  double yieldSoup = 1;
};

struct SeedLossCoefficients {
  std::string productName;
  std::vector<double> percentages;  // twelve, January first
};

struct SeedIngredient {
  std::string productName;
  double massBrutto = 0;
};

struct SeedDish {
  std::string name;
  DishType type = DishType::Other;
  bool composed = false;  // recipe written for a dish listed by name only
  std::vector<SeedIngredient> ingredients;
};

// The norms in table order.
const std::vector<Norm>& zarnNorms();
// The norm of an id, or nullptr.
const Norm* findNorm(std::string_view id);
// Tab metadata; an unknown id gets a neutral record built from the norm's name.
NormTabMeta normTabMeta(std::string_view id, std::string_view normName);
// The norms the headcount panel shows until the user chooses others.
const std::vector<std::string>& standardActiveNormIds();

const std::vector<SeedProduct>& seedProducts();
const std::vector<SeedLossCoefficients>& seedLossCoefficients();
const std::vector<SeedDish>& seedDishes();

}  // namespace velort::mealplan
