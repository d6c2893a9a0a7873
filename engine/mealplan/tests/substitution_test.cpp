// The daily substitution pass and availability with equivalents, on the cases the kitchen relies on.
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "velort/mealplan/substitution.hpp"

using namespace velort::mealplan;
using namespace velort::mealplan::testing;

namespace {

// Copies the seed products except those named, so that a test can run on a catalogue that lacks
// some product altogether. Names must match exactly, and a name that matches nothing leaves the
// list complete.
std::vector<Product> seedList(std::initializer_list<std::string_view> without = {}) {
  std::vector<Product> out;
  for (const auto& [id, p] : seededProducts()) {
    if (std::find(without.begin(), without.end(), p.name) == without.end()) out.push_back(p);
  }
  return out;
}

long long key(const std::string& name) { return productKey(name); }

// Holds what one day's pass needs and collects its records. ctx keeps a pointer to this object's
// own disabled set, so a copied Day would still point at the set of the object it was copied from.
struct Day {
  // Must stay declared before rules: members are initialised in declaration order, and rules is
  // built from the catalogue.
  ProductCatalog catalog;
  SubstitutionRules rules;
  std::set<std::string> disabled;
  SubstitutionRules::DayContext ctx;
  std::vector<SubstitutionRecord> records;

  explicit Day(std::vector<Product> products = seedList()) : catalog(std::move(products)), rules(catalog) {
    ctx.date = "2026-12-14";
    ctx.dayNumber = 1;
    // Because ctx holds a pointer, a test can fill the set after construction and the pass will
    // still see it.
    ctx.disabled = &disabled;
  }
  // Changes stock in place and returns the demand as it stands after the replacements. What was
  // replaced is written to records.
  Quantities run(const Quantities& demand, Quantities& stock) { return rules.dailyPass(demand, stock, ctx, records); }
};

// Returns 0 for a product without an entry, so a demand that was removed and one that was set to
// zero both read as 0.
double at(const Quantities& q, const std::string& name) {
  const auto it = q.find(key(name));
  return it == q.end() ? 0 : it->second;
}

}  // namespace

// Milk is short by 3000 − 1000 = 2000 ml. Ten eggs at 150 ml each cover 1500 ml, and cottage
// cheese at 150 g per litre covers the last 500 ml with 75 g.
TEST(SubstitutionPass, MilkShortageTakesEggsThenCottageCheeseWhenPerishablesMayBeReplaced) {
  Day day;
  day.ctx.allowPerishable = true;
  Quantities stock{{key("Молоко коровье"), 1000}, {key("Яйцо куриное"), 10}, {key("Творог"), 200}};
  const Quantities demand = day.run({{key("Молоко коровье"), 3000}}, stock);
  // An ASSERT, because the checks below index both records. The order of the records is the order
  // in which the substitutes were tried.
  ASSERT_EQ(day.records.size(), 2u);
  EXPECT_EQ(day.records[0].ruleId, "milk_to_egg");
  EXPECT_EQ(day.records[0].fromAmount, 1500);
  EXPECT_EQ(day.records[0].toAmount, 10);
  EXPECT_EQ(day.records[0].fromUnit, "мл");
  EXPECT_EQ(day.records[0].toUnit, "шт");
  EXPECT_EQ(day.records[1].ruleId, "milk_to_cottage_cheese");
  EXPECT_EQ(day.records[1].fromAmount, 500);
  EXPECT_EQ(day.records[1].toAmount, 75);
  EXPECT_EQ(day.records[1].reason, "stock_shortage");
  EXPECT_DOUBLE_EQ(at(stock, "Молоко коровье"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Яйцо куриное"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Творог"), 125);
  // Only the milk that was really on stock remains in the demand. The replaced 2000 ml now appears
  // under eggs and cottage cheese.
  EXPECT_DOUBLE_EQ(at(demand, "Молоко коровье"), 1000);
  EXPECT_DOUBLE_EQ(at(demand, "Творог"), 75);

  Day noCheese;
  noCheese.ctx.allowPerishable = true;
  Quantities stock2{{key("Молоко коровье"), 1000}, {key("Яйцо куриное"), 10}};
  noCheese.run({{key("Молоко коровье"), 3000}}, stock2);
  // With no cheese to finish the cover, 3000 − 1000 − 1500 = 500 ml is missing and is carried as
  // negative stock.
  EXPECT_DOUBLE_EQ(at(stock2, "Молоко коровье"), -500);

  Day strict;  // perishables are not replaced: the milk simply runs short
  Quantities stock3{{key("Молоко коровье"), 1000}, {key("Яйцо куриное"), 10}, {key("Творог"), 200}};
  strict.run({{key("Молоко коровье"), 3000}}, stock3);
  EXPECT_TRUE(strict.records.empty());
  EXPECT_DOUBLE_EQ(at(stock3, "Молоко коровье"), -2000);
}

