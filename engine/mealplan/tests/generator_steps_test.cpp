// The rules inside a generated day, each on small inputs of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "velort/mealplan/generator_steps.hpp"

using namespace velort::mealplan;
using namespace velort::mealplan::steps;

namespace {

// Only the name is set, and the egg test compares dishes by address, so each one must be kept in a
// variable that outlives the vectors pointing to it.
Dish dish(const std::string& name) {
  Dish d;
  d.name = name;
  return d;
}

Product product(long long id, const std::string& name, const std::string& unit = "г") {
  Product p;
  p.id = id;
  p.name = name;
  p.unit = unit;
  return p;
}

}  // namespace

TEST(GeneratorSteps, RotationScoresByDaysSinceLastServed) {
  struct Case {
    int daysSince;
    double score;
  };
  // Both edges of each band are sampled: 4 days is still penalised, 5 to 7 is neutral, and from 8
  // days the bonus is flat, so a dish unused for 1000 days gains nothing over one unused for 8.
  for (const Case& c : {Case{1, -900}, Case{2, -400}, Case{3, -200}, Case{4, -100}, Case{5, 0}, Case{7, 0},
                        Case{8, 150}, Case{1000, 150}}) {
    EXPECT_EQ(recencyScore(c.daysSince), c.score) << c.daysSince;
  }
}

TEST(GeneratorSteps, RepetitionCapsSoupsAtTwoAndOtherDishesAtThree) {
  struct Case {
    int timesUsed;
    bool soup;
    double score;
  };
  // The cap is a steep penalty and not a ban: the score drops to -3500 once a soup has been used
  // twice or another dish three times, and one more use costs a further 5000. A dish over its cap
  // can therefore still be ranked against others.
  for (const Case& c :
       {Case{0, true, 0}, Case{1, true, -350}, Case{2, true, -3500}, Case{3, true, -8500}, Case{0, false, 0},
        Case{1, false, -200}, Case{2, false, -800}, Case{3, false, -3500}, Case{4, false, -8500}}) {
    EXPECT_EQ(repetitionScore(c.timesUsed, c.soup), c.score) << c.timesUsed << (c.soup ? " soup" : "");
  }
}

TEST(GeneratorSteps, EggDishByTheNormsEggsAndTheDay) {
  const Dish omelette = dish("Омлет натуральный"), boiled = dish("Яйцо вареное"), cheese = dish("Омлет с сыром");
  const std::vector<const Dish*> all = {&omelette, &boiled, &cheese};
  const std::vector<const Dish*> noOmelette = {&boiled, &cheese};
  struct Case {
    const char* what;
    double eggs;
    int day;
    std::vector<const Dish*> usable;
    const Dish* expected;
  };
  // Day 0 is Monday. With daily eggs the day picks by remainder, so day 4 over three dishes gives
  // index 1, the boiled egg. On the four-day plan the weekday chooses the dish, but an omelette
  // missing from the usable list gives way to the boiled egg. Null means no egg dish that day.
  const Case cases[] = {
      {"daily eggs rotate over the usable dishes", 1.0, 0, all, &omelette},
      {"daily eggs rotate over the usable dishes", 1.0, 4, all, &boiled},
      {"daily eggs with nothing usable", 0.8, 2, {}, nullptr},
      {"four days a week: not on Monday", 0.5, 0, all, nullptr},
      {"four days a week: the omelette on Tuesday", 0.5, 1, all, &omelette},
      {"four days a week: Tuesday without a usable omelette", 0.5, 1, noOmelette, &boiled},
      {"four days a week: boiled on Thursday", 0.5, 3, all, &boiled},
      {"four days a week: the omelette on Saturday", 0.4, 5, all, &omelette},
      {"four days a week: boiled on Sunday", 0.4, 6, all, &boiled},
      {"weekends only: Saturday", 0.2, 5, all, &boiled},
      {"weekends only: not on Friday", 0.2, 4, all, nullptr},
  };
  for (const Case& c : cases) {
    // Pointers are compared, so the result must be the very dish passed in and not an equal copy.
    EXPECT_EQ(eggDishOf(c.eggs, c.day, c.usable, &omelette, &boiled), c.expected) << c.what << ", day " << c.day;
  }
}

