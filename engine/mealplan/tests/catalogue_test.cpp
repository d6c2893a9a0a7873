// The constant tables against the published catalogue: counts, order and sampled exact values, written out
// here independently of the generated tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/categories.hpp"
#include "velort/mealplan/text.hpp"

using namespace velort::mealplan;

// Order is checked as well as presence: a norm moved within the table fails at its index. The size
// assertion ends the test before an index could run past the table.
TEST(Norms, ThirteenInTableOrderWithTheirTargets) {
  const std::vector<std::string> ids = {
      "norm_205_1_ik", "norm_205_1_ik_female", "norm_205_2_sizo", "norm_205_2_sizo_female",
      "norm_app_1",    "norm_app_2",           "norm_app_3",      "norm_app_4",
      "norm_app_5",    "norm_app_5_2a",        "norm_app_5_pr2v", "norm_app_5_2b",
      "norm_app_6"};
  ASSERT_EQ(zarnNorms().size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(zarnNorms()[i].id, ids[i]);

  struct Case {
    std::string id;
    std::size_t items;
    NutrientTargets targets;
  };
  // Seven of the thirteen norms are sampled. The first number is how many product rows the norm
  // lists, rows with quantity 0 included, and the braces hold its daily targets.
  for (const Case& c : std::vector<Case>{{"norm_205_1_ik", 19, {90, 92, 480, 3200}},
                                         {"norm_205_2_sizo", 18, {90, 83, 450, 3000}},
                                         {"norm_app_3", 26, {120, 120, 480, 3500}},
                                         {"norm_app_4", 25, {95, 90, 450, 3000}},
                                         {"norm_app_5_pr2v", 26, {105, 90, 360, 2750}},
                                         {"norm_app_5_2b", 23, {90, 75, 350, 2600}},
                                         {"norm_app_6", 7, {75, 60, 310, 2200}}}) {
    // findNorm answers with a pointer, so null is ruled out by an ASSERT, which leaves the test at
    // once, before any field is read.
    const Norm* n = findNorm(c.id);
    ASSERT_NE(n, nullptr) << c.id;
    EXPECT_EQ(n->requirements.size(), c.items) << c.id;
    EXPECT_EQ(n->bjuTargets.protein, c.targets.protein) << c.id;
    EXPECT_EQ(n->bjuTargets.fat, c.targets.fat) << c.id;
    EXPECT_EQ(n->bjuTargets.carb, c.targets.carb) << c.id;
    EXPECT_EQ(n->bjuTargets.calories, c.targets.calories) << c.id;
  }
}

TEST(Norms, SampledQuantitiesAndMapOrder) {
  const Norm& ik = *findNorm("norm_205_1_ik");
  // The requirements are a sequence of name and quantity pairs, so pinning both ends catches a
  // reordered list, which lookups by name would not notice.
  EXPECT_EQ(ik.requirements.front().first, "Хлеб из смеси муки рж. и 1 сорта");
  EXPECT_EQ(ik.requirements.back().first, "Лук свежий");
  // Compared exactly, fractions included: the number should arrive as written in the table, with
  // no arithmetic on the way that could shift its last bits.
  EXPECT_EQ(ik.requirement("Яйцо куриное"), 0.28);
  EXPECT_EQ(ik.requirement("Картофель свежий"), 550);
  EXPECT_EQ(findNorm("norm_205_2_sizo_female")->requirement("Молоко коровье"), 200);
  // An absent product reads as 0, so this lookup alone can't tell it from one listed with 0. That
  // is why the listed zero further down is checked on the pair itself.
  EXPECT_EQ(findNorm("norm_205_2_sizo")->requirement("Яйцо куриное"), 0);  // not in the norm
  EXPECT_EQ(findNorm("norm_app_3")->requirement("Масло коровье (сливочное)"), 52);
  EXPECT_EQ(findNorm("norm_app_3")->requirements.back().first, "Кондитерские изделия");
  EXPECT_EQ(findNorm("norm_app_5_pr2v")->requirement("Томатная паста"), 2);
  EXPECT_EQ(findNorm("norm_app_5_pr2v")->requirement("Фрукты сушеные"), 5);
  // Listed with 0, not left out.
  EXPECT_EQ(findNorm("norm_app_5_2b")->requirements.front(),
            (std::pair<std::string, double>{"Хлеб из смеси муки рж. и 1 сорта", 0}));
  EXPECT_EQ(findNorm("norm_app_6")->name, "Приложение № 6 (Сухой паёк / ИРП — в разработке)");
  EXPECT_EQ(findNorm("norm_app_5_2a")->code, "Приказ Минюста № 189 (Прил. 5, п. 2а)");
  EXPECT_EQ(findNorm("norm_app_5_2b")->description,
            "Диетическое питание для больных с заболеваниями печени и желчевыводящих путей");

  // Every product a norm asks for is a seed product, so the norms and the catalogue meet by name.
  std::set<std::string> names;
  for (const auto& p : seedProducts()) names.insert(p.name);
  // The check runs one way: a seed product that no norm asks for passes. Names must agree byte for
  // byte, without normalising, so a difference in case or a stray space fails here, even in a row
  // whose quantity is 0.
  for (const auto& n : zarnNorms())
    for (const auto& [product, qty] : n.requirements) EXPECT_TRUE(names.count(product)) << n.id << ": " << product;
}

TEST(Norms, TabMetadataAndTheFallbackForUnknownIds) {
  // A known id gets its titles and colour even with an empty name; the second argument supplies
  // the text once the id is unknown.
  const NormTabMeta sizoF = normTabMeta("norm_205_2_sizo_female", "");
  EXPECT_EQ(sizoF.shortTitle, "Норма № 2");
  EXPECT_EQ(sizoF.subtitle, "СИЗО Женщины");
  EXPECT_EQ(sizoF.genderOrCat, "СИЗО (Ж)");
  EXPECT_EQ(sizoF.badgeColor, "pink");
  EXPECT_EQ(normTabMeta("norm_app_5_2a", "").badgeColor, "rose");
  EXPECT_EQ(normTabMeta("norm_app_6", "").subtitle, "Сухой паёк / ИРП (в разработке)");

  // The short title is the name cut before the bracket and trimmed, while the subtitle keeps the
  // name untouched, leading spaces included. Group and colour take fixed values.
  const NormTabMeta unknown = normTabMeta("norm_x", "  Особая норма (временная)");
  EXPECT_EQ(unknown.shortTitle, "Особая норма");
  EXPECT_EQ(unknown.subtitle, "  Особая норма (временная)");
  EXPECT_EQ(unknown.genderOrCat, "Общая");
  EXPECT_EQ(unknown.badgeColor, "slate");
  // With neither a known id nor a name, both titles still get a default, so a tab is not left
  // blank.
  EXPECT_EQ(normTabMeta("norm_x", "").shortTitle, "Норма");
  EXPECT_EQ(normTabMeta("norm_x", "").subtitle, "Рацион");
}

TEST(SeedProducts, SixtyOneInOrderWithSampledValues) {
  const auto& p = seedProducts();
  ASSERT_EQ(p.size(), 61u);
  EXPECT_EQ(p.front().name, "Хлеб из смеси муки рж. и 1 сорта");
  EXPECT_EQ(p.back().name, "Говядина 2 категории (корм служебных собак)");
  // An entry from the middle, since the first and last would stay put if inner rows changed
  // places. It also shows that the quotes are part of the stored name.
  EXPECT_EQ(p[51].name, "Консервы, маринады овощные \"Капуста белокочанная маринованная\"");

  // The return type is spelled out because a lambda would otherwise deduce a plain value and
  // return a copy, leaving the reference below bound to a temporary.
  const auto find = [&](const std::string& name) -> const SeedProduct& {
    for (const auto& x : p)
      if (x.name == name) return x;
    // There is no product to refer to for an unknown name, so the throw makes the test fail with
    // that name in the message.
    throw std::runtime_error("missing " + name);
  };
  const SeedProduct& perl = find("Крупа перловая");
  EXPECT_EQ(perl.protein, 7.8);
  EXPECT_EQ(perl.fat, 1.4);
  EXPECT_EQ(perl.carb, 67.6);
  EXPECT_EQ(perl.yieldViscous, 5);
  // The three yields differ for the same cereal, so a table with its yield columns swapped is
  // caught here.
  EXPECT_EQ(perl.yieldLoose, 4.5);
  EXPECT_EQ(perl.yieldSoup, 2.8);
  EXPECT_EQ(find("Рыба треска с/м (тресковых пород)").yieldSoup, 0.74);
  EXPECT_EQ(find("Молоко коровье").unit, "мл");
  EXPECT_EQ(find("Соки плодовые").unit, "мл");
  EXPECT_EQ(find("Яйцо куриное").unit, "шт");
  EXPECT_EQ(find("Порошок горчичный").protein, 37.1);
  EXPECT_EQ(find("Говядина 2 категории (корм служебных собак)").yieldLoose, 0.6);

  std::set<std::string> normalized;
  // insert reports false for a key already present. Names differing just in case, ё against е,
  // quotes or spacing collapse to one key and fail, while a difference in punctuation still keeps
  // them apart.
  for (const auto& x : p) EXPECT_TRUE(normalized.insert(normalizeProductName(x.name)).second) << x.name;
}

TEST(SeedProducts, CountsPerCategory) {
  std::map<std::string, int> counts;
  // A category seen for the first time starts at 0, because operator[] value-initialises the new
  // entry.
  for (const auto& p : seedProducts()) ++counts[std::string(productCategory(p.name).id)];
  const std::map<std::string, int> expected = {{"dried_canned", 12}, {"cereals", 12},   {"meat", 4},
                                               {"fish", 6},          {"vegetables", 6}, {"fats", 3},
                                               {"dairy_eggs", 5},    {"grocery", 13}};
  // Whole maps are compared, so a product landing in a category not listed above fails as well as
  // a wrong count. The expected counts add up to the 61 seed products.
  EXPECT_EQ(counts, expected);
}

TEST(SeedLossCoefficients, PotatoTwelveMonths) {
  ASSERT_EQ(seedLossCoefficients().size(), 1u);
  EXPECT_EQ(seedLossCoefficients()[0].productName, "Картофель свежий");
  // Comparing the whole vector checks its length of twelve too. The extra brackets keep the macro
  // from splitting the list at its commas.
  EXPECT_EQ(seedLossCoefficients()[0].percentages,
            (std::vector<double>{35, 35, 40, 40, 40, 40, 40, 20, 25, 25, 30, 30}));
}

TEST(SeedDishes, CountsPerTypeInSeedOrder) {
  const auto& d = seedDishes();
  // The six non-zero counts below add up to this total, 14 + 34 + 38 + 10 + 7 + 17 = 120, so no
  // dish has a type outside them.
  ASSERT_EQ(d.size(), 120u);
  std::map<DishType, int> counts;
  for (const auto& x : d) ++counts[x.type];
  EXPECT_EQ(counts[DishType::ViscousPorridge], 14);
  EXPECT_EQ(counts[DishType::Soup], 34);
  EXPECT_EQ(counts[DishType::SecondCourse], 38);
  EXPECT_EQ(counts[DishType::LoosePorridge], 10);
  EXPECT_EQ(counts[DishType::Drink], 7);
  EXPECT_EQ(counts[DishType::Other], 17);
  // Reading a type that never occurred inserts it with 0, so this holds when the seed has no
  // salads.
  EXPECT_EQ(counts[DishType::Salad], 0);
  // Counts say nothing about position, so four fixed places, two at the ends and two inside, stand
  // for the order.
  EXPECT_EQ(d.front().name, "Каша овсяная \"Геркулес\" вязкая");
  EXPECT_EQ(d[14].name, "Суп молочный с макаронными изделиями");
  EXPECT_EQ(d.back().name, "Творог с сахаром (порциями)");
  EXPECT_EQ(d[63].name, "Рыба запечённая порциями");

  // Names stay distinct once normalised, and every ingredient names a seed product.
  std::set<std::string> products, names;
  for (const auto& p : seedProducts()) products.insert(p.name);
  int composed = 0;
  for (const auto& x : d) {
    // EXPECT rather than ASSERT lets the loop go on, so one run names every offending dish.
    EXPECT_TRUE(names.insert(normalizeProductName(x.name)).second) << x.name;
    EXPECT_FALSE(x.ingredients.empty()) << x.name;
    for (const auto& i : x.ingredients) {
      EXPECT_TRUE(products.count(i.productName)) << x.name << ": " << i.productName;
      EXPECT_GT(i.massBrutto, 0) << x.name;
    }
    // The flag adds 1 when set. With 120 dishes in all, the 25 given recipes leave 95.
    composed += x.composed;
  }
  EXPECT_EQ(composed, 95);  // 25 recipes are given with their names
}

TEST(SeedDishes, GivenRecipesExactly) {
  // Looks a dish up by its exact name and reduces it to its type and its rows in stored order, so
  // the comparisons below also fail when ingredients are merely reordered.
  const auto recipe = [](const std::string& name) {
    for (const auto& x : seedDishes())
      if (x.name == name) {
        std::vector<std::pair<std::string, double>> rows;
        for (const auto& i : x.ingredients) rows.emplace_back(i.productName, i.massBrutto);
        // An EXPECT works inside a lambda that returns a value; an ASSERT would not compile here,
        // as it returns nothing. Each recipe looked up must be one that was given, not composed.
        EXPECT_FALSE(x.composed) << name;
        return std::make_pair(x.type, rows);
      }
    throw std::runtime_error("missing " + name);
  };
  using Rows = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(recipe("Щи из свежей капусты"), std::make_pair(DishType::Soup, Rows{{"Капуста свежая", 120},
                                                                                {"Картофель свежий", 100},
                                                                                {"Морковь свежая", 15},
                                                                                {"Лук свежий", 15},
                                                                                {"Растительное масло", 5},
                                                                                {"Лавровый лист", 0.02}}));
  // The dish made from dried vegetables has rows of its own, naming the dried products, so it must
  // not be mixed up with a recipe that uses fresh ones.
  EXPECT_EQ(recipe("Суп картофельный с макаронными изделиями (суш.)"),
            std::make_pair(DishType::Soup, Rows{{"Макаронные изделия", 20},
                                                {"Картофель сушеный", 25},
                                                {"Морковь сушеная", 3},
                                                {"Лук сушеный", 1},
                                                {"Растительное масло", 5}}));
  // Eggs are held in pieces, as their unit шт shows, so 1.5 here is an egg and a half beside rows
  // in grams and millilitres.
  EXPECT_EQ(recipe("Омлет с сыром"), std::make_pair(DishType::Other, Rows{{"Яйцо куриное", 1.5},
                                                                          {"Молоко коровье", 50},
                                                                          {"Сыр твердый", 10},
                                                                          {"Масло коровье (сливочное)", 5},
                                                                          {"Соль", 1}}));
  EXPECT_EQ(recipe("Хлеб из смеси муки ржаной обдирной и пшеничной 1 сорта (серый)"),
            std::make_pair(DishType::Other, Rows{{"Мука ржаная обдирная", 50},
                                                 {"Мука пшеничная 1 сорта", 30},
                                                 {"Дрожжи прессованные", 2},
                                                 {"Соль", 1.2},
                                                 {"Растительное масло", 0.2}}));
  EXPECT_EQ(recipe("Котлеты из мяса птицы с соусом"),
            std::make_pair(
                DishType::SecondCourse,
                Rows{{"Мясо птицы", 50}, {"Хлеб из муки 2 сорта", 10}, {"Лук свежий", 10}, {"Растительное масло", 5}}));
  EXPECT_EQ(recipe("Каша гречневая рассыпчатая (гарнир)"),
            std::make_pair(DishType::LoosePorridge, Rows{{"Крупа гречневая", 70}, {"Растительное масло", 10}}));
}

TEST(Categories, RuleOrderDecides) {
  // These names carry words that could point to more than one group: pickled beetroot counts as
  // canned and not as a vegetable, bread made from flour is grocery while flour itself is cereals,
  // and cow's butter is a fat and not dairy. The name in capitals shows that case makes no
  // difference.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Консервы, маринады овощные \"Свекла столовая маринованная\"", "dried_canned"},
      {"Консервы овощные \"Морковь гарнирная\"", "dried_canned"},
      {"Капуста квашеная", "dried_canned"},
      {"Томатная паста", "vegetables"},
      {"Хлеб из муки 2 сорта", "grocery"},
      {"Мука ржаная обдирная", "cereals"},
      {"Филе рыбное с/м (тресковых пород)", "fish"},
      {"МАСЛО КОРОВЬЕ (сливочное)", "fats"},
      {"Яйцо куриное", "dairy_eggs"},
      {"Дрожжи прессованные", "grocery"},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(productCategory(name).id, id) << name;
  // The label is the text shown to users, while the id above is what code compares.
  EXPECT_EQ(productCategory("Соль").label, "Бакалея и прочее");
}