// Herring is short by 10 000 − 2000 = 8000 g. Pollock covers 3000 g at 1:1, hake has nothing to
// give, and fillet covers the remaining 5000 g at 75 g per 100 g, which takes 3750 g.
TEST(SubstitutionPass, HerringChain) {
  Day day;
  Quantities stock{{key("Рыба сельдь с/м"), 2000},
                   {key("Рыба минтай с/м"), 3000},
                   {key("Рыба хек с/м"), 0},
                   {key("Филе рыбное с/м (тресковых пород)"), 10000}};
  const Quantities demand = day.run({{key("Рыба сельдь с/м"), 10000}}, stock);
  // Two records and not three: hake has an entry in the stock but a quantity of 0, so it is passed
  // over without a record.
  ASSERT_EQ(day.records.size(), 2u);
  EXPECT_EQ(day.records[0].toProductName, "Рыба минтай с/м");
  EXPECT_EQ(day.records[0].ratioDescription, "100 г сельди = 100 г минтай с/м (1:1)");
  EXPECT_EQ(day.records[0].toAmount, 3000);
  EXPECT_EQ(day.records[1].ruleId, "fish_to_fillet");
  EXPECT_EQ(day.records[1].fromAmount, 5000);
  EXPECT_EQ(day.records[1].toAmount, 3750);
  EXPECT_DOUBLE_EQ(at(stock, "Рыба сельдь с/м"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Рыба минтай с/м"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Филе рыбное с/м (тресковых пород)"), 6250);
  // The herring demand falls to what its own stock could supply.
  EXPECT_DOUBLE_EQ(at(demand, "Рыба сельдь с/м"), 2000);
}

TEST(SubstitutionPass, VegetableFreeSeasonUsesDriedForms) {
  Day day;
  day.ctx.vegetableFree = true;
  // The stock is left empty on purpose. The seasonal change does not depend on a shortage or on
  // dried goods being available, unlike the replacements made for a lack of stock.
  Quantities stock;
  const Quantities demand = day.run({{key("Лук свежий"), 1000}, {key("Картофель свежий"), 1000}}, stock);
  // Onion dries at 1:20 and potato at 1:5, so 1000 g of each become 1000 / 20 = 50 g and 1000 / 5
  // = 200 g.
  EXPECT_DOUBLE_EQ(at(demand, "Лук сушеный"), 50);
  EXPECT_DOUBLE_EQ(at(demand, "Картофель сушеный"), 200);
  EXPECT_DOUBLE_EQ(at(demand, "Лук свежий"), 0);
  ASSERT_EQ(day.records.size(), 2u);
  for (const auto& r : day.records) {
    EXPECT_EQ(r.reason, "seasonal_dried");
    EXPECT_EQ(r.ruleId, "vegetables_to_dried");
  }
  EXPECT_EQ(day.records[0].ratioDescription, "1 кг свежего = 200 г сушеного (1:5)");  // potato is the first pair
  EXPECT_EQ(day.records[1].ratioDescription, "1 кг свежего = 50 г сушеного (1:20)");
}

TEST(SubstitutionPass, OnlyAVegetablesOwnDriedFormReplacesIt) {
  // No dried beet or dried cabbage in this catalogue; dried potato is plentiful but is never used for them.
  Day day(seedList({"Свекла сушеная", "Капуста сушеная"}));
  Quantities stock{{key("Картофель сушеный"), 5000}};
  day.run({{key("Свекла столовая свежая"), 1000}, {key("Капуста свежая"), 500}}, stock);
  EXPECT_TRUE(day.records.empty());
  EXPECT_DOUBLE_EQ(at(stock, "Картофель сушеный"), 5000);
  // Nothing can replace the beet, so its whole demand is drawn and the stock goes to −1000.
  EXPECT_DOUBLE_EQ(at(stock, "Свекла столовая свежая"), -1000);

  Day season(seedList({"Свекла сушеная"}));
  season.ctx.vegetableFree = true;
  Quantities stock2{{key("Картофель сушеный"), 5000}};
  const Quantities demand = season.run({{key("Свекла столовая свежая"), 1000}}, stock2);
  EXPECT_TRUE(season.records.empty());
  // Even in the vegetable-free season the demand stays on the fresh product when the catalogue has
  // no dried form for it. Dropping it would lose the ingredient without a trace.
  EXPECT_DOUBLE_EQ(at(demand, "Свекла столовая свежая"), 1000);
  EXPECT_DOUBLE_EQ(at(stock2, "Картофель сушеный"), 5000);
}

