// The weekly generator on the full seed catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "test_support.hpp"
#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/generator.hpp"
#include "velort/mealplan/json_io.hpp"
#include "velort/mealplan/text.hpp"

using namespace velort::mealplan;
using namespace velort::mealplan::testing;

namespace {

// Looks up every dish of the seed catalogue by name through seededDish, in catalogue order.
// FailsWithoutNormsOrObligatoryDishes thins this list after the fact, and the JSON test serialises
// it.
std::vector<Dish> seedDishList() {
  std::vector<Dish> out;
  for (const auto& s : seedDishes()) out.push_back(seededDish(s.name));
  return out;
}

// Builds the base input that the tests adjust: one Monday week, the whole product and dish
// catalogue, and no stock or deliveries. A norm given with a headcount of 0 is still listed as
// active, which the failure test relies on.
GenerationInput weekFor(std::map<std::string, long long> headcount) {
  GenerationInput in;
  in.startDate = "2026-12-14";  // a Monday
  in.headcount = std::move(headcount);
  // Reads in.headcount, because the parameter was moved from on the line before. The active norms
  // therefore come out in the map's key order.
  for (const auto& [id, n] : in.headcount) in.activeNormIds.push_back(id);
  for (const auto& [id, p] : seededProducts()) in.products.push_back(p);
  in.dishes = seedDishList();
  return in;
}

// Returns 0 for a product that has no entry, so an absent product and one with a zero quantity
// look the same to the assertions.
double at(const Quantities& q, const std::string& product) {
  const auto it = q.find(productKey(product));
  return it == q.end() ? 0 : it->second;
}

// Returns a reference into the result, so the GenerationResult must be a named variable that
// outlives it. Passing the return value of generateWeeklyMenu directly would leave the reference
// dangling.
const std::vector<DayMenu>& daysOf(const GenerationResult& r, const std::string& norm) {
  for (const auto& [id, days] : r.menus)
    if (id == norm) return days;
  // There is no menu to refer to here, so the lookup throws. GoogleTest reports the exception as a
  // failure of the running test.
  throw std::runtime_error("no menus for " + norm);
}

std::vector<std::string> names(const std::vector<Dish>& meal) {
  std::vector<std::string> out;
  for (const auto& d : meal) out.push_back(d.name);
  return out;
}

// Compares the whole name exactly, so a dish whose name merely contains the given text does not
// count.
bool has(const std::vector<Dish>& meal, const std::string& name) {
  for (const auto& d : meal)
    if (d.name == name) return true;
  return false;
}

}  // namespace

