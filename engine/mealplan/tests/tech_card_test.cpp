// The technological card's figures for the cases the kitchen checks by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "test_support.hpp"
#include "velort/mealplan/tech_card.hpp"

using namespace velort::mealplan;
using namespace velort::mealplan::testing;

namespace {

// Built once, on the first call, and shared by the tests below. Its keys come from counting
// seedProducts() from 1, the same count productKey() makes, so the ingredient keys of seededDish()
// resolve here.
const ProductIndex& products() {
  static const ProductIndex p = seededProducts();
  return p;
}

// Finds the first row with exactly this product name and returns a reference into the card, so the
// card must outlive the result; pass a named card, not a temporary. A missing row throws, which
// gtest reports as a failure of the calling test with the product's name in the message.
const TechCardRow& rowOf(const TechCard& card, const std::string& product) {
  for (const auto& r : card.ingredients)
    if (r.productName == product) return r;
  throw std::runtime_error("no row " + product);
}

}  // namespace

TEST(TechCard, MultiplierAndNoteByNormAndClass) {
  struct Case {
    std::string dish, norm;
    double multiplier;
    std::string notePrefix;
  };
  // The same dish appears under several norms, because the multiplier depends on both: boiled fish
  // is 1 under norm_app_5_pr2v but 0.7 under norm_app_1. Stewed cabbage and the vegetable ragout
  // show that the general note can go with a multiplier other than 1.
  const std::vector<Case> cases = {
      {"Картофельное пюре", "norm_app_5_pr2v", 0.65, "Приказ Минюста № 189 (Прил. 5, п. 2в): норма картофеля"},
      {"Рагу из овощей", "norm_app_5_pr2v", 1.35, "Расчет сырья выполнен строго"},
      {"Гуляш из говядины", "norm_app_5_pr2v", 1.66, "Норма закладки мяса"},
      {"Рыба отварная порциями", "norm_app_5_pr2v", 1, "Приказ Минюста № 189 (Прил. 5): больничная норма рыбы"},
      {"Гуляш из говядины", "norm_205_2_sizo_female", 1.11, "По ПП РФ № 205 (Прил. 2) норма мяса"},
      {"Рыба отварная порциями", "norm_app_1", 0.7, "Приказ Минюста № 189: норма рыбы снижена"},
      {"Запеканка творожная", "norm_app_3", 1.4, "Приказ Минюста № 189 (Прил. 3): норма творога"},
      {"Запеканка творожная", "norm_205_1_ik", 1, "Расчет сырья выполнен строго"},
      {"Капуста тушеная", "norm_app_3", 1.15, "Расчет сырья"},
      {"Котлета из говядины", "norm_app_4", 1.33, "Приказ Минюста № 189 (Норма 4): повышенная норма мяса"},
      {"Плов из говядины", "norm_app_5", 1.44, "Приказ Минюста № 189 (Норма 5): больничная норма мяса"},
      {"Котлеты из мяса птицы с соусом", "norm_app_5_2a", 1.66, "Приказ Минюста № 189 (Прил. 5, п. 2а)"},
      {"Рыба отварная порциями", "norm_app_6", 1, "Норма закладки рыбы рассчитана"},
      {"Гуляш из говядины", "no_such_norm", 1, "По ПП РФ № 205 (Прил. 1) норма мяса"},  // falls back to the first norm
  };
  for (const auto& c : cases) {
    const TechCard card = buildTechCard(seededDish(c.dish), products(), c.norm);
    EXPECT_DOUBLE_EQ(card.normMultiplier, c.multiplier) << c.dish << " / " << c.norm;
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test; the rest of the note is free to change.
    EXPECT_EQ(card.complianceNote.rfind(c.notePrefix, 0), 0u)
        << c.dish << " / " << c.norm << ": " << card.complianceNote;
  }
  const TechCard goulash = buildTechCard(seededDish("Гуляш из говядины"), products(), "norm_app_5_pr2v");
  // The multiplier scales the gross mass of the row: 90 g of beef × 1.66 = 149.4 g.
  EXPECT_DOUBLE_EQ(rowOf(goulash, "Мясо говядина блочная").massBrutto, 149.4);
  EXPECT_EQ(goulash.yieldWeightGrams, 199);  // round(120 × 1.66)
  // The card carries the id of the norm actually applied, not the unknown one that was asked for.
  EXPECT_EQ(buildTechCard(seededDish("Гуляш из говядины"), products(), "no_such_norm").normId, "norm_205_1_ik");
}

