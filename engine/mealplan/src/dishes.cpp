/*
 * Sorts dishes into display classes for tabs and estimates their nutrients and cooked yield from
 * gross ingredient masses. Both jobs walk the ingredients against the product index and pass over
 * one the index lacks, so such a dish gets a lower estimate rather than an error. The functions
 * share no mutable state, and the generator uses roundTo as well.
 */
#include "velort/mealplan/dishes.hpp"

#include <cmath>
#include <string>

#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

// Halves go up, towards positive infinity: with no decimals 2.5 gives 3 and -2.5 gives -2.
double roundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(value * scale + 0.5) / scale;
}

DishClass dishClass(const Dish& dish, const ProductIndex& products) {
  switch (dish.type) {
    case DishType::ViscousPorridge: return {"breakfast", "Завтрак / Каша"};
    case DishType::Soup: return {"soup", "Суп (1-е блюдо)"};
    case DishType::Drink: return {"drink", "Напиток (3-е)"};
    case DishType::LoosePorridge: return {"garnish", "Гарнир крупяной"};
    default: break;
  }
  bool fish = false;
  bool meat = false;
  for (const auto& ing : dish.ingredients) {
    const auto it = products.find(ing.productId);
    if (it == products.end()) continue;
    const std::string n = foldName(it->second.name);
    fish = fish || containsAny(n, {"рыба", "сельдь"});
    meat = meat || containsAny(n, {"мясо", "говядин", "птиц", "колбас"});
  }
  // Fish is tested before meat, so a dish holding both is classed as fish.
  if (fish) return {"fish", "Рыбное (2-е)"};
  if (meat) return {"meat", "Мясное (2-е)"};
  if (dish.type == DishType::SecondCourse) return {"garnish", "Гарнир овощной"};
  return {"other", "Дополнительное"};
}

const std::vector<Tab>& dishClassTabs() {
  static const std::vector<Tab> tabs = {
      {"all", "Все блюда"},      {"breakfast", "Завтраки (каши)"}, {"soup", "Супы"},     {"meat", "Мясные (обед)"},
      {"fish", "Рыбные (ужин)"}, {"garnish", "Гарниры"},           {"drink", "Напитки"}, {"other", "Творог / Яйца"},
  };
  return tabs;
}

DishEstimate estimateDish(const Dish& dish, const ProductIndex& products, const LossByProduct& loss) {
  double protein = 0, fat = 0, carb = 0, yield = 0;
  const auto factorOf = [&](const Product& p) {
    double f = 1;
    if (dish.type == DishType::ViscousPorridge)
      f = p.yieldViscous;
    else if (dish.type == DishType::LoosePorridge)
      f = p.yieldLoose;
    else if (dish.type == DishType::Soup)
      f = p.yieldSoup;
    // A zero factor counts as not set: 100 g with a 20% loss yields 80 g at factor 0 and 200 g at
    // factor 2.5.
    return f == 0 ? 1.0 : f;
  };
  for (const auto& ing : dish.ingredients) {
    const auto it = products.find(ing.productId);
    if (it == products.end()) continue;
    const Product& p = it->second;
    const double m = ing.massBrutto;
    protein += m * p.protein / 100;
    fat += m * p.fat / 100;
    carb += m * p.carb / 100;
    const auto l = loss.find(p.id);
    const double lossPct = l == loss.end() ? 0 : l->second;
    yield += m * (1 - lossPct / 100) * factorOf(p);
  }
  return {roundTo(protein, 2), roundTo(fat, 2), roundTo(carb, 2), roundTo(caloriesOf(protein, fat, carb), 2),
          roundTo(yield, 2)};
}

}  // namespace velort::mealplan