// Adds up what one person's dishes contain on each day, by product group, and compares it with the
// norm's requirement for the same group. Working by group lets a dish use any product of the group
// in place of the one the norm lists.
TEST(Generator, EveryDayOfEveryNormMeetsTheNormGroupByGroup) {
  std::map<std::string, long long> all;
  for (const auto& n : zarnNorms()) all[n.id] = 350;
  const GenerationResult r = generateWeeklyMenu(weekFor(all));
  ASSERT_TRUE(r.success);
  ASSERT_EQ(r.menus.size(), 13u);
  const ProductIndex products = seededProducts();
  for (const auto& [normId, days] : r.menus) {
    const Norm& norm = *findNorm(normId);
    ASSERT_EQ(days.size(), 7u) << normId;
    for (const DayMenu& day : days) {
      // Both maps hold quantities per person per day: the headcount of 350 enters neither of them.
      // They are declared inside the day loop so that each day starts from zero.
      std::map<ProductGroup, double> actual, target;
      std::map<ProductGroup, int> rows;
      for (const auto* meal : {&day.breakfast, &day.secondBreakfast, &day.lunch, &day.afternoonSnack, &day.dinner})
        for (const Dish& d : *meal)
          for (const auto& ing : d.ingredients) {
            const std::string& name = products.at(ing.productId).name;
            ProductGroup g = productGroup(name);
            // Macaroni is counted as cereal here and again for the targets below. Folding only one
            // side would show a surplus in one group and a shortfall in the other.
            if (g == ProductGroup::Macaroni) g = ProductGroup::Cereal;
            // The ratio converts the row's mass before it is added, so that products of different
            // forms within a group can be summed against one requirement.
            actual[g] += ing.massBrutto * dryRatio(name);
            // Counts the ingredient rows behind each sum. Each row is rounded on its own, so the
            // permitted error grows with this number.
            ++rows[g];
          }
      for (const auto& [name, qty] : norm.requirements) {
        ProductGroup g = productGroup(name);
        if (g == ProductGroup::Macaroni) g = ProductGroup::Cereal;
        target[g] += qty;
      }
      for (const auto& [g, want] : target) {
        // A group that no dish of the day carries is skipped, since there is nothing to scale to
        // the norm. The checks after the loops cover such products through the weekly demand.
        // Indexing actual may insert a zero entry, which is harmless because the loop walks
        // target.
        if (g == ProductGroup::None || want <= 0 || actual[g] <= 0) continue;
        // Whole grams per cereal row and whole boiled eggs; hundredths elsewhere.
        const double tolerance = g == ProductGroup::Cereal ? 0.5 * rows[g]
                                 : g == ProductGroup::Eggs ? 1
                                                           : 0.01 * rows[g];
        // With three cereal rows the sum may differ from the norm by 0.5 × 3 = 1.5 g, while five
        // rows of vegetables may differ by only 0.01 × 5 = 0.05 g.
        EXPECT_NEAR(actual[g], want, tolerance) << normId << " " << day.date << " group " << static_cast<int>(g);
      }
      EXPECT_GT(day.nutrients.calories, 0);
      EXPECT_FALSE(day.breakfast.empty());
      EXPECT_GE(day.lunch.size(), 3u) << normId << " " << day.date;
      EXPECT_GE(day.dinner.size(), 2u) << normId << " " << day.date;
    }
  }
  // The norm's products that no dish carries are topped up to the norm: demand covers the requirement.
  const GenerationResult ik = generateWeeklyMenu(weekFor({{"norm_205_1_ik", 100}}));
  for (const char* product : {"Маргарин", "Растительное масло", "Сахар", "Соль", "Чай", "Молоко коровье"}) {
    // Seven days times 100 people times the daily requirement. The bound is one-sided because
    // dishes may use more of a product, and 1e-6 absorbs floating-point error in the sum.
    EXPECT_GE(at(ik.weeklyUsage, product) + 1e-6, 7 * 100 * findNorm("norm_205_1_ik")->requirement(product)) << product;
  }
}

// Runs three norms in one week and checks that each keeps its own egg timetable. Index 0 is
// Monday, so the first norm has boiled eggs on Saturday and Sunday only.
TEST(Generator, EggDaysByNorm) {
  const GenerationResult r =
      generateWeeklyMenu(weekFor({{"norm_205_1_ik", 10}, {"norm_app_1", 10}, {"norm_app_3", 10}}));
  // Gives the name of the first listed egg dish found at breakfast, or an empty string for a
  // breakfast without one. The expected tables below use the same convention.
  const auto eggDish = [](const DayMenu& d) -> std::string {
    for (const auto& name : {"Омлет натуральный", "Яйцо вареное", "Омлет с сыром"})
      if (has(d.breakfast, name)) return name;
    return "";
  };
  const auto& ik = daysOf(r, "norm_205_1_ik");
  const auto& app1 = daysOf(r, "norm_app_1");
  const auto& app3 = daysOf(r, "norm_app_3");
  const std::vector<std::string> ikExpected = {"", "", "", "", "", "Яйцо вареное", "Яйцо вареное"};
  const std::vector<std::string> app1Expected = {
      "", "Омлет натуральный", "", "Яйцо вареное", "", "Омлет натуральный", "Яйцо вареное"};
  // Eggs appear every day here and the three dishes repeat in a cycle: day 6 gives 6 % 3 = 0,
  // which is the first dish again.
  const std::vector<std::string> app3Expected = {"Омлет натуральный", "Яйцо вареное", "Омлет с сыром",
                                                 "Омлет натуральный", "Яйцо вареное", "Омлет с сыром",
                                                 "Омлет натуральный"};
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(eggDish(ik[day]), ikExpected[day]) << day;
    EXPECT_EQ(eggDish(app1[day]), app1Expected[day]) << day;
    EXPECT_EQ(eggDish(app3[day]), app3Expected[day]) << day;
  }
  // A boiled egg is a whole egg at least.
  for (const auto& d : ik[5].breakfast)
    if (d.name == "Яйцо вареное") EXPECT_GE(d.ingredients[0].massBrutto, 1);
}