// Tries the substitutes in a fixed order. The shortage is 1000 − 100 = 900 g, and sauerkraut at
// 1:1 brings it down to 600 g before dried cabbage is used.
TEST(SubstitutionPass, ShortageUsesPreservedThenDriedThenLeavesTheRest) {
  Day day;
  Quantities stock{{key("Капуста свежая"), 100}, {key("Капуста квашеная"), 300}, {key("Капуста сушеная"), 20}};
  day.run({{key("Капуста свежая"), 1000}}, stock);
  ASSERT_EQ(day.records.size(), 2u);
  EXPECT_EQ(day.records[0].toProductName, "Капуста квашеная");
  EXPECT_EQ(day.records[0].ruleId, "vegetables_to_pickled");
  EXPECT_EQ(day.records[1].toAmount, 20);
  // 20 g of dried cabbage stands for 20 × 5 = 100 g of fresh. The record shows both sides:
  // fromAmount is what was covered and toAmount is what was taken.
  EXPECT_EQ(day.records[1].fromAmount, 100);
  EXPECT_DOUBLE_EQ(at(stock, "Капуста свежая"), -500);  // 1000 − 100 own − 300 − 100 covered by dried
  EXPECT_DOUBLE_EQ(at(stock, "Капуста квашеная"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Капуста сушеная"), 0);
}

// Each block uses a new Day, so switches, rejections and records do not carry over between the
// cases.
TEST(SubstitutionPass, ForcedAndRejectedRules) {
  {  // Poultry used by a forced substitution and by its own dishes.
    Day day;
    day.ctx.forced.poultryForMeat = true;
    Quantities stock{{key("Мясо птицы"), 5000}, {key("Мясо говядина блочная"), 10000}};
    day.run({{key("Мясо говядина блочная"), 3000}, {key("Мясо птицы"), 1000}}, stock);
    ASSERT_EQ(day.records.size(), 1u);
    EXPECT_EQ(day.records[0].reason, "forced_surplus");
    // The forced replacement takes 3000 g and the poultry dishes take their own 1000 g, so 5000 −
    // 3000 − 1000 = 1000 g is left. Both uses must be charged to the same stock.
    EXPECT_DOUBLE_EQ(at(stock, "Мясо птицы"), 1000);
    // The beef is untouched although there was enough of it, because a forced rule does not wait
    // for a shortage.
    EXPECT_DOUBLE_EQ(at(stock, "Мясо говядина блочная"), 10000);
  }
  {  // Rejected: neither the forced nor the shortage substitution happens.
    Day day;
    day.ctx.forced.poultryForMeat = true;
    // The rejection wins over the forced switch set on the line before.
    day.disabled = {"meat_to_poultry"};
    Quantities stock{{key("Мясо птицы"), 5000}};
    day.run({{key("Мясо говядина блочная"), 3000}}, stock);
    EXPECT_TRUE(day.records.empty());
    EXPECT_DOUBLE_EQ(at(stock, "Мясо говядина блочная"), -3000);
  }
  {  // A margarine shortage of 100 g with 1000 g of butter takes 85 g of butter.
    Day day;
    Quantities stock{{key("Масло коровье (сливочное)"), 1000}};
    day.run({{key("Маргарин"), 100}}, stock);
    ASSERT_EQ(day.records.size(), 1u);
    EXPECT_EQ(day.records[0].toAmount, 85);
    // Butter replaces margarine at 85 g per 100 g, which leaves 1000 − 85 = 915 g.
    EXPECT_DOUBLE_EQ(at(stock, "Масло коровье (сливочное)"), 915);
    EXPECT_DOUBLE_EQ(at(stock, "Маргарин"), 0);
  }
  {  // Forced eggs to milk: the eggs leave the demand, the milk comes from stock with the rest of the milk.
    Day day;
    day.ctx.forced.milkForEggs = true;
    Quantities stock{{key("Молоко коровье"), 10000}, {key("Яйцо куриное"), 100}};
    const Quantities demand = day.run({{key("Яйцо куриное"), 20}, {key("Молоко коровье"), 1000}}, stock);
    EXPECT_DOUBLE_EQ(at(demand, "Яйцо куриное"), 0);
    // Twenty eggs at 150 ml each add 3000 ml to the 1000 ml that the dishes already need.
    EXPECT_DOUBLE_EQ(at(stock, "Молоко коровье"), 10000 - 1000 - 3000);
    EXPECT_DOUBLE_EQ(at(stock, "Яйцо куриное"), 100);
    EXPECT_EQ(day.records.at(0).ratioDescription, "1 яйцо = 150 мл молока (расход молока)");
  }
}

// A substitute may be taken only from what is left after the day's own demand for it. The poultry
// is fully claimed by its own dishes, so the beef shortage gets none of it.
TEST(SubstitutionPass, NeverHandsOverWhatTheDaysOwnDishesNeed) {
  Day day;
  Quantities stock{{key("Мясо птицы"), 1000}, {key("Масло коровье (сливочное)"), 100}};
  day.run({{key("Мясо говядина блочная"), 500},
           {key("Мясо птицы"), 1000},
           {key("Маргарин"), 100},
           {key("Масло коровье (сливочное)"), 60}},
          stock);
  ASSERT_EQ(day.records.size(), 1u);  // butter: 40 g are free, so 40 g of butter replace 47 g of margarine
  EXPECT_EQ(day.records[0].toAmount, 40);
  EXPECT_DOUBLE_EQ(at(stock, "Мясо птицы"), 0);
  // 60 g goes to the butter dishes and the free 40 g replaces margarine, as 40 / 0.85 is about 47
  // g. Nothing is taken beyond the stock.
  EXPECT_DOUBLE_EQ(at(stock, "Масло коровье (сливочное)"), 0);
  EXPECT_DOUBLE_EQ(at(stock, "Мясо говядина блочная"), -500);
}

// availability states how much of a product could be supplied, with substitutes converted back
// into that product. The ratios must agree with those of the pass, or a dish would be chosen that
// the pass cannot supply.
TEST(Availability, CountsEquivalentsAtThePassRatios) {
  const ProductCatalog catalog(seedList());
  const SubstitutionRules rules(catalog);
  SubstitutionRules::RunSwitches plain, season, perishable;
  season.vegetableFree = true;
  perishable.allowPerishable = true;
  // The run switches are held by reference, so the three objects above must outlive the table.
  struct Case {
    std::string product;
    Quantities stock;
    const SubstitutionRules::RunSwitches& run;
    double expected;
  };
  // Fillet gives 750 / 0.75 = 1000. Hake and beef add up: 300 + 67 / 0.67 = 400. For milk, 2 eggs
  // × 150 + 15 / 0.15 = 400. Cabbage counts 100 + 10 × 5 = 150 normally, but only the dried 50 in
  // season.
  const std::vector<Case> cases = {
      {"Рыба сельдь с/м", {{key("Филе рыбное с/м (тресковых пород)"), 750}}, plain, 1000},
      {"Рыба сельдь с/м", {{key("Рыба хек с/м"), 300}, {key("Мясо говядина блочная"), 67}}, plain, 400},
      {"Рыба сельдь с/м", {{key("Рыба сельдь с/м"), 5}, {key("Рыба хек с/м"), 300}}, plain, 5},  // own stock first
      {"Молоко коровье", {{key("Яйцо куриное"), 2}, {key("Творог"), 15}}, perishable, 400},
      {"Мясо говядина блочная", {{key("Мясо птицы"), 100}}, plain, 100},
      {"Маргарин", {{key("Масло коровье (сливочное)"), 85}}, plain, 100},
      {"Капуста свежая", {{key("Капуста квашеная"), 100}, {key("Капуста сушеная"), 10}}, plain, 150},
      {"Капуста свежая", {{key("Капуста квашеная"), 100}, {key("Капуста сушеная"), 10}}, season, 50},
      {"Картофель свежий", {{key("Картофель сушеный"), 25}}, plain, 125},
      {"Лук свежий", {{key("Лук сушеный"), 2}}, season, 40},
      {"Фрукты сушеные", {{key("Соки плодовые"), 300}, {key("Фрукты свежие"), 400}}, plain, 100},
      {"Яйцо куриное", {{key("Молоко коровье"), 1500}}, plain, 0},  // the pass never replaces eggs
      {"Сахар", {{key("Кисель сухой"), 100}}, plain, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(rules.availability(key(c.product), c.stock, c.run), c.expected) << c.product;
  }
}

// An equivalent the pass of this run would not hand out must not make a product look available.
TEST(Availability, FollowsTheRunsSwitches) {
  const ProductCatalog catalog(seedList());
  const SubstitutionRules rules(catalog);
  // The switches below keep pointers to these sets, so they must live as long as the switches do.
  std::set<std::string> noPoultry{"meat_to_poultry"}, noPickled{"vegetables_to_pickled"};
  SubstitutionRules::RunSwitches poultryRejected, driedForFresh, strictMilk, pickledRejected;
  poultryRejected.disabled = &noPoultry;
  // This forced switch has the same effect on availability as the vegetable-free season: only the
  // dried form counts.
  driedForFresh.forced.driedForFreshVeg = true;
  pickledRejected.disabled = &noPickled;
  const Quantities beefOut{{key("Мясо птицы"), 1000000}};
  const Quantities sauerkraut{{key("Капуста квашеная"), 50000}, {key("Капуста сушеная"), 100}};
  const Quantities freshAndDried{{key("Капуста свежая"), 50000}, {key("Капуста сушеная"), 100}};
  const Quantities eggsOnly{{key("Яйцо куриное"), 100}};
  // Unlike the table in the test above, the stock is a reference here too, so each stock needs a
  // named variable that outlives the cases.
  struct Case {
    const char* what;
    std::string product;
    const Quantities& stock;
    const SubstitutionRules::RunSwitches& run;
    double expected;
  };
  // The three cabbage rows come to 100 × 5 = 500 for different reasons. With the forced switch
  // neither sauerkraut nor fresh stock counts, and with pickling rejected the dried form is the
  // only substitute left.
  const std::vector<Case> cases = {
      {"poultry rejected", "Мясо говядина блочная", beefOut, poultryRejected, 0},
      {"seasonal by switch: dried form only", "Капуста свежая", sauerkraut, driedForFresh, 500},
      {"seasonal: fresh stock is not what the pass gives", "Капуста свежая", freshAndDried, driedForFresh, 500},
      {"pickled rejected", "Капуста свежая", sauerkraut, pickledRejected, 500},
      {"perishables not replaced", "Молоко коровье", eggsOnly, strictMilk, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(rules.availability(key(c.product), c.stock, c.run), c.expected) << c.what;
  }
}

// A cover worked back from the substitute taken rounds as the decimal figures say.
TEST(SubstitutionPass, CoversFromTheRulesWrittenRatios) {
  Day carrot;
  // The dried stock is too small for the demand, so the pass takes all of it and works the cover
  // out from the amount taken.
  Quantities stock{{key("Морковь сушеная"), 61.1}};
  carrot.run({{key("Морковь свежая"), 1000}}, stock);
  ASSERT_EQ(carrot.records.size(), 1u);
  // The cover lies exactly on a rounding boundary. A product that came out slightly under 305.5
  // through binary error would be recorded as 305.
  EXPECT_EQ(carrot.records[0].fromAmount, 306);  // 61.1 × 5 = 305.5
  EXPECT_EQ(carrot.records[0].toAmount, 61);
  // Rounding applies to the record only. The stock is charged with the exact cover, which leaves
  // 694.5 g short and not 694.
  EXPECT_DOUBLE_EQ(at(stock, "Морковь свежая"), -(1000 - 305.5));
}

// Compares the reference table with the rules the pass knows, so that adding a rule without a row
// for it makes the test fail.
TEST(Reference, EveryPassRuleHasARowAndEveryRowSaysWhetherThePassAppliesIt) {
  // A set, because several rows may belong to the same rule.
  std::set<std::string> shown;
  int referenceOnly = 0;
  for (const auto& r : substitutionReference()) {
    // An empty appliedByRule marks a row that is shown for reference and that the pass does not
    // apply.
    if (r.appliedByRule.empty())
      ++referenceOnly;
    else
      shown.insert(std::string(r.appliedByRule));
  }
  for (auto rule : SubstitutionRules::ruleIds()) EXPECT_TRUE(shown.count(std::string(rule))) << rule;
  EXPECT_EQ(substitutionReference().size(), 42u);
  // Of the 42 rows, 16 are reference only, so the other 26 name a rule. Adding a row or changing
  // its kind means updating these figures.
  EXPECT_EQ(referenceOnly, 16);
  EXPECT_EQ(substitutionReference().front().id, "milk_to_egg");
  EXPECT_EQ(substitutionReference().front().ratioText, "150 мл молока = 1 яйцо");
}