TEST(TechCard, PeaSoupRowsAndBrothLine) {
  const TechCard card = buildTechCard(seededDish("Суп гороховый"), products(), "norm_205_1_ik");
  double finished = 0;
  // Sums the rows before the last, which is the broth line. Writing i + 1 < size() rather than i <
  // size() - 1 keeps the unsigned arithmetic from wrapping on an empty list.
  for (std::size_t i = 0; i + 1 < card.ingredients.size(); ++i) finished += card.ingredients[i].massFinished;
  EXPECT_NEAR(finished, 135.42, 1e-9);
  const TechCardRow& broth = card.ingredients.back();
  EXPECT_EQ(broth.productName, "Бульон мясной (костный) или вода питьевая");
  // Broth fills the soup up to its 600 g yield: 600 − 135.42 = 464.58, rounded to 465.
  EXPECT_EQ(broth.massFinished, 465);
  // The gross figure allows for boiling away and fits a division by 0.92: 465 / 0.92 = 505.4,
  // rounded to 505.
  EXPECT_EQ(broth.massBrutto, 505);
  EXPECT_EQ(broth.massNetto, 505);
  EXPECT_EQ(card.yieldWeightGrams, 600);
  const TechCardRow& potato = rowOf(card, "Картофель свежий");
  EXPECT_EQ(potato.massNetto, 70);  // 30 % cold-cleaning waste
  EXPECT_EQ(card.categoryLabel, "Первые блюда (Супы)");
  // Seed dishes are numbered by position, so inserting a dish ahead of this one in seedDishes()
  // changes the expected number.
  EXPECT_EQ(card.number, "19");  // the dish key
}

TEST(TechCard, SoupLiquidHasAFloorAndMilkSoupsGetWater) {
  Dish thick{std::nullopt, "Суп густой", DishType::Soup, {{productKey("Крупа геркулес"), 130}}};  // 130 × 3.25 = 422.5
  const TechCard card = buildTechCard(thick, products(), "");
  // The dish was made without a key (std::nullopt), and its card then gets the number 101.
  EXPECT_EQ(card.number, "101");
  // Topping up to 600 g would leave 600 − 422.5 = 177.5 g of liquid, which is raised to the floor
  // of 200.
  EXPECT_EQ(card.ingredients.back().massFinished, 200);
  // The gross mass follows from the raised figure: 200 / 0.92 = 217.4, rounded to 217.
  EXPECT_EQ(card.ingredients.back().massBrutto, 217);

  const TechCard milk = buildTechCard(seededDish("Суп молочный с макаронными изделиями"), products(), "");
  EXPECT_EQ(milk.ingredients.back().productName, "Вода питьевая (для отваривания)");
  // Nothing in this name mentions milk, so the water line here has to come from the milk among the
  // ingredients.
  Dish milkByRow{7, "Суп овощной", DishType::Soup, {{productKey("Молоко коровье"), 50}}};
  EXPECT_EQ(buildTechCard(milkByRow, products(), "").ingredients.back().productName, "Вода питьевая (для отваривания)");
}