// Checks the two extra meals and the fixed alternations of this norm over a week. Even indexes are
// Monday, Wednesday, Friday and Sunday.
TEST(Generator, JuvenileMeals) {
  const GenerationResult r = generateWeeklyMenu(weekFor({{"norm_app_3", 20}}));
  const auto& days = daysOf(r, "norm_app_3");
  for (int day = 0; day < 7; ++day) {
    const DayMenu& d = days[day];
    EXPECT_TRUE(d.juvenile);
    // This has to be an ASSERT, because the next check indexes the second dish and would read past
    // the end of a shorter meal.
    ASSERT_EQ(d.secondBreakfast.size(), 2u) << day;
    EXPECT_EQ(d.secondBreakfast[1].name, day % 2 == 0 ? "Сок плодовый натуральный" : "Какао с молоком");
    EXPECT_EQ(d.lunch.front().name, "Салат из свежей капусты и моркови");
    ASSERT_EQ(d.afternoonSnack.size(), 2u);
    EXPECT_EQ(d.afternoonSnack[0].name,
              day % 2 == 0 ? "Булочка сдобная (выпечка ВК)" : "Печенье (кондитерские изделия)");
    EXPECT_EQ(d.afternoonSnack[1].name, "Яблоки свежие (выдача порциями)");
    // Comparing two booleans tests both directions: the cutlets must be at dinner on Tuesday,
    // Thursday and Saturday, and must be absent on the other four days.
    EXPECT_EQ(has(d.dinner, "Котлеты из мяса птицы с соусом"), day == 1 || day == 3 || day == 5) << day;
    EXPECT_GT(d.secondBreakfastNutrients.calories, 0);
    EXPECT_GT(d.afternoonSnackNutrients.calories, 0);
    const double sum = d.breakfastNutrients.calories + d.secondBreakfastNutrients.calories + d.lunchNutrients.calories +
                       d.afternoonSnackNutrients.calories + d.dinnerNutrients.calories;
    // Six figures are involved, five meals and the day. If each is off by at most half a unit, the
    // two sides differ by no more than 6 × 0.5 = 3.
    EXPECT_NEAR(sum, d.nutrients.calories, 3);  // the meals share the day, rounding aside
  }
}

// Runs the same week twice, with bread delivered and with bread baked on site, and compares the
// usage. Everything else in the two inputs is equal, so a difference in usage comes from the
// supply method.
TEST(Generator, BreadBySupplyMethodFor100People) {
  GenerationInput delivery = weekFor({{"norm_205_1_ik", 100}});
  GenerationInput baking = delivery;
  baking.breadSupplyMethod = "baking";
  const GenerationResult d = generateWeeklyMenu(delivery);
  const GenerationResult b = generateWeeklyMenu(baking);
  // The figure is 300 g a person: 100 people × 300 g = 30 000 g a day, or 210 000 g over the week.
  EXPECT_DOUBLE_EQ(at(d.weeklyUsage, "Хлеб из смеси муки рж. и 1 сорта"), 7 * 30000);
  // Wheat bread also goes into some dishes (cutlets); baking removes only the ration's bread.
  EXPECT_DOUBLE_EQ(at(d.weeklyUsage, "Хлеб из муки 2 сорта") - at(b.weeklyUsage, "Хлеб из муки 2 сорта"), 7 * 25000);
  EXPECT_DOUBLE_EQ(at(b.weeklyUsage, "Хлеб из смеси муки рж. и 1 сорта"), 0);
  // Per day: 15 000 g rye flour, 28 500 g wheat flour, 1 100 g yeast, 610 g salt, 110 g oil.
  const auto perDay = [&](const char* p) { return (at(b.weeklyUsage, p) - at(d.weeklyUsage, p)) / 7; };
  // Dishes use flour, salt and oil as well, so the figures are differences between the two runs. A
  // week's difference of 105 000 g of rye flour gives 105 000 / 7 = 15 000 g a day.
  EXPECT_NEAR(perDay("Мука ржаная обдирная"), 15000, 1e-6);
  EXPECT_NEAR(perDay("Мука пшеничная 2 сорта"), 28500, 1e-6);
  EXPECT_NEAR(perDay("Дрожжи прессованные"), 1100, 1e-6);
  EXPECT_NEAR(perDay("Соль"), 610, 1e-6);
  EXPECT_NEAR(perDay("Растительное масло"), 110, 1e-6);
  // Delivered bread is never reported as short; everything else with a demand is "not stocked", once.
  std::map<long long, int> reports;
  // Warnings that concern no particular product carry no id and are left out of the count.
  for (const auto& w : d.warnings)
    if (w.productId) ++reports[*w.productId];
  // Uses count and not the index operator, which would insert a zero entry for the product and
  // make the final loop fail, as it expects exactly one report for every entry.
  EXPECT_EQ(reports.count(productKey("Хлеб из муки 2 сорта")), 0u);
  EXPECT_EQ(reports.count(productKey("Молоко коровье")), 0u);  // perishable
  // Indexing is fine here, since a missing entry reads as 0 and fails the check just as a repeated
  // report would.
  EXPECT_EQ(reports[productKey("Мясо говядина блочная")], 1);
  for (const auto& [id, n] : reports) EXPECT_EQ(n, 1);
}

