// The weekly menu generator: seven days of breakfast, lunch and dinner (and, for juveniles, a second breakfast
// and an afternoon snack) for every norm with people, scaled to the norm, turned into the institution's daily
// product demand, run through the substitution pass against the running stock, with warnings and the weekly
// sufficiency statement. The same inputs give the same week.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "velort/mealplan/records.hpp"
#include "velort/mealplan/substitution.hpp"

namespace velort::mealplan {

struct Delivery {
  std::string date;
  long long productId = 0;
  double quantity = 0;  // quantity_grams, in the product's unit
};

struct GenerationInput {
  std::vector<std::string> activeNormIds;
  std::map<std::string, long long> headcount;
  std::string startDate;
  Quantities stock;
  std::vector<Delivery> deliveries;
  std::string breadSupplyMethod = "delivery";  // or "baking"
  bool useDriedVegetables = false;
  int fishDayOfWeek = -1;  // -1 off, 0 Monday … 4 Friday: the fish dish is served at lunch that day
  std::set<long long> rotateOutDishIds;
  bool allowPerishableSubstitutions = false;
  ForcedSwitches forced;
  std::set<std::string> disabledRuleIds;
  std::vector<Product> products;
  std::vector<Dish> dishes;
};

struct Nutrients {
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double calories = 0;
};

struct DayMenu {
  std::string date;
  bool juvenile = false;
  std::vector<Dish> breakfast, secondBreakfast, lunch, afternoonSnack, dinner;
  Nutrients breakfastNutrients, secondBreakfastNutrients, lunchNutrients, afternoonSnackNutrients, dinnerNutrients;
  Nutrients nutrients;
  double okgGrams = 0;
};

struct Warning {
  std::string type;  // error | warning | info
  std::string message;
  std::optional<std::string> date;
  std::optional<long long> productId;
  bool isExhaustion = false;
  bool isNotStocked = false;
};

struct SufficiencyRow {
  long long productId = 0;
  std::string productName;
  std::string unit;  // шт | л | кг
  double totalWeeklyDemand = 0;
  double initialStock = 0;
  double weeklyDeliveries = 0;
  double balance = 0;  // initial stock + deliveries − demand
  bool isPerishable = false;
  bool isFromWarehouseStock = false;
  std::string status;  // stock_exhaustion | perishable_delivery_needed | sufficient | not_stocked
};

struct GenerationResult {
  bool success = false;
  std::vector<std::pair<std::string, std::vector<DayMenu>>> menus;  // norm id -> seven days, in norm order
  std::vector<Warning> warnings;
  Quantities weeklyUsage;
  std::vector<std::pair<std::string, Quantities>> stockTimeline;  // date -> running stock at the end of the day
  std::vector<SubstitutionRecord> appliedSubstitutions;
  std::vector<SufficiencyRow> weeklySufficiency;
};

// Throws JsonError for a start date that is not a calendar date.
GenerationResult generateWeeklyMenu(const GenerationInput& input);

// Product group of a product name for scaling and the vegetable-and-cereal index.
enum class ProductGroup { None, Macaroni, Cereal, Potato, Vegetable, Meat, Fish, CottageCheese, Eggs };
ProductGroup productGroup(std::string_view productName);
bool isPerishable(std::string_view productName);
// Fresh mass per unit of the dried product (5 for dried potato, cabbage and carrot, 20 for dried onion), else 1.
double dryRatio(std::string_view productName);

}  // namespace velort::mealplan