TEST(TechCard, YieldRulesReadYoAsYe) {
  // Written with "ё", the baked fish still meets the rule for "рыба запеченная": round(60 × m).
  EXPECT_EQ(buildTechCard(seededDish("Рыба запечённая порциями"), products(), "norm_205_1_ik").yieldWeightGrams, 60);
  // The yield grows with the norm's multiplier for fish: 60 × 1.2 = 72.
  EXPECT_EQ(buildTechCard(seededDish("Рыба запечённая порциями"), products(), "norm_app_4").yieldWeightGrams, 72);
  struct Case {
    std::string dish;
    double yield;
  };
  for (const auto& c : std::vector<Case>{{"Говядина отварная порциями", 45},
                                         {"Котлета из говядины", 75},
                                         {"Каша гречневая рассыпчатая (гарнир)", 180},
                                         {"Картофельное пюре", 200},
                                         {"Капуста тушеная", 180},
                                         {"Сок плодовый натуральный", 200},
                                         {"Чай с сахаром", 250},
                                         {"Каша овсяная \"Геркулес\" вязкая", 250},
                                         {"Хлеб пшеничный из муки 2 сорта (белый)", 100},
                                         {"Яйцо вареное", 2}}) {  // rounded sum of the rows (1 + 0.5)
    EXPECT_EQ(buildTechCard(seededDish(c.dish), products(), "norm_205_1_ik").yieldWeightGrams, c.yield) << c.dish;
  }
  // With no ingredients there is no row sum to fall back on, and the card still gives a yield of
  // 200 rather than 0.
  Dish empty{1, "Новое блюдо", DishType::Other, {}};
  EXPECT_EQ(buildTechCard(empty, products(), "").yieldWeightGrams, 200);
}

TEST(TechCard, LiquidLinesByType) {
  struct Case {
    std::string dish, line;
    double gross, finished;
  };
  // Water for cooking cereal has a finished mass of 0, so it is listed for the kitchen but adds
  // nothing to a sum of finished masses. Sauce and drinks keep a finished share of their liquid.
  for (const auto& c : std::vector<Case>{
           {"Каша овсяная \"Геркулес\" вязкая", "Вода питьевая (для варки крупы)", 180, 0},
           {"Каша рисовая молочная", "Вода питьевая (для варки крупы)", 120, 0},
           {"Каша гречневая рассыпчатая (гарнир)", "Вода питьевая (для варки гарнира)", 140, 0},
           {"Гуляш из говядины", "Бульон мясной (или вода для соуса)", 60, 55},
           // 250 − (1 + 15) = 234 g of water finished; 234 / 0.95 = 246.3 → 246 g gross.
           {"Чай с сахаром", "Вода питьевая", 246, 234},
           // 250 − 200 of milk − 15 = 35, raised to the floor of 150; 150 / 0.95 = 157.9 → 158.
           {"Какао с молоком", "Вода питьевая", 158, 150},
       }) {
    const TechCard card = buildTechCard(seededDish(c.dish), products(), "norm_205_1_ik");
    // The liquid line is expected last, after the product rows; the checks below rely on that
    // position.
    EXPECT_EQ(card.ingredients.back().productName, c.line) << c.dish;
    EXPECT_EQ(card.ingredients.back().massBrutto, c.gross) << c.dish;
    // Liquid has no cold-cleaning waste, so net equals gross.
    EXPECT_EQ(card.ingredients.back().massNetto, c.gross) << c.dish;
    EXPECT_EQ(card.ingredients.back().massFinished, c.finished) << c.dish;
  }
  // Juice has no water line.
  const TechCard juice = buildTechCard(seededDish("Сок плодовый натуральный"), products(), "norm_205_1_ik");
  // One row means the juice itself and nothing appended after it.
  EXPECT_EQ(juice.ingredients.size(), 1u);
}