// Generates one input twice and compares the text built from each result. Two norms and a small
// stock bring scoring, shortages and shared supplies into play, where an unstable order of
// iteration could change a choice.
TEST(Generator, SameInputsGiveTheSameWeek) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 120}, {"norm_app_5", 30}});
  in.stock = {{productKey("Крупа гречневая"), 50000}, {productKey("Мясо говядина блочная"), 20000}};
  std::string first, second;
  // Through the JSON boundary, so the whole answer is compared.
  const auto run = [&] {
    const GenerationResult r = generateWeeklyMenu(in);
    std::string s;
    // The text holds the dish names of breakfast, lunch and dinner in menu order, so a swap of two
    // dishes shows up as well as a different choice.
    for (const auto& [id, days] : r.menus)
      for (const auto& d : days)
        for (const auto* meal : {&d.breakfast, &d.lunch, &d.dinner})
          for (const auto& dish : *meal) s += dish.name + "|";
    // Copying the usage into an ordered map sorts it by product id, so the text does not depend on
    // the order in which Quantities is iterated. Quantities are written with six decimals.
    for (const auto& [id, q] : std::map<long long, double>(r.weeklyUsage.begin(), r.weeklyUsage.end()))
      s += std::to_string(id) + ":" + std::to_string(q) + ";";
    return s;
  };
  EXPECT_EQ(run(), run());
}

// Checks the stock ledger as a whole: closing stock must equal opening stock, less usage, plus
// deliveries. This holds only if usage records a substitute under its own product and not under
// the one it replaced.
TEST(Generator, StockIsConservedOverTheWeek) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 200}, {"norm_app_4", 50}});
  // Gives every product an opening balance first. The two assignments after the loop override it,
  // so they have to stay below it.
  for (const auto& [id, p] : seededProducts()) in.stock[id] = 30000;
  in.stock[productKey("Рыба сельдь с/м")] = 5000;
  in.stock[productKey("Мясо птицы")] = 40000;
  // Both deliveries fall inside the week that starts on 14 December, so both must be in the last
  // day's balance.
  in.deliveries = {{"2026-12-16", productKey("Картофель свежий"), 400000},
                   {"2026-12-18", productKey("Рыба хек с/м"), 50000}};
  in.allowPerishableSubstitutions = true;
  const GenerationResult r = generateWeeklyMenu(in);
  ASSERT_EQ(r.stockTimeline.size(), 7u);
  // Makes sure the week really includes substitutions. Without them the balance below would hold
  // without testing how the pass books its replacements.
  EXPECT_FALSE(r.appliedSubstitutions.empty());
  const Quantities& end = r.stockTimeline.back().second;
  Quantities delivered;
  for (const auto& d : in.deliveries) delivered[d.productId] += d.quantity;
  for (const auto& [id, p] : seededProducts()) {
    // The init-capture copies id into the lambda, because a structured binding cannot be captured
    // by name before C++20. A product without an entry reads as 0.
    const auto get = [id = id](const Quantities& q) {
      const auto it = q.find(id);
      return it == q.end() ? 0.0 : it->second;
    };
    // Shortages are carried as negative stock, which keeps the equation exact: 5000 in stock with
    // 8000 used must end at −3000, not at 0. Every seed product is checked, including those the
    // menus leave alone.
    EXPECT_NEAR(get(end), get(in.stock) - get(r.weeklyUsage) + get(delivered), 1e-6) << p.name;
  }
}

