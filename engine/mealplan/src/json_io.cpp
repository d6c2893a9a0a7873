/*
 * Serves the built-in catalogue, dish estimates and technological cards as JSON text. The two
 * functions that take input parse it into an object, look up top-level fields, convert products
 * and dishes into records, and pass these to the calculating code dish by dish. Malformed input
 * detected here is raised as InputError. Results are assembled in ordered_json, which keeps keys
 * in insertion order, and all leave through one ASCII-only serializer. The parsed input must stay
 * alive while its fields are read, since lookups return references into it.
 */
#include "velort/mealplan/json_io.hpp"

#include <nlohmann/json.hpp>

#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/categories.hpp"
#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/records.hpp"
#include "velort/mealplan/substitution.hpp"
#include "velort/mealplan/tech_card.hpp"

namespace velort::mealplan {

namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

template <typename J>
std::string dumpAscii(const J& value) {
  return value.dump(-1, ' ', true, nlohmann::detail::error_handler_t::replace);
}

// With exceptions turned off, a syntax error comes back as a discarded value and is reported as
// InputError. What is returned is always an object, so callers can go straight to field().
json parseInput(std::string_view input) {
  json parsed = json::parse(input.begin(), input.end(), nullptr, false);
  if (parsed.is_discarded()) throw InputError("Входные данные не являются корректным JSON");
  if (!parsed.is_object()) throw InputError("Входные данные должны быть объектом JSON");
  return parsed;
}

// Absent keys give a shared static null, so callers treat a missing field and an explicit null
// alike. The result is a reference into input, not a copy.
const json& field(const json& input, const char* name) {
  static const json null;
  const auto it = input.find(name);
  return it == input.end() ? null : *it;
}

// Starting from array() makes an empty list come out as [] and not null; the other lists here are
// started the same way. Tabs keep the order of the vector.
ordered tabsJson(const std::vector<Tab>& tabs) {
  ordered out = ordered::array();
  for (const auto& t : tabs) out.push_back({{"id", t.id}, {"label", t.label}});
  return out;
}

// Absent or null input means no losses were given and yields an empty map; other non-objects
// throw.
LossByProduct readLoss(const json& value) {
  LossByProduct loss;
  if (value.is_null()) return loss;
  if (!value.is_object()) throw InputError("lossByProduct: ожидается объект «ключ продукта → процент»");
  for (const auto& [key, pct] : value.items()) {
    char* end = nullptr;
    const long long id = std::strtoll(key.c_str(), &end, 10);
    // The whole key must be a number: "15" passes, "15x" leaves the end pointer on x and throws.
    // An empty key would pass the pointer test, hence the separate check.
    if (key.empty() || *end != '\0') throw InputError("lossByProduct: ключ продукта «" + key + "» не число");
    // Null means no percentage for this product, so no entry is made; 0 would be stored as a real
    // value.
    if (pct.is_null()) continue;
    loss[id] = readNumber(pct, "lossByProduct, продукт " + key);
  }
  return loss;
}

}  // namespace

std::string catalogueJson() {
  ordered out;
  ordered norms = ordered::array();
  ordered meta = ordered::object();
  for (const auto& n : zarnNorms()) {
    // Begun as an object so that a norm without requirements gives {} and not null.
    ordered req = ordered::object();
    for (const auto& [name, qty] : n.requirements) req[name] = qty;
    norms.push_back({{"id", n.id},
                     {"name", n.name},
                     {"code", n.code},
                     {"description", n.description},
                     {"requirements", req},
                     {"bjuTargets",
                      {{"protein", n.bjuTargets.protein},
                       {"fat", n.bjuTargets.fat},
                       {"carb", n.bjuTargets.carb},
                       {"calories", n.bjuTargets.calories}}}});
    // Tab texts are keyed by norm id, apart from the norms list, so a reader finds them by id and
    // not by position.
    meta[n.id] = {{"shortTitle", n.tab.shortTitle},
                  {"subtitle", n.tab.subtitle},
                  {"genderOrCat", n.tab.genderOrCat},
                  {"badgeColor", n.tab.badgeColor}};
  }
  out["norms"] = norms;
  out["normTabMeta"] = meta;
  out["standardActiveNormIds"] = standardActiveNormIds();
  ordered cats = ordered::array();
  for (const auto& c : productCategories()) cats.push_back({{"id", c.id}, {"label", c.label}, {"color", c.color}});
  out["productCategories"] = cats;
  out["productCategoryTabs"] = tabsJson(productCategoryTabs());
  out["dishClassTabs"] = tabsJson(dishClassTabs());
  ordered products = ordered::array();
  // Seed products are written without a numeric key. The loss coefficients and dish ingredients
  // below refer to products by name, so renaming a product means changing the name in those places
  // too.
  for (const auto& p : seedProducts()) {
    products.push_back({{"name", p.name},
                        {"unit", p.unit},
                        {"protein_100g", p.protein},
                        {"fat_100g", p.fat},
                        {"carb_100g", p.carb},
                        {"yield_viscous", p.yieldViscous},
                        {"yield_loose", p.yieldLoose},
                        {"yield_soup", p.yieldSoup}});
  }
  out["seedProducts"] = products;
  ordered losses = ordered::array();
  for (const auto& l : seedLossCoefficients()) losses.push_back({{"productName", l.productName}, {"percentages", l.percentages}});
  out["seedLossCoefficients"] = losses;
  ordered dishes = ordered::array();
  for (const auto& d : seedDishes()) {
    ordered rows = ordered::array();
    for (const auto& i : d.ingredients) rows.push_back({{"productName", i.productName}, {"mass_brutto", i.massBrutto}});
    dishes.push_back({{"name", d.name}, {"type", dishTypeKey(d.type)}, {"ingredients", rows}, {"composed", d.composed}});
  }
  out["seedDishes"] = dishes;
  ordered reference = ordered::array();
  for (const auto& r : substitutionReference()) {
    reference.push_back({{"id", r.id},
                         {"category", r.category},
                         {"from", r.from},
                         {"to", r.to},
                         {"base", r.base},
                         {"equivalent", r.equivalent},
                         {"ratioText", r.ratioText},
                         {"description", r.description},
                         {"note", r.note},
                         {"appliedByRule", r.appliedByRule.empty() ? ordered(nullptr) : ordered(r.appliedByRule)}});
  }
  out["substitutionReference"] = reference;
  out["substitutionRuleIds"] = SubstitutionRules::ruleIds();
  return dumpAscii(out);
}

