// Products and dishes as the engine computes with them, read from the records the database stores. Reading is
// tolerant (numbers held as text, with a decimal comma; missing optional fields) and names the record and the
// field of anything it cannot read.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "velort/mealplan/catalogue.hpp"

namespace velort::mealplan {

// Input the engine cannot read; the message (Russian) names the record and field.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Product {
  long long id = 0;
  std::string name;
  std::string unit = "г";
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double yieldViscous = 1;
  double yieldLoose = 1;
  double yieldSoup = 1;
  double stock = 0;  // stock_grams; absent = 0
};

struct Ingredient {
  long long productId = 0;
  double massBrutto = 0;
};

struct Dish {
  std::optional<long long> id;
  std::string name;
  DishType type = DishType::Other;  // an unknown stored type reads as `other`
  std::vector<Ingredient> ingredients;
};

using ProductIndex = std::unordered_map<long long, Product>;

// A number from a JSON value: a number, or text holding one ("12,5" too). `what` names it for the error.
double readNumber(const nlohmann::json& value, const std::string& what);
// As readNumber, with `fallback` for an absent or null field.
double readOptionalNumber(const nlohmann::json& record, const char* field, double fallback, const std::string& what);
std::string readText(const nlohmann::json& record, const char* field, const std::string& what);

Product readProduct(const nlohmann::json& record, std::size_t index);
Dish readDish(const nlohmann::json& record, std::size_t index);
ProductIndex readProducts(const nlohmann::json& list);
std::vector<Dish> readDishes(const nlohmann::json& list);

}  // namespace velort::mealplan