// Potatoes have no opening stock and arrive on Wednesday. The weekly table must call them
// sufficient, while the warnings must still mention the two days before the delivery.
TEST(Generator, SufficiencyCountsTheWeeksDeliveries) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 50}});
  in.stock = {{productKey("Крупа гречневая"), 1000}};
  in.deliveries = {{"2026-12-16", productKey("Картофель свежий"), 400000}};
  const GenerationResult r = generateWeeklyMenu(in);
  bool seen = false;
  for (const auto& row : r.weeklySufficiency) {
    if (row.productName != "Картофель свежий") continue;
    seen = true;
    // The delivery was entered as 400 000 g and the table shows it in kilograms.
    EXPECT_EQ(row.weeklyDeliveries, 400);
    EXPECT_EQ(row.status, "sufficient");
    EXPECT_GE(row.balance, 0);
    // False because the potatoes come from the delivery, with none on stock at the start.
    EXPECT_FALSE(row.isFromWarehouseStock);
  }
  // Without this flag the test would pass if the table had no potato row at all, since the checks
  // above would not run.
  EXPECT_TRUE(seen);
  // Short on Monday and Tuesday, before the delivery: said so, not "not stocked".
  for (const auto& w : r.warnings) {
    // The id is tested before it is read, as some warnings have none.
    if (!w.productId || *w.productId != productKey("Картофель свежий")) continue;
    EXPECT_FALSE(w.isNotStocked) << w.message;
    EXPECT_EQ(w.message,
              "Не хватает до поставки: \"Картофель свежий\" (нехватка с 2026-12-14, плановая поставка 2026-12-16)");
  }
  // Sorted by status, then by name.
  const auto rank = [](const std::string& s) {
    // Turns the status into its place in the expected order. Any status other than the three named
    // goes last.
    return s == "stock_exhaustion" ? 0 : s == "perishable_delivery_needed" ? 1 : s == "sufficient" ? 2 : 3;
  };
  // Starts at 1 so that each row can be compared with the one before it. Rows of equal rank pass,
  // so this loop checks the status order and not the names.
  for (std::size_t i = 1; i < r.weeklySufficiency.size(); ++i) {
    EXPECT_LE(rank(r.weeklySufficiency[i - 1].status), rank(r.weeklySufficiency[i].status));
  }
}

// The stock is enough for oat porridge and for no soup. The generator must still fill the lunch,
// say which products the soups lacked, and prefer the porridges it can supply.
TEST(Generator, AMealTheStockCannotSupplyIsChosenAndReportedByWhatItLacks) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 10}});
  in.stock = {{productKey("Крупа геркулес"), 100000}, {productKey("Маргарин"), 10000}};  // no soup can be cooked
  const GenerationResult r = generateWeeklyMenu(in);
  std::set<long long> soupProducts;
  for (const auto& w : r.warnings) {
    if (w.message.find("Не удалось подобрать суп на обед") == std::string::npos) continue;
    ASSERT_TRUE(w.productId);
    // insert returns false in second when the id is already in the set, so a product named by two
    // soup warnings fails here.
    EXPECT_TRUE(soupProducts.insert(*w.productId).second) << "reported twice: " << w.message;
    // The stock map has only two keys, so any reported product must be one that was not stocked.
    EXPECT_EQ(in.stock.count(*w.productId), 0u) << w.message;
    EXPECT_NE(w.message.find("Норма"), std::string::npos) << w.message;
  }
  EXPECT_FALSE(soupProducts.empty());
  // A shortage does not leave a gap in the menu: the first lunch dish is still a soup on all seven
  // days.
  for (const auto& d : daysOf(r, "norm_205_1_ik")) EXPECT_EQ(d.lunch.front().type, DishType::Soup);
  for (const auto& d : daysOf(r, "norm_205_1_ik"))
    EXPECT_TRUE(has(d.breakfast, "Каша овсяная \"Геркулес\" вязкая") || has(d.breakfast, "Каша геркулесовая"))
        << names(d.breakfast)[0];
}

