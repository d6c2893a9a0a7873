/*
 * Builds the technical card of one dish under one norm. buildTechCard first gathers the folded
 * names of the dish and its products, because the class they lead to sets one multiplier for all
 * the ingredients. The rows then go from gross through net to finished mass, and their sum feeds
 * the portion yield, which in turn sets how much liquid soups and drinks are topped up with. The
 * helpers recognise foods by lower-case word stems, so they must be given folded names, and the
 * order of their tests decides when several stems match.
 */
#include "velort/mealplan/tech_card.hpp"

#include <algorithm>
#include <cmath>

#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

namespace {

enum class CardClass { Fish, Meat, CottageCheese, Other };

// The dish name or any one product is enough for a match, and fish is tested before meat. A dish
// named "котлеты рыбные" is therefore Fish, though "котлет" is among the meat stems.
CardClass classify(const std::string& name, const std::vector<std::string>& productNames) {
  const auto anyProduct = [&](std::initializer_list<std::string_view> parts) {
    return std::any_of(productNames.begin(), productNames.end(),
                       [&](const std::string& p) { return containsAny(p, parts); });
  };
  if (containsAny(name, {"рыб", "сельдь", "минтай", "путассу", "треск", "горбуш"}) ||
      anyProduct({"рыба", "сельдь", "минтай"}))
    return CardClass::Fish;
  if (containsAny(name, {"говядин", "гуляш", "мяс", "птиц", "куриц", "котлет", "биточ", "шницель"}) ||
      anyProduct({"мясо", "говядин", "птиц", "свинин"}))
    return CardClass::Meat;
  if (containsAny(name, {"творог", "сырник"}) || anyProduct({"творог"})) return CardClass::CottageCheese;
  return CardClass::Other;
}

// Gives the factor applied to the gross mass of every ingredient, not just the main one. An id
// that matches no branch gives 1, so the recipe is used as written.
double multiplierFor(std::string_view normId, CardClass c, const std::string& name) {
  const auto pick = [c](double fish, double meat, double cottage, double other) {
    switch (c) {
      case CardClass::Fish: return fish;
      case CardClass::Meat: return meat;
      case CardClass::CottageCheese: return cottage;
      default: return other;
    }
  };
  // A substring test, so it also catches the id with the "_female" ending; the tests below need
  // the exact id.
  if (contains(normId, "205_2_sizo")) return pick(1, 1.11, 1, 1);
  if (normId == "norm_app_4") return pick(1.2, 1.33, 1.25, 1);
  // Only this norm looks at the name for the class Other: vegetable dishes get 1.15, the rest 1.
  if (normId == "norm_app_3") return pick(1.1, 1.22, 1.4, containsAny(name, {"овощ", "рагу", "капуст"}) ? 1.15 : 1);
  if (normId == "norm_app_1" || normId == "norm_app_2") return pick(0.7, 1.4, 1.2, 1);
  if (normId == "norm_app_5") return pick(1, 1.44, 1.2, 1);
  if (normId == "norm_app_5_2a") return pick(1, 1.66, 1.3, 1);
  if (normId == "norm_app_5_pr2v") {
    // Fish first, then potato dishes, then vegetable dishes, then meat.
    if (c == CardClass::Fish) return 1;
    // This test comes before the meat one, so beef with potatoes gets 0.65 and not 1.66.
    if (contains(name, "картоф")) return 0.65;
    if (containsAny(name, {"овощ", "рагу", "капуст", "свекл"})) return 1.35;
    if (c == CardClass::Meat) return 1.66;
    return 1;
  }
  return 1;
}

// Percentage lost between gross and net mass; the first matching stem decides. At 30, 100 g of
// potatoes leave 70 g. Names that match nothing, the empty one included, lose nothing.
double coldWaste(const std::string& p) {
  if (contains(p, "картоф")) return 30;
  if (containsAny(p, {"морков", "свекл"})) return 20;
  if (contains(p, "лук")) return 16;
  if (contains(p, "капуст")) return 20;
  if (containsAny(p, {"говядин", "мясо"})) return 26;
  if (containsAny(p, {"рыба", "сельдь"})) return 22;
  return 0;
}

// Finished mass per unit of net mass. Cereals and pasta gain, so 50 g of buckwheat give 105 g,
// while meat and fish lose: 74 g of net beef give 45.88 g.
double cookingFactor(const std::string& p) {
  if (contains(p, "крупа геркулес")) return 3.25;
  if (contains(p, "крупа гречневая")) return 2.1;
  if (contains(p, "крупа рисовая")) return 2.8;
  if (containsAny(p, {"крупа перловая", "крупа ячневая"})) return 2.4;
  if (containsAny(p, {"крупа пшено", "макарон"})) return 2.5;
  if (containsAny(p, {"говядин", "мясо"})) return 0.62;
  if (containsAny(p, {"рыба", "сельдь"})) return 0.8;
  return 1;
}

std::string_view categoryLabel(DishType t) {
  switch (t) {
    case DishType::ViscousPorridge: return "Каши вязкие (Завтрак)";
    case DishType::LoosePorridge: return "Каши рассыпчатые (Гарнир)";
    case DishType::Soup: return "Первые блюда (Супы)";
    case DishType::SecondCourse: return "Вторые блюда";
    case DishType::Drink: return "Третьи блюда (Напитки)";
    default: return "Кулинарные изделия";
  }
}

bool isSizo(std::string_view id) { return id == "norm_205_2_sizo" || id == "norm_205_2_sizo_female"; }
bool isNorm1(std::string_view id) { return id == "norm_205_1_ik" || id == "norm_205_1_ik_female"; }

// Picks one note by class first and norm second. The fish and meat branches end in a general text
// and so always return, while cottage cheese without a matching norm falls through to the closing
// lines. The views point to string literals and stay valid after the call.
std::string_view complianceNote(std::string_view id, CardClass c, const std::string& name) {
  if (c == CardClass::Fish) {
    if (isSizo(id))
      return "По ПП РФ № 205 (Прил. 2) норма рыбы для мужчин и женщин в СИЗО одинакова — ровно 100 г/сут брутто (без "
             "гендерных различий).";
    if (isNorm1(id))
      return "По ПП РФ № 205 (Прил. 1) норма рыбы для осужденных мужчин и женщин в ИК одинакова — ровно 100 г/сут "
             "брутто.";
    if (id == "norm_app_3")
      return "Приказ Минюста № 189 (Прил. 3): повышенная норма рыбы для несовершеннолетних — 110 г/сут (коэффициент "
             "закладки 1.10×).";
    if (id == "norm_app_4")
      return "Приказ Минюста № 189 (Норма 4): повышенная норма рыбы для инвалидов I и II групп — 120 г/сут "
             "(коэффициент закладки 1.20×).";
    if (id == "norm_app_1" || id == "norm_app_2")
      return "Приказ Минюста № 189: норма рыбы снижена до 70 г/сут (0.70×) с компенсацией молоком (500–600 мл) и "
             "творогом (50 г).";
    // The prefix covers norm_app_5 and the longer ids that begin with it; the meat branch below
    // tests these ids one by one.
    if (id.starts_with("norm_app_5"))
      return "Приказ Минюста № 189 (Прил. 5): больничная норма рыбы для стационаров УИС составляет 100 г/сут.";
    return "Норма закладки рыбы рассчитана в соответствии с ведомственными нормами довольствия ЗАРН России.";
  }
  if (c == CardClass::Meat) {
    if (isSizo(id))
      return "По ПП РФ № 205 (Прил. 2) норма мяса в СИЗО для мужчин и женщин одинакова — ровно 100 г/сут (1.11× от "
             "базовой нормы ИК 90 г). Различия заложены в хлебе, картофеле и молоке.";
    if (isNorm1(id))
      return "По ПП РФ № 205 (Прил. 1) норма мяса в ИК для мужчин и женщин одинакова — ровно 90 г/сут брутто.";
    if (id == "norm_app_3")
      return "Приказ Минюста № 189 (Прил. 3): повышенная норма говядины для подростков — 110 г/сут (1.22×) "
             "дополнительно к мясу птицы 50 г и колбасе 25 г.";
    if (id == "norm_app_4")
      return "Приказ Минюста № 189 (Норма 4): повышенная норма мяса для инвалидов I и II групп — 120 г/сут (1.33× от "
             "базовой нормы ИК 90 г).";
    if (id == "norm_app_1" || id == "norm_app_2")
      return "Приказ Минюста № 189: повышенная норма мяса для беременных и кормящих женщин — 170 г/сут брутто.";
    if (id == "norm_app_5")
      return "Приказ Минюста № 189 (Норма 5): больничная норма мяса — 130 г/сут (100 г говядины + 30 г мяса птицы).";
    if (id == "norm_app_5_2a")
      return "Приказ Минюста № 189 (Прил. 5, п. 2а): противотуберкулезный рацион мяса — 200 г/сут (150 г говядины + "
             "50 г птицы).";
    return "Норма закладки мяса рассчитана в соответствии с ведомственными нормами довольствия ЗАРН России.";
  }
  if (c == CardClass::CottageCheese) {
    if (id == "norm_app_3")
      return "Приказ Минюста № 189 (Прил. 3): норма творога для несовершеннолетних — 70 г/сут (1.40×).";
    if (id == "norm_app_4" || id.starts_with("norm_app_5"))
      return "Приказ Минюста № 189: норма творога — 50 г/сут в составе лечебно-диетического рациона.";
  }
  if (id == "norm_app_5_pr2v" && contains(name, "картоф"))
    return "Приказ Минюста № 189 (Прил. 5, п. 2в): норма картофеля для больных сахарным диабетом снижена до 0.65× в "
           "пользу низкоуглеводных овощей.";
  return "Расчет сырья выполнен строго по нормам Приказа ЗАРН России № 327 и утвержденным нормам отходов (Приложения № "
         "7, 8, 9).";
}

// Portion weight in grams. The type decides for soups, drinks and viscous porridge, then the name,
// and only then the sum of the finished masses. The multiplier scales just the meat and fish
// portions: boiled beef at 1.11 gives 45 × 1.11 = 49.95, rounded to 50.
double portionYield(const Dish& dish, const std::string& name, double m, double finishedSum) {
  const auto r = [](double v) { return roundTo(v, 0); };
  switch (dish.type) {
    case DishType::Soup: return 600;
    case DishType::Drink: return contains(name, "сок") ? 200 : 250;
    case DishType::ViscousPorridge: return 250;
    default: break;
  }
  if (contains(name, "хлеб")) return 100;
  if (contains(name, "говядина отварная")) return r(45 * m);
  if (containsAny(name, {"гуляш", "рагу из говядины"})) return r(120 * m);
  if (containsAny(name, {"котлета", "биточки"})) return r(75 * m);
  if (containsAny(name, {"рыба отварная", "рыба жареная", "рыба запеченная"})) return r(60 * m);
  // Placed after the name tests, so a dish of this type whose name matches one above gets that
  // weight instead of 180.
  if (dish.type == DishType::LoosePorridge) return 180;
  if (containsAny(name, {"картофельное пюре", "картофель отварной"})) return 200;
  if (containsAny(name, {"капуста тушеная", "рагу из овощей"})) return 180;
  const double sum = r(finishedSum);
  // A dish without ingredients, or with zero masses, would sum to 0; it gets 200 instead.
  return sum == 0 ? 200 : sum;
}

}  // namespace