TEST(GeneratorSteps, ExtraNutrientsGoWhereTheMealsFallShortOfTheirShare) {
  struct Case {
    const char* what;
    bool juvenile;
    std::vector<double> mealCalories;
    double dayCalories, extraCalories;
    std::vector<double> shares;
  };
  // A meal's gap is its fixed share of the day's calories less what it already has: 0.325 × 1000 -
  // 100 = 225. For adults one meal over its share brings back the whole fixed split. For juveniles
  // such a meal just gets 0 and the rest share by gap, unless no gap is left at all.
  const Case cases[] = {
      {"no extra: the fixed split", false, {100, 100, 100}, 1000, 0, {0.325, 0.425, 0.25}},
      // Gaps 225, 325, 150 of 700.
      {"every meal short", false, {100, 100, 100}, 1000, 400, {225.0 / 700, 325.0 / 700, 150.0 / 700}},
      {"a meal over its share keeps the fixed split", false, {400, 100, 100}, 1000, 400, {0.325, 0.425, 0.25}},
      // Gaps 150, 0 (over its share), 250, 0, 100 of 500.
      {"juveniles: a meal over its share gets none",
       true,
       {100, 200, 100, 200, 100},
       1000,
       300,
       {150.0 / 500, 0, 250.0 / 500, 0, 100.0 / 500}},
      {"juveniles: every meal over its share",
       true,
       {500, 500, 500, 500, 500},
       1000,
       300,
       {0.25, 0.10, 0.35, 0.10, 0.20}},
  };
  for (const Case& c : cases) {
    const std::vector<double> shares = extraShares(c.juvenile, c.mealCalories, c.dayCalories, c.extraCalories);
    // Three meals for adults and five for juveniles; a wrong count must stop the test before the
    // expected shares are indexed.
    ASSERT_EQ(shares.size(), c.shares.size()) << c.what;
    for (std::size_t i = 0; i < shares.size(); ++i)
      EXPECT_DOUBLE_EQ(shares[i], c.shares[i]) << c.what << ", meal " << i;
  }
}

TEST(GeneratorSteps, VegetableAndCerealIndexCountsEachGroupAtLeastAtTheNorm) {
  // The fields are cereal, potato and vegetables in that order. Cereal weighs five times its
  // grams, so the norm gives 5 × 100 + 300 + 200 = 1000.
  const GroupGrams norm{100, 300, 200};  // index 1000
  struct Case {
    const char* what;
    GroupGrams day;
    double okg;
    std::optional<std::string> warning;
  };
  // A group below its norm is raised to it, so a shortage can't offset an excess: in the last case
  // potato counts as 300, not 250, giving 500 + 300 + 280 = 1080. A deviation of exactly 50 g
  // raises no warning.
  const Case cases[] = {
      {"below the norm everywhere counts as the norm", {50, 100, 0}, 1000, std::nullopt},
      {"10 g of cereal over: 50 g off, within", {110, 300, 200}, 1050, std::nullopt},
      {"11 g of cereal over: 55 g off",
       {111, 300, 200},
       1055,
       "День 3: ОКГ = 1055 г (норма по приказу 1000 г, отклонение 55 г) — Норма № 1"},
      {"vegetables over, potato under",
       {100, 250, 280},
       1080,
       "День 3: ОКГ = 1080 г (норма по приказу 1000 г, отклонение 80 г) — Норма № 1"},
  };
  for (const Case& c : cases) {
    const double okg = okgIndex(c.day, norm);
    EXPECT_DOUBLE_EQ(okg, c.okg) << c.what;
    EXPECT_EQ(okgWarning("3", okg, 1000, "Норма № 1"), c.warning) << c.what;
  }
}

TEST(GeneratorSteps, ScaledMassRounding) {
  struct Case {
    const char* what;
    double mass, ratio, factor;
    ProductGroup group;
    bool boiledEgg;
    double expected;
  };
  // The cereal comes to 33.3 × 1.5 = 49.95 and rounds to 50. The dried potato stays at 10 × 2 =
  // 20, where applying its ratio of 5 would give 100. A boiled egg is served whole, so 0.3 becomes
  // 1, while eggs mixed into another dish keep their fraction.
  const Case cases[] = {
      {"cereal in whole grams", 33.3, 1, 1.5, ProductGroup::Cereal, false, 50},
      {"a dried vegetable's ratio cancels out", 10, 5, 2, ProductGroup::Potato, false, 20},
      {"others to 0.01", 10, 1, 1.0 / 3, ProductGroup::Meat, false, 3.33},
      {"a boiled egg is at least one", 1, 1, 0.3, ProductGroup::Eggs, true, 1},
      {"a boiled egg in whole eggs", 1, 1, 2.4, ProductGroup::Eggs, true, 2},
      {"eggs in another dish to 0.01", 1, 1, 0.3, ProductGroup::Eggs, false, 0.3},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(scaledMass(c.mass, c.ratio, c.factor, c.group, c.boiledEgg), c.expected) << c.what;
  }
}