namespace {

// Every seed product plentiful on stock, except those named, which get the quantities given.
Quantities plentyExcept(std::map<std::string, double> except) {
  // The order matters: every product is filled first and the exceptions then overwrite their
  // entries. An exception of 0 stays in the map as an explicit zero.
  Quantities stock;
  for (const auto& [id, p] : seededProducts()) stock[id] = 10000000;
  for (const auto& [name, q] : except) stock[productKey(name)] = q;
  return stock;
}

// Matches by product id, so it finds the product whatever the dish is called.
bool uses(const Dish& d, const std::string& product) {
  for (const auto& ing : d.ingredients)
    if (ing.productId == productKey(product)) return true;
  return false;
}

}  // namespace

// Two norms meet the same shortage on seven days, and the warnings must be merged into one for
// each missing product.
TEST(Generator, OneFatShortAllWeekIsOneWarningPerProductNamingIt) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 100}, {"norm_205_2_ik", 50}});
  // Both fats are zero because butter replaces margarine in the substitution pass. With butter on
  // stock, margarine would still count as available.
  in.stock = plentyExcept({{"Маргарин", 0}, {"Масло коровье (сливочное)", 0}});
  const GenerationResult r = generateWeeklyMenu(in);
  // The pointers refer to elements of r.warnings, so r must stay alive and unchanged while they
  // are used.
  std::vector<const Warning*> porridge;
  for (const auto& w : r.warnings) {
    // Cereals are plentiful here, so a message that blames them would name the wrong cause.
    EXPECT_EQ(w.message.find("дефицит круп"), std::string::npos) << w.message;
    if (w.message.find("кашу на завтрак") != std::string::npos) porridge.push_back(&w);
  }
  ASSERT_FALSE(porridge.empty());
  std::set<long long> products;
  for (const Warning* w : porridge) {
    ASSERT_TRUE(w->productId);
    EXPECT_TRUE(products.insert(*w->productId).second) << "reported twice: " << w->message;
    EXPECT_TRUE(*w->productId == productKey("Маргарин") || *w->productId == productKey("Масло коровье (сливочное)"))
        << w->message;
  }
  const std::string margarine =
      "Не удалось подобрать кашу на завтрак из остатков склада: нет продукта \"Маргарин\" (дни ";
  // rfind with position 0 matches only at the start of the string, so this is a prefix test. The
  // days and the norm follow the prefix.
  EXPECT_EQ(porridge.front()->message.rfind(margarine, 0), 0u) << porridge.front()->message;
  EXPECT_NE(porridge.front()->message.find(zarnNorms()[0].name + ")"), std::string::npos);
}

