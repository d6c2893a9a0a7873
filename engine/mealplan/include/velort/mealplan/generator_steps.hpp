// The rules inside one day of the weekly generator, each a function of its own: generator.cpp runs the day
// as a sequence of steps over one day state and calls these where a step decides something by a rule.
// Declared here so that each rule can be checked on its own, away from a whole generated week.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velort/mealplan/generator.hpp"
#include "velort/mealplan/records.hpp"

namespace velort::mealplan::steps {

// Rotation: what a dish's score gains or loses for having been served `daysSince` days before (a dish
// never served counts as long ago).
double recencyScore(int daysSince);
// Repetition over the week: what a dish's score loses for having been served `timesUsed` times already;
// soups may come twice a week, other dishes three times, and beyond that the dish is all but excluded.
double repetitionScore(int timesUsed, bool soup);

// The breakfast egg dish of a day for a norm of `eggsPerPerson` eggs a day: every day from 0.8 (rotating
// over the usable egg dishes), four days a week from 0.4 (the plain omelette on two of them when usable),
// else the weekend's boiled egg. `omelette` and `boiledEgg` are the pool's dishes of those names, or null.
const Dish* eggDishOf(double eggsPerPerson, int day, const std::vector<const Dish*>& usable, const Dish* omelette,
                      const Dish* boiledEgg);

// The share of the day's extra nutrients (top-ups and bread) each meal receives, in the order of `meals`
// (breakfast, lunch, dinner; for juveniles also the second breakfast and the afternoon snack between them):
// a fixed split, or in proportion to what each meal falls short of its fixed share of the day's calories.
std::vector<double> extraShares(bool juvenile, const std::vector<double>& mealCalories, double dayCalories,
                                double extraCalories);

// Grams of cereal (macaroni included), potato and vegetables, counted fresh.
struct GroupGrams {
  double cereal = 0, potato = 0, vegetable = 0;
};
// The vegetable-and-cereal index of a day: each group counted at no less than the norm, cereal five times.
double okgIndex(const GroupGrams& day, const GroupGrams& norm);
// The warning text when the day's index is more than 50 g off the norm's, else nothing.
std::optional<std::string> okgWarning(const std::string& dayLabel, double okg, double normOkg,
                                      const std::string& normName);

// A scaled ingredient's mass: cereal in whole grams, a boiled egg at least one, anything else to 0.01.
double scaledMass(double mass, double dryRatio, double factor, ProductGroup group, bool boiledEgg);

// The products bread is made of, or delivered as (any may be missing from the catalogue).
struct BreadProducts {
  const Product* ryeBread = nullptr;
  const Product* wheatBread = nullptr;
  const Product* wheatFlour = nullptr;
  const Product* ryeFlour = nullptr;
  const Product* yeast = nullptr;
  const Product* salt = nullptr;
  const Product* oil = nullptr;
};
// Adds the day's bread for `rye` and `wheat` grams of the two breads (all people of a norm) to `demand`:
// the breads themselves when delivered, their flour, yeast, salt and oil when baked.
void addBreadDemand(Quantities& demand, const BreadProducts& bread, bool baking, double rye, double wheat);

// The warning for a product that ran out on `date`: an error naming what there was when it was on stock or
// had been delivered by then, a warning when a delivery comes later (`nextDelivery`, else empty), else a note
// that the product is not on the books at all.
Warning runOutWarning(long long id, const Product* p, double initial, double delivered, const std::string& date,
                      const std::string& nextDelivery);

// The status of a row of the weekly sufficiency statement.
std::string sufficiencyStatus(double balance, bool perishable, double initial, double delivered);

}  // namespace velort::mealplan::steps