// Gives one entry per dish in input order. The class depends on the dish and products alone, while
// the estimate also takes the losses, so changing lossByProduct leaves dishClass as it was.
std::string describeDishesJson(std::string_view input) {
  const json in = parseInput(input);
  const ProductIndex products = readProducts(field(in, "products"));
  const std::vector<Dish> dishes = readDishes(field(in, "dishes"));
  const LossByProduct loss = readLoss(field(in, "lossByProduct"));
  ordered out = ordered::array();
  for (const auto& d : dishes) {
    const DishClass cls = dishClass(d, products);
    const DishEstimate e = estimateDish(d, products, loss);
    // A dish without an id gets null here, and the caller can then match it only by its position.
    out.push_back({{"dishId", d.id ? ordered(*d.id) : ordered(nullptr)},
                   {"dishClass", {{"id", cls.id}, {"label", cls.label}}},
                   {"estimate",
                    {{"protein", e.protein},
                     {"fat", e.fat},
                     {"carb", e.carb},
                     {"calories", e.calories},
                     {"yield_weight", e.yieldWeight}}}});
  }
  return dumpAscii(out);
}

// One norm applies to the whole request, and one card is built per dish, in input order.
std::string buildTechCardsJson(std::string_view input) {
  const json in = parseInput(input);
  const ProductIndex products = readProducts(field(in, "products"));
  const std::vector<Dish> dishes = readDishes(field(in, "dishes"));
  const json& norm = field(in, "normId");
  if (!norm.is_null() && !norm.is_string()) throw InputError("normId: ожидается текст");
  // An absent or null normId reaches buildTechCard as empty text, while a number or other type has
  // already thrown above.
  const std::string normId = norm.is_string() ? norm.get<std::string>() : std::string();
  ordered out = ordered::array();
  for (const auto& d : dishes) {
    const TechCard c = buildTechCard(d, products, normId);
    // Created anew for each card, so rows of one dish cannot run into the next.
    ordered rows = ordered::array();
    for (const auto& r : c.ingredients) {
      rows.push_back({{"productName", r.productName},
                      {"massBrutto", r.massBrutto},
                      {"massNetto", r.massNetto},
                      {"massFinished", r.massFinished},
                      {"unit", r.unit}});
    }
    out.push_back({{"number", c.number},
                   {"dishName", c.dishName},
                   {"sourceRecipe", c.sourceRecipe},
                   {"categoryLabel", c.categoryLabel},
                   {"normId", c.normId},
                   {"normName", c.normName},
                   {"normCode", c.normCode},
                   {"normMultiplier", c.normMultiplier},
                   {"complianceNote", c.complianceNote},
                   {"ingredients", rows},
                   {"yieldWeightGrams", c.yieldWeightGrams},
                   {"nutrition",
                    {{"protein", c.nutrition.protein},
                     {"fat", c.nutrition.fat},
                     {"carb", c.nutrition.carb},
                     {"calories", c.nutrition.calories}}},
                   {"techProcess", c.techProcess},
                   {"organoleptic", c.organoleptic},
                   {"servingConditions", c.servingConditions}});
  }
  return dumpAscii(out);
}

}  // namespace velort::mealplan