TEST(TechCard, RowsAndNutrition) {
  const TechCard card = buildTechCard(seededDish("Гуляш из говядины"), products(), "norm_205_1_ik");
  const TechCardRow& beef = rowOf(card, "Мясо говядина блочная");
  EXPECT_EQ(beef.massBrutto, 90);
  // 90 × 0.74 = 66.6.
  EXPECT_DOUBLE_EQ(beef.massNetto, 66.6);      // 26 % waste
  EXPECT_DOUBLE_EQ(beef.massFinished, 41.29);  // × 0.62, rounded
  // 15 g of onion less 16 % waste: 15 × 0.84 = 12.6.
  EXPECT_DOUBLE_EQ(rowOf(card, "Лук свежий").massNetto, 12.6);
  // 90 g beef 15.2/13.5/5.5, 15 g onion .8/0/7.7, 15 g carrot .9/0/5.7, 3 g flour 9.7/1.3/81, 5 g oil 0/93.8/0,
  // 0.02 g bay leaf 7.6/8.4/48.7.
  const double p = 13.68 + 0.12 + 0.135 + 0.291 + 0 + 0.00152;
  // Nutrition is taken from gross masses and figures per 100 g, not from net or finished masses:
  // beef fat is 90 × 13.5 / 100 = 12.15.
  const double f = 12.15 + 0 + 0 + 0.039 + 4.69 + 0.00168;
  const double c = 4.95 + 1.155 + 0.855 + 2.43 + 0 + 0.00974;
  // Rounds half up to one decimal: p = 14.22752 gives floor(142.7752) / 10 = 14.2.
  EXPECT_DOUBLE_EQ(card.nutrition.protein, std::floor(p * 10 + 0.5) / 10);
  EXPECT_DOUBLE_EQ(card.nutrition.fat, std::floor(f * 10 + 0.5) / 10);
  EXPECT_DOUBLE_EQ(card.nutrition.carb, std::floor(c * 10 + 0.5) / 10);
  // Calories start from the unrounded sums and are rounded once, to a whole number: 61.18 + 156.99
  // + 38.54 = 256.71, so 257.
  EXPECT_DOUBLE_EQ(card.nutrition.calories, std::floor(4.3 * p + 9.3 * f + 4.1 * c + 0.5));

  Dish withUnknown{3, "Каша", DishType::Other, {{999, 40}, {productKey("Сахар"), 10}}};
  const TechCard unknown = buildTechCard(withUnknown, products(), "");
  EXPECT_EQ(unknown.ingredients[0].productName, "Продукт");
  EXPECT_EQ(unknown.ingredients[0].unit, "г");
  EXPECT_DOUBLE_EQ(unknown.nutrition.carb, 10);  // only the sugar counts
}

TEST(TechCard, FixedTextsByClass) {
  // Returns the text by value, since the card it comes from is a temporary that ends with the
  // statement.
  const auto process = [](const std::string& dish) {
    return buildTechCard(seededDish(dish), products(), "").techProcess;
  };
  EXPECT_NE(process("Хлеб пшеничный из муки 2 сорта (белый)").find("опарным"), std::string::npos);
  EXPECT_NE(process("Щи из свежей капусты").find("бульон"), std::string::npos);
  EXPECT_NE(process("Котлета рыбная").find("размораживают в подсоленной"), std::string::npos);
  EXPECT_NE(process("Говядина тушеная с луком").find("85–90°C"), std::string::npos);
  EXPECT_NE(process("Какао с молоком").find("Какао"), std::string::npos);
  EXPECT_NE(process("Бутерброд с сыром").find("30–40 мин"), std::string::npos);
  EXPECT_NE(process("Салат из свежей капусты и моркови").find("15–20 мин"), std::string::npos);
  // The omelette gets the general text, compared whole; the dishes above are checked only for a
  // phrase typical of their class.
  EXPECT_EQ(process("Омлет натуральный"),
            "Приготовление осуществляется строго по технологическим инструкциям и утвержденным сборникам рецептур "
            "УИС. Закладка сырья производится по весу брутто согласно технологической карте.");
  // Walks the whole seed list, so a newly seeded dish is covered without editing this test.
  for (const auto& s : seedDishes()) {
    const TechCard card = buildTechCard(seededDish(s.name), products(), "");
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so 250 is about 125 letters.
    // The limit applies to the three texts together, not to each one.
    const auto size = card.techProcess.size() + card.organoleptic.size() + card.servingConditions.size();
    EXPECT_GT(size, 250u) << s.name;
  }
}
