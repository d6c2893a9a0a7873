/*
 * Sorts products into catalogue categories by looking for word stems in the folded name. The
 * category table, the rule chain and the tab list are tied together by position and id, so a
 * change to one must be carried into the others.
 */
#include "velort/mealplan/categories.hpp"

#include <string>

#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

const std::vector<ProductCategory>& productCategories() {
  // The rules below pick entries by index, so reordering this list silently reassigns products.
  static const std::vector<ProductCategory> list = {
      {"dried_canned", "Сушеные / Консервы", "orange"},
      {"cereals", "Крупы и мука", "amber"},
      {"meat", "Мясо и птица", "red"},
      {"fish", "Рыба", "sky"},
      {"vegetables", "Свежие овощи", "green"},
      {"fats", "Жиры и масла", "yellow"},
      {"dairy_eggs", "Молочные и яйца", "blue"},
      {"grocery", "Бакалея и прочее", "slate"},
  };
  return list;
}

const ProductCategory& productCategory(std::string_view productName) {
  // Folding turns "ё" into "е", so stems must be lower-case and written with "е".
  const std::string n = foldName(productName);
  const auto& c = productCategories();
  // Tested first so that processed goods leave their raw group: "Капуста квашеная" matches
  // "квашен" here and never reaches "капуст".
  if (containsAny(n, {"сушен", "маринад", "квашен", "консервы", "гарнирная"})) return c[0];
  if (containsAny(n, {"макарон", "крупа", "геркулес", "пшено", "горох", "перловая", "гречневая", "рисовая", "ячневая",
                      "пшеничная", "мука"}))
    return c[1];
  if (containsAny(n, {"мясо", "говядин", "птиц", "колбас"})) return c[2];
  if (containsAny(n, {"рыба", "сельдь", "минтай", "хек", "треск", "путассу", "филе рыб"})) return c[3];
  if (containsAny(n, {"картоф", "капуст", "морков", "лук", "свекл", "овощ", "томатная паста"})) return c[4];
  if (containsAny(n, {"маргарин", "растительное масло", "масло коровье", "масло сливочное"})) return c[5];
  if (containsAny(n, {"молоко", "творог", "сметана", "сыр", "яйцо"})) return c[6];
  return c[7];
}

const std::vector<Tab>& productCategoryTabs() {
  // Display order differs from rule order; `all` has no category behind it.
  static const std::vector<Tab> tabs = {
      {"all", "Все продукты"},  {"cereals", "Крупы и мука"},       {"meat", "Мясо"},
      {"fish", "Рыба"},         {"vegetables", "Свежие овощи"},    {"dried_canned", "Сушеные / Консервы"},
      {"fats", "Жиры и масла"}, {"dairy_eggs", "Молочные и яйца"}, {"grocery", "Бакалея"},
  };
  return tabs;
}

}  // namespace velort::mealplan
