/*
 * Turns JSON text into calls of the meal plan code and writes the results back as JSON text.
 * catalogueJson takes no input and dumps the reference tables, while describeDishesJson and
 * buildTechCardsJson parse a document, read its products and dishes through the shared record
 * readers and write one object per dish. Both read the whole input before they create a writer, so
 * a malformed record ends in a JsonError and not in partial output. Results keep the order of the
 * input dishes, which lets a caller match them by position.
 */
#include "velort/mealplan/json_io.hpp"

#include <cstdlib>

#include "velort/engine/json_writer.hpp"
#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/categories.hpp"
#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/records.hpp"
#include "velort/mealplan/substitution.hpp"
#include "velort/mealplan/tech_card.hpp"

namespace velort::mealplan {

namespace {

using engine::JsonDoc;
using engine::JsonWriter;

// Stops a root of the wrong kind before any field lookup. The error path is empty because the
// error concerns the document as a whole.
JsonRef inputObject(const JsonDoc& doc) {
  if (!doc.root().isObject()) throw JsonError("", "Входные данные должны быть объектом JSON");
  return doc.root();
}

void writeTabs(JsonWriter& w, const std::vector<Tab>& tabs) {
  w.beginArray();
  for (const auto& t : tabs) w.beginObject().field("id", t.id).field("label", t.label).endObject();
  w.endArray();
}

// Product ids arrive as member names, so they are parsed from text. An absent value gives an empty
// map. Percentages go through readNumber, so the string "12,5" is accepted as well as the number
// 12.5.
LossByProduct readLoss(JsonRef value) {
  LossByProduct loss;
  if (isAbsent(value)) return loss;
  if (!value.isObject()) throw JsonError("lossByProduct", "lossByProduct: ожидается объект «ключ продукта → процент»");
  value.forEachMember([&](std::string_view name, JsonRef pct) {
    const std::string key(name);
    const std::string path = "lossByProduct." + key;
    char* end = nullptr;
    const long long id = std::strtoll(key.c_str(), &end, 10);
    // *end must be the terminator, so "12a" is refused instead of being read as 12. The empty key
    // needs its own test, because strtoll leaves end on the terminator there too.
    if (key.empty() || *end != '\0') throw JsonError(path, "lossByProduct: ключ продукта «" + key + "» не число");
    // Leaves only the lambda: a null percentage skips this product and the walk goes on. The key
    // has already been checked, so a bad key fails even when its value is null.
    if (pct.isNull()) return;
    loss[id] = readNumber(pct, "lossByProduct, продукт " + key, path);
  });
  return loss;
}

// Leaves the object open so that a caller can add fields to it, as describeDishesJson does with
// yield_weight. Each caller must therefore close it with an endObject of its own.
void writeNutrition(JsonWriter& w, double protein, double fat, double carb, double calories) {
  w.beginObject().field("protein", protein).field("fat", fat).field("carb", carb).field("calories", calories);
}

}  // namespace

std::string catalogueJson() {
  JsonWriter w;
  // 1 << 18 is 262144, set aside at once so that the buffer need not grow step by step while the
  // tables are written.
  w.reserve(1 << 18);
  w.beginObject().plainKey("norms").beginArray();
  for (const auto& n : zarnNorms()) {
    w.beginObject().field("id", n.id).field("name", n.name).field("code", n.code).field("description", n.description);
    w.plainKey("requirements").beginObject();
    for (const auto& [name, qty] : n.requirements) w.key(name).number(qty);
    w.endObject().plainKey("bjuTargets");
    writeNutrition(w, n.bjuTargets.protein, n.bjuTargets.fat, n.bjuTargets.carb, n.bjuTargets.calories);
    // The first endObject closes bjuTargets, which writeNutrition left open, the second closes the
    // norm.
    w.endObject().endObject();
  }
  // A second walk over the same norms, now as an object keyed by id, so each norm listed above
  // also has its tab data here.
  w.endArray().plainKey("normTabMeta").beginObject();
  for (const auto& n : zarnNorms()) {
    w.key(n.id).beginObject().field("shortTitle", n.tab.shortTitle).field("subtitle", n.tab.subtitle);
    w.field("genderOrCat", n.tab.genderOrCat).field("badgeColor", n.tab.badgeColor).endObject();
  }
  w.endObject().plainKey("standardActiveNormIds").beginArray();
  for (const auto& id : standardActiveNormIds()) w.string(id);
  w.endArray().plainKey("productCategories").beginArray();
  for (const auto& c : productCategories())
    w.beginObject().field("id", c.id).field("label", c.label).field("color", c.color).endObject();
  w.endArray().plainKey("productCategoryTabs");
  writeTabs(w, productCategoryTabs());
  w.plainKey("dishClassTabs");
  writeTabs(w, dishClassTabs());
  w.plainKey("seedProducts").beginArray();
  for (const auto& p : seedProducts()) {
    w.beginObject().field("name", p.name).field("unit", p.unit).field("protein_100g", p.protein);
    w.field("fat_100g", p.fat).field("carb_100g", p.carb).field("yield_viscous", p.yieldViscous);
    w.field("yield_loose", p.yieldLoose).field("yield_soup", p.yieldSoup).endObject();
  }
  w.endArray().plainKey("seedLossCoefficients").beginArray();
  for (const auto& l : seedLossCoefficients()) {
    w.beginObject().field("productName", l.productName).plainKey("percentages").beginArray();
    for (double pct : l.percentages) w.number(pct);
    w.endArray().endObject();
  }
  w.endArray().plainKey("seedDishes").beginArray();
  for (const auto& d : seedDishes()) {
    w.beginObject().field("name", d.name).field("type", dishTypeKey(d.type)).plainKey("ingredients").beginArray();
    for (const auto& i : d.ingredients)
      w.beginObject().field("productName", i.productName).field("mass_brutto", i.massBrutto).endObject();
    w.endArray().field("composed", d.composed).endObject();
  }
  w.endArray().plainKey("substitutionReference").beginArray();
  for (const auto& r : substitutionReference()) {
    w.beginObject().field("id", r.id).field("category", r.category).field("from", r.from).field("to", r.to);
    w.field("base", r.base).field("equivalent", r.equivalent).field("ratioText", r.ratioText);
    w.field("description", r.description).field("note", r.note).plainKey("appliedByRule");
    // An empty rule id is written as null, so a reader can tell a row without a rule from one that
    // names it.
    r.appliedByRule.empty() ? w.null() : w.string(r.appliedByRule);
    w.endObject();
  }
  w.endArray().plainKey("substitutionRuleIds").beginArray();
  for (const auto& id : SubstitutionRules::ruleIds()) w.string(id);
  w.endArray().endObject();
  return w.take();
}

std::string describeDishesJson(std::string_view input) {
  const JsonDoc doc(input);
  const JsonRef in = inputObject(doc);
  const ProductIndex products = readProducts(in["products"]);
  const std::vector<Dish> dishes = readDishes(in["dishes"]);
  const LossByProduct loss = readLoss(in["lossByProduct"]);
  JsonWriter w;
  w.beginArray();
  for (const auto& d : dishes) {
    const DishClass cls = dishClass(d, products);
    // The loss percentages affect the estimate only; the class is found from the dish and its
    // products.
    const DishEstimate e = estimateDish(d, products, loss);
    w.beginObject().plainKey("dishId");
    // The id is optional in the input. A dish without one gets null and can be told apart only by
    // its place in the list.
    d.id ? w.integer(*d.id) : w.null();
    w.plainKey("dishClass").beginObject().field("id", cls.id).field("label", cls.label).endObject();
    w.plainKey("estimate");
    writeNutrition(w, e.protein, e.fat, e.carb, e.calories);
    w.field("yield_weight", e.yieldWeight).endObject().endObject();
  }
  w.endArray();
  return w.take();
}

std::string buildTechCardsJson(std::string_view input) {
  const JsonDoc doc(input);
  const JsonRef in = inputObject(doc);
  const ProductIndex products = readProducts(in["products"]);
  const std::vector<Dish> dishes = readDishes(in["dishes"]);
  const JsonRef norm = in["normId"];
  // Null and missing both mean that no norm was chosen; a value of another kind is an error, not a
  // silent default.
  if (!isAbsent(norm) && !norm.isString()) throw JsonError("normId", "normId: ожидается текст");
  // An empty id makes buildTechCard fall back to its default norm.
  const std::string normId(norm.isString() ? norm.text() : std::string_view());
  JsonWriter w;
  // Sets aside 2048 per card and 16 for the enclosing brackets: 10 dishes reserve 20496.
  w.reserve(dishes.size() * 2048 + 16);
  w.beginArray();
  for (const auto& d : dishes) {
    const TechCard c = buildTechCard(d, products, normId);
    w.beginObject().field("number", c.number).field("dishName", c.dishName).field("sourceRecipe", c.sourceRecipe);
    w.field("categoryLabel", c.categoryLabel).field("normId", c.normId).field("normName", c.normName);
    w.field("normCode", c.normCode).field("normMultiplier", c.normMultiplier).field("complianceNote", c.complianceNote);
    w.plainKey("ingredients").beginArray();
    for (const auto& r : c.ingredients) {
      w.beginObject().field("productName", r.productName).field("massBrutto", r.massBrutto);
      w.field("massNetto", r.massNetto).field("massFinished", r.massFinished).field("unit", r.unit).endObject();
    }
    w.endArray().field("yieldWeightGrams", c.yieldWeightGrams).plainKey("nutrition");
    writeNutrition(w, c.nutrition.protein, c.nutrition.fat, c.nutrition.carb, c.nutrition.calories);
    // Closes the nutrition object; techProcess and the fields after it belong to the card itself.
    w.endObject().field("techProcess", c.techProcess).field("organoleptic", c.organoleptic);
    w.field("servingConditions", c.servingConditions).endObject();
  }
  w.endArray();
  return w.take();
}

}  // namespace velort::mealplan