TechCard buildTechCard(const Dish& dish, const ProductIndex& products, std::string_view normId) {
  const Norm* norm = findNorm(normId.empty() ? kDefaultCardNorm : normId);
  // An unknown id falls back to the first norm in the list, which therefore must not be empty.
  if (!norm) norm = &zarnNorms().front();
  const std::string name = foldName(dish.name);

  std::vector<const Product*> rowProducts;
  std::vector<std::string> productNames;
  for (const auto& ing : dish.ingredients) {
    const auto it = products.find(ing.productId);
    // One entry per ingredient, null where the product is unknown, so that rowProducts[i] matches
    // ingredients[i] in the row loop. productNames has no such gaps and must not be indexed this
    // way.
    rowProducts.push_back(it == products.end() ? nullptr : &it->second);
    if (it != products.end()) productNames.push_back(foldName(it->second.name));
  }
  const CardClass cls = classify(name, productNames);
  const double m = multiplierFor(norm->id, cls, name);

  TechCard card;
  card.number = dish.id ? std::to_string(*dish.id) : "101";
  card.dishName = dish.name;
  card.sourceRecipe = "Приказ ЗАРН России от 23.05.2025 № 327 / Сборник рецептур УИС";
  card.categoryLabel = std::string(categoryLabel(dish.type));
  card.normId = norm->id;
  card.normName = norm->name;
  card.normCode = norm->code;
  card.normMultiplier = m;
  card.complianceNote = std::string(complianceNote(norm->id, cls, name));

  double protein = 0, fat = 0, carb = 0, finishedSum = 0;
  bool hasMilk = false;
  for (std::size_t i = 0; i < dish.ingredients.size(); ++i) {
    const Product* p = rowProducts[i];
    const std::string pn = p ? foldName(p->name) : std::string();
    // The unrounded gross mass feeds the nutrition sums, while the rows use rounded values.
    const double gross = dish.ingredients[i].massBrutto * m;
    TechCardRow row;
    row.productName = p ? p->name : "Продукт";
    row.unit = p && !p->unit.empty() ? p->unit : "г";
    row.massBrutto = roundTo(gross, 2);
    // Each column is computed from the rounded one before it, so the printed figures agree. 90 g
    // of beef at 1.11 give 99.9 gross, then × 0.74 = 73.93 net, then × 0.62 = 45.84 finished.
    row.massNetto = roundTo(row.massBrutto * (1 - coldWaste(pn) / 100), 2);
    row.massFinished = roundTo(row.massNetto * cookingFactor(pn), 2);
    finishedSum += row.massFinished;
    // An unknown product still has a row, with no waste and a factor of 1, and counts towards the
    // yield, but adds nothing to the nutrition.
    if (p) {
      protein += gross * p->protein / 100;
      fat += gross * p->fat / 100;
      carb += gross * p->carb / 100;
      hasMilk = hasMilk || contains(pn, "молоко");
    }
    card.ingredients.push_back(std::move(row));
  }
  // Calories come from the unrounded sums, so they can differ slightly from a figure worked out
  // from the rounded values on the card.
  card.nutrition = {roundTo(protein, 1), roundTo(fat, 1), roundTo(carb, 1), roundTo(caloriesOf(protein, fat, carb), 0)};
  // Computed before any liquid row is added, because the soup and drink branches need this yield
  // to size their liquid.
  card.yieldWeightGrams = portionYield(dish, name, m, finishedSum);

  // Appends a row without touching finishedSum, the nutrition or the yield, which are already
  // final.
  const auto liquid = [&](std::string productName, double gross, double net, double finished) {
    card.ingredients.push_back({std::move(productName), gross, net, finished, "г"});
  };
  if (dish.type == DishType::Soup) {
    // Liquid fills the portion up: with 250 g of solids, 600 - 250 = 350 finished, and 350 / 0.92
    // gives 380 gross. With 450 g the difference of 150 is raised to the minimum of 200, which
    // gives 217.
    const double finished = std::max(200.0, roundTo(card.yieldWeightGrams - finishedSum, 0));
    const double gross = roundTo(finished / 0.92, 0);
    liquid(contains(name, "молочн") || hasMilk ? "Вода питьевая (для отваривания)"
                                               : "Бульон мясной (костный) или вода питьевая",
           gross, gross, finished);
  } else if (dish.type == DishType::Drink) {
    // Dishes with "сок" in the name are served as they are and get no water row.
    if (!contains(name, "сок")) {
      const double finished = std::max(150.0, roundTo(card.yieldWeightGrams - finishedSum, 0));
      const double gross = roundTo(finished / 0.95, 0);
      liquid("Вода питьевая", gross, gross, finished);
    }
  } else if (dish.type == DishType::ViscousPorridge) {
    // Milk in the recipe replaces part of the water. The finished mass is 0 because the gain of
    // the cereal in cooking is already in its own row through cookingFactor.
    const double water = hasMilk ? 120 : 180;
    liquid("Вода питьевая (для варки крупы)", water, water, 0);
  } else if (dish.type == DishType::LoosePorridge) {
    liquid("Вода питьевая (для варки гарнира)", 140, 140, 0);
  } else if (containsAny(name, {"гуляш", "азу", "соус"})) {
    liquid("Бульон мясной (или вода для соуса)", 60, 60, 55);
  }

  const CardTexts texts = cardTexts(name, dish.type);
  card.techProcess = std::string(texts.techProcess);
  card.organoleptic = std::string(texts.organoleptic);
  card.servingConditions = std::string(texts.servingConditions);
  return card;
}

}  // namespace velort::mealplan
