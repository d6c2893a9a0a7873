// What the dishes page shows for a dish: its display class and the per-portion estimate.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "velort/mealplan/categories.hpp"
#include "velort/mealplan/records.hpp"

namespace velort::mealplan {

struct DishClass {
  std::string_view id;
  std::string_view label;
};

// First rule that holds: the type for porridges, soups and drinks, then fish or meat by the products, then the
// type again (a second course without fish or meat is a vegetable garnish), else `other`.
DishClass dishClass(const Dish& dish, const ProductIndex& products);

// The dishes page's tabs, `all` first.
const std::vector<Tab>& dishClassTabs();

struct DishEstimate {
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double calories = 0;
  double yieldWeight = 0;
};

// Loss percentage of the current month by product key; products without a row lose nothing.
using LossByProduct = std::unordered_map<long long, double>;

// Nutrients of one portion (no loss applied) and its yield (gross less the month's cleaning loss, times the
// product's cooking yield for porridges and soups); every figure rounded to 2 decimals. Unknown products are
// skipped.
DishEstimate estimateDish(const Dish& dish, const ProductIndex& products, const LossByProduct& loss);

// Calories of grams of protein, fat and carbohydrate.
inline double caloriesOf(double protein, double fat, double carb) { return 4.3 * protein + 9.3 * fat + 4.1 * carb; }

// Rounding as the page rounds: half-way cases up.
double roundTo(double value, int decimals);

}  // namespace velort::mealplan