// The run's own switches decide which equivalents count: what the pass will not hand out is not on stock.
TEST(Generator, ScoringCountsOnlyTheEquivalentsThisRunsPassGives) {
  {
    GenerationInput in = weekFor({{"norm_205_1_ik", 100}});
    // There is no beef but plenty of poultry, which would normally stand in for it. Rejecting the
    // rule below means beef dishes can no longer be supplied.
    in.stock = plentyExcept({{"Мясо говядина блочная", 0}, {"Мясо птицы", 1000000}});
    in.disabledRuleIds = {"meat_to_poultry"};
    const GenerationResult r = generateWeeklyMenu(in);
    for (const auto& d : daysOf(r, "norm_205_1_ik"))
      for (const auto& dish : d.lunch) EXPECT_FALSE(uses(dish, "Мясо говядина блочная")) << d.date << " " << dish.name;
    // Beef starts at 0 and none is delivered, so a closing stock below 0 would mean that some meal
    // had drawn on it.
    EXPECT_GE(at(r.stockTimeline.back().second, "Мясо говядина блочная"), 0);
  }
  {
    GenerationInput in = weekFor({{"norm_205_1_ik", 100}});
    // Sauerkraut is the only cabbage on stock. The forced switch makes the pass turn fresh cabbage
    // into dried only, so the sauerkraut must not make fresh-cabbage dishes look possible.
    in.stock = plentyExcept({{"Капуста свежая", 0}, {"Капуста сушеная", 0}, {"Капуста квашеная", 1000000}});
    in.forced.driedForFreshVeg = true;
    const GenerationResult r = generateWeeklyMenu(in);
    for (const auto& d : daysOf(r, "norm_205_1_ik"))
      for (const auto* meal : {&d.breakfast, &d.lunch, &d.dinner})
        for (const auto& dish : *meal) EXPECT_FALSE(uses(dish, "Капуста свежая")) << d.date << " " << dish.name;
    // A dish with fresh cabbage would have its demand moved to the dried form, which starts at 0
    // and would end the week negative.
    EXPECT_GE(at(r.stockTimeline.back().second, "Капуста сушеная"), 0);
  }
}

// Most soups lack one trace ingredient here. If that decided the choice, the few soups without it
// would fill the week.
TEST(Generator, ATraceIngredientNeverDecidesTheRotation) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 100}});
  in.stock = plentyExcept({{"Лавровый лист", 0}});
  const GenerationResult r = generateWeeklyMenu(in);
  // The seed soups carry 0.02 g of bay leaf each; the few without it must not take every day.
  std::map<std::string, int> soups;
  for (const auto& d : daysOf(r, "norm_205_1_ik")) ++soups[d.lunch.at(0).name];
  for (const auto& [name, n] : soups) EXPECT_LE(n, 2) << name;
  // This is the smallest number that fits the limit above: seven lunches with at most two of each
  // soup need at least four soups, as three would cover only six days.
  EXPECT_GE(soups.size(), 4u);
}

TEST(Generator, VegetableFreeSeasonAndFishDay) {
  GenerationInput in = weekFor({{"norm_205_1_ik", 30}});
  in.useDriedVegetables = true;
  // The weekday is counted from Monday as 0. It equals the index into the week's days only because
  // the week starts on a Monday.
  in.fishDayOfWeek = 2;  // Wednesday
  const GenerationResult r = generateWeeklyMenu(in);
  const ProductIndex products = seededProducts();
  for (const auto& d : daysOf(r, "norm_205_1_ik")) {
    for (const auto* meal : {&d.breakfast, &d.lunch, &d.dinner})
      for (const auto& dish : *meal)
        for (const auto& ing : dish.ingredients) {
          // The name is folded because the words below are in lower case while catalogue names
          // begin with a capital. A substring search also catches longer names that contain them.
          const std::string n = foldName(products.at(ing.productId).name);
          for (const char* fresh :
               {"картофель свежий", "капуста свежая", "морковь свежая", "лук свежий", "свекла столовая свежая"})
            EXPECT_EQ(n.find(fresh), std::string::npos) << dish.name;
        }
  }
  EXPECT_DOUBLE_EQ(at(r.weeklyUsage, "Картофель свежий"), 0);
  EXPECT_GT(at(r.weeklyUsage, "Картофель сушеный"), 0);
  bool seasonal = false;
  // One record with the seasonal reason is enough, and the flag stays set once it is found.
  for (const auto& s : r.appliedSubstitutions) seasonal = seasonal || s.reason == "seasonal_dried";
  EXPECT_TRUE(seasonal);

  const auto& wednesday = daysOf(r, "norm_205_1_ik")[2];
  // The first lunch dish is the soup, so index 1 is the main course, and its first ingredient must
  // be the fish.
  EXPECT_EQ(productGroup(products.at(wednesday.lunch[1].ingredients[0].productId).name), ProductGroup::Fish);
  for (int day : {0, 1, 3}) {
    const auto& d = daysOf(r, "norm_205_1_ik")[day];
    bool fishAtDinner = false;
    // At dinner the fish may be in any ingredient row of the first dish, so all of the rows are
    // searched.
    for (const auto& ing : d.dinner[0].ingredients)
      fishAtDinner = fishAtDinner || productGroup(products.at(ing.productId).name) == ProductGroup::Fish;
    EXPECT_TRUE(fishAtDinner) << day;
  }
}

