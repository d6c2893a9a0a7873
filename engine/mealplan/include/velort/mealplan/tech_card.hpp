// The technological card of a dish under one food norm: gross quantities scaled by the norm's multiplier for
// the dish's class, net and finished masses, the portion yield, the water (or broth) line, nutrients and the
// fixed texts of the card.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "velort/mealplan/records.hpp"

namespace velort::mealplan {

struct TechCardRow {
  std::string productName;
  double massBrutto = 0;
  double massNetto = 0;
  double massFinished = 0;
  std::string unit;
};

struct TechCard {
  std::string number;
  std::string dishName;
  std::string sourceRecipe;
  std::string categoryLabel;
  std::string normId;
  std::string normName;
  std::string normCode;
  double normMultiplier = 1;
  std::string complianceNote;
  std::vector<TechCardRow> ingredients;  // the rows, then the liquid line where the dish has one
  double yieldWeightGrams = 0;
  NutrientTargets nutrition;
  std::string techProcess;
  std::string organoleptic;
  std::string servingConditions;
};

inline constexpr std::string_view kDefaultCardNorm = "norm_205_1_ik";

// `normId` empty means the default norm; an unknown id uses the first norm of the table.
TechCard buildTechCard(const Dish& dish, const ProductIndex& products, std::string_view normId);

// The fixed texts chosen by the dish's name and type.
struct CardTexts {
  std::string_view techProcess;
  std::string_view organoleptic;
  std::string_view servingConditions;
};
CardTexts cardTexts(std::string_view foldedDishName, DishType type);

}  // namespace velort::mealplan
