/*
 * Checks how a single dish is classified and how its nutrients and cooked weight are estimated.
 * Both functions resolve the dish's ingredients through a product index keyed by id, so the tests
 * change or erase index entries to see the effect. Expected weights follow gross mass, less the
 * month's loss, times the yield for the dish's type.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "velort/mealplan/dishes.hpp"

using namespace velort::mealplan;
using namespace velort::mealplan::testing;

TEST(DishClass, FirstRuleThatHolds) {
  const ProductIndex products = seededProducts();
  struct Case {
    std::string dish, id, label;
  };
  // Several dishes fit more than one class: the poultry cutlets also contain bread, and the fish
  // dish vegetables, yet the main product decides.
  for (const auto& c : std::vector<Case>{{"Каша рисовая молочная", "breakfast", "Завтрак / Каша"},
                                         {"Борщ", "soup", "Суп (1-е блюдо)"},
                                         {"Кисель", "drink", "Напиток (3-е)"},
                                         {"Каша пшенная рассыпчатая (гарнир)", "garnish", "Гарнир крупяной"},
                                         {"Рыба тушеная с овощами", "fish", "Рыбное (2-е)"},
                                         {"Бутерброд с колбасой", "meat", "Мясное (2-е)"},
                                         {"Котлеты из мяса птицы с соусом", "meat", "Мясное (2-е)"},
                                         {"Картофель жареный", "garnish", "Гарнир овощной"},
                                         {"Омлет с сыром", "other", "Дополнительное"}}) {
    const DishClass cls = dishClass(seededDish(c.dish), products);
    EXPECT_EQ(cls.id, c.id) << c.dish;
    EXPECT_EQ(cls.label, c.label) << c.dish;
  }
  // A deleted product no longer makes the dish a fish dish.
  Dish orphan = seededDish("Рыба отварная порциями");
  // Erases from a copy, leaving the dish pointing at an id that the index no longer holds.
  ProductIndex without = products;
  without.erase(orphan.ingredients[0].productId);
  EXPECT_EQ(dishClass(orphan, without).id, "garnish");
}

TEST(DishEstimate, NutrientsYieldAndMonthLoss) {
  ProductIndex products = seededProducts();
  const long long potato = productKey("Картофель свежий");
  // Two rows of one product both count; January loses 35 % of the potato's gross mass.
  Dish soup{1, "Суп картофельный", DishType::Soup, {{potato, 100}, {potato, 50}, {999, 40}}};
  const DishEstimate e = estimateDish(soup, products, {{potato, 35}});
  EXPECT_DOUBLE_EQ(e.protein, 1.8);
  EXPECT_DOUBLE_EQ(e.fat, 0);
  EXPECT_DOUBLE_EQ(e.carb, 21);
  EXPECT_DOUBLE_EQ(e.calories, 93.84);  // 4.3 × 1.8 + 4.1 × 21
  EXPECT_DOUBLE_EQ(e.yieldWeight, 97.5);
  EXPECT_DOUBLE_EQ(estimateDish(soup, products, {}).yieldWeight, 150);

  // The cooking yield of the dish's type; a yield of 0 counts as 1; other types use 1.
  EXPECT_DOUBLE_EQ(estimateDish(seededDish("Каша овсяная \"Геркулес\" вязкая"), products, {}).yieldWeight, 265);
  EXPECT_DOUBLE_EQ(estimateDish(seededDish("Каша гречневая рассыпчатая (гарнир)"), products, {}).yieldWeight, 290);
  products[potato].yieldSoup = 0;
  EXPECT_DOUBLE_EQ(estimateDish(soup, products, {}).yieldWeight, 150);
  // The same 70 g of buckwheat that swells in a loose porridge stays 70 g in a second course.
  Dish fried{2, "Картофель", DishType::SecondCourse, {{productKey("Крупа гречневая"), 70}}};
  EXPECT_DOUBLE_EQ(estimateDish(fried, products, {}).yieldWeight, 70);
}