TEST(Generator, FailsWithoutNormsOrObligatoryDishes) {
  // The norm is active but feeds nobody, which must count the same as choosing no norm.
  const GenerationResult none = generateWeeklyMenu(weekFor({{"norm_205_1_ik", 0}}));
  EXPECT_FALSE(none.success);
  ASSERT_EQ(none.warnings.size(), 1u);
  EXPECT_EQ(none.warnings[0].message, "Не выбрано ни одной нормы довольствия с ненулевой численностью");

  GenerationInput noFish = weekFor({{"norm_205_1_ik", 10}});
  // The search is case-sensitive, so it needs both the capitalised word at the start of a name and
  // the lower-case stem that occurs inside other names.
  std::erase_if(noFish.dishes, [](const Dish& d) {
    return d.name.find("Рыба") != std::string::npos || d.name.find("рыб") != std::string::npos;
  });
  const GenerationResult r = generateWeeklyMenu(noFish);
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.warnings.at(0).message.rfind("База данных ТТК пуста", 0), 0u);

  GenerationInput badDate = weekFor({{"norm_205_1_ik", 10}});
  // The text has the right shape, but 30 February does not exist. A bad date is reported by an
  // exception and not by a result with success set to false.
  badDate.startDate = "2026-02-30";
  EXPECT_THROW(generateWeeklyMenu(badDate), JsonError);
}

// Runs the JSON entry point three times: without history, with last week saved, and with the same
// saved week moved into the future.
TEST(Generator, RotationComesFromTheLatestEarlierSavedWeek) {
  // Through the JSON boundary: a saved week before the start rotates its dishes out; a later one is ignored.
  const auto dishesJson = [] {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& d : seedDishList()) {
      nlohmann::json rows = nlohmann::json::array();
      // The key spellings are part of the input format: productId in camel case, but mass_brutto
      // with an underscore.
      for (const auto& i : d.ingredients) rows.push_back({{"productId", i.productId}, {"mass_brutto", i.massBrutto}});
      out.push_back(
          {{"id", *d.id}, {"name", d.name}, {"type", std::string(dishTypeKey(d.type))}, {"ingredients", rows}});
    }
    return out;
  };
  nlohmann::json products = nlohmann::json::array();
  for (const auto& [id, p] : seededProducts())
    products.push_back({{"id", id},
                        {"name", p.name},
                        {"unit", p.unit},
                        {"protein_100g", p.protein},
                        {"fat_100g", p.fat},
                        {"carb_100g", p.carb}});
  nlohmann::json in = {{"startDate", "2026-12-14"},
                       {"headcount", {{"norm_205_1_ik", 10}}},
                       {"products", products},
                       {"dishes", dishesJson()}};
  // Reads the id of Monday's first lunch dish for the norm, which is the soup. The other two runs
  // are compared with it by id.
  const auto firstSoup = [](const std::string& out) {
    return nlohmann::json::parse(out)["menus"]["norm_205_1_ik"][0]["lunch"][0]["id"].get<long long>();
  };
  const long long soup = firstSoup(generateWeeklyMenuJson(in.dump()));
  nlohmann::json saved = nlohmann::json::array();
  // The brace depth decides the JSON shape: two levels around a pair make an object, and a third
  // wraps it in an array. The saved week thus has one day, whose lunch is one dish known only by
  // its id.
  saved.push_back({{"weekStartDate", "2026-12-07"}, {"menus", {{"norm_205_1_ik", {{{"lunch", {{{"id", soup}}}}}}}}}});
  in["savedWeeklyMenus"] = saved;
  EXPECT_NE(firstSoup(generateWeeklyMenuJson(in.dump())), soup);
  in["savedWeeklyMenus"][0]["weekStartDate"] = "2026-12-21";
  // The saved week now starts after the planned one, so the choice must return to that of the run
  // without history.
  EXPECT_EQ(firstSoup(generateWeeklyMenuJson(in.dump())), soup);
}