TEST(GeneratorSteps, BreadDeliveredOrBaked) {
  const Product rye = product(1, "Хлеб ржаной"), wheat = product(2, "Хлеб пшеничный"),
                wheatFlour = product(3, "Мука пшеничная"), ryeFlour = product(4, "Мука ржаная"),
                yeast = product(5, "Дрожжи"), salt = product(6, "Соль"), oil = product(7, "Масло");
  const BreadProducts bread{&rye, &wheat, &wheatFlour, &ryeFlour, &yeast, &salt, &oil};

  // Demand is added to what the map already holds under the product's id: 10 + 1000 = 1010 for
  // rye.
  Quantities delivered{{1, 10}};
  addBreadDemand(delivered, bread, false, 1000, 500);
  EXPECT_EQ(delivered, (Quantities{{1, 1010}, {2, 500}}));

  Quantities baked;
  addBreadDemand(baked, bread, true, 1000, 500);
  // Baking books the five ingredients and neither bread itself.
  ASSERT_EQ(baked.size(), 5u);
  EXPECT_DOUBLE_EQ(baked[4], 500);  // rye flour: half the rye bread
  // Both breads draw on wheat flour: 300 for the rye and 390 for the wheat, 690 together.
  EXPECT_DOUBLE_EQ(baked[3], 0.3 * 1000 + 0.78 * 500);
  EXPECT_DOUBLE_EQ(baked[5], 30);
  EXPECT_DOUBLE_EQ(baked[6], 12 + 5);
  EXPECT_DOUBLE_EQ(baked[7], 3);

  // Products missing from the catalogue are left out, not booked on a key of their own.
  Quantities partial;
  // Members not named in the braces stay null, so the wheat flour is the single product that can
  // be booked.
  addBreadDemand(partial, BreadProducts{nullptr, nullptr, &wheatFlour}, true, 1000, 500);
  EXPECT_EQ(partial.size(), 1u);
}

TEST(GeneratorSteps, RunOutWarningByWhatThereWas) {
  const Product flour = product(3, "Мука пшеничная"), eggs = product(8, "Яйцо куриное", "шт");
  struct Case {
    const char* what;
    long long id;
    const Product* p;
    double initial, delivered;
    std::string next;
    Warning expected;
  };
  // What there was is stock plus deliveries: 1200 + 300 g prints as 1,5 кг, with a decimal comma,
  // and pieces keep their unit. Any such amount makes it an error, even when another delivery is
  // planned, as with the eggs. With nothing there, a planned delivery gives a dated warning, and
  // no delivery gives a note that the product isn't stocked.
  const Case cases[] = {
      {"on stock: an error with what there was",
       3,
       &flour,
       1200,
       300,
       "",
       {"error", "Заканчивается на складе: \"Мука пшеничная\" (было 1,5 кг, закончится 2026-12-15)", std::nullopt, 3,
        true, false}},
      {"delivered only, counted in pieces",
       8,
       &eggs,
       0,
       40,
       "2026-12-17",
       {"error", "Заканчивается на складе: \"Яйцо куриное\" (было 40,0 шт, закончится 2026-12-15)", std::nullopt, 8,
        true, false}},
      {"not there yet, delivered later",
       3,
       &flour,
       0,
       0,
       "2026-12-17",
       {"warning", "Не хватает до поставки: \"Мука пшеничная\" (нехватка с 2026-12-15, плановая поставка 2026-12-17)",
        "2026-12-15", 3, true, false}},
      {"never there",
       3,
       &flour,
       0,
       0,
       "",
       {"info", "Не числится в ТЫЛ-15: \"Мука пшеничная\" (требуется по нормам питания)", std::nullopt, 3, false,
        true}},
      {"an unknown product by its key",
       99,
       nullptr,
       0,
       0,
       "",
       {"info", "Не числится в ТЫЛ-15: \"ID 99\" (требуется по нормам питания)", std::nullopt, 99, false, true}},
  };
  for (const Case& c : cases) {
    // Both dates are passed as text; an empty next date stands for no planned delivery.
    const Warning w = runOutWarning(c.id, c.p, c.initial, c.delivered, "2026-12-15", c.next);
    EXPECT_EQ(w.type, c.expected.type) << c.what;
    EXPECT_EQ(w.message, c.expected.message) << c.what;
    EXPECT_EQ(w.date, c.expected.date) << c.what;
    EXPECT_EQ(w.productId, c.expected.productId) << c.what;
    EXPECT_EQ(w.isExhaustion, c.expected.isExhaustion) << c.what;
    EXPECT_EQ(w.isNotStocked, c.expected.isNotStocked) << c.what;
  }
}

TEST(GeneratorSteps, SufficiencyStatus) {
  struct Case {
    double balance;
    bool perishable;
    double initial, delivered;
    const char* status;
  };
  // The order of the checks shows here: a balance of 0 or more is sufficient whatever else holds,
  // then a perishable product asks for a delivery even though it had stock. For the rest, either
  // stock or a delivery alone makes it exhaustion, and neither means not stocked.
  for (const Case& c : {Case{0, false, 0, 0, "sufficient"}, Case{5, true, 0, 0, "sufficient"},
                        Case{-1, true, 10, 0, "perishable_delivery_needed"}, Case{-1, false, 10, 0, "stock_exhaustion"},
                        Case{-1, false, 0, 5, "stock_exhaustion"}, Case{-1, false, 0, 0, "not_stocked"}}) {
    EXPECT_EQ(sufficiencyStatus(c.balance, c.perishable, c.initial, c.delivered), c.status)
        << c.balance << " " << c.perishable << " " << c.initial << " " << c.delivered;
  }
}
