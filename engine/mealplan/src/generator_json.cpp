// The generator's JSON boundary. Input: one object with the generation's inputs as the stores and storage keys
// keep them —
//   activeNormIds   [norm id]          (absent: every norm with people)
//   headcount       {norm id: people}  (also read as headcountByNorms)
//   startDate       "YYYY-MM-DD"
//   stock           {product key: quantity}  (absent: the products' stock_grams)
//   deliveries      [{date, productId, quantity_grams}]
//   breadSupplyMethod "delivery" | "baking";  useDriedVegetables;  fishDayOfWeek (-1, 0..4)
//   rotateOutDishIds [dish key]  (absent: every dish of the latest savedWeeklyMenus week before startDate)
//   allowPerishableSubstitutions;  forcedSubstitutions {milkForEggs, ...};  disabledRuleIds [rule id]
//   products, dishes, savedWeeklyMenus   (records as stored)
// Output: the generation result with the record field names the pages and saved weeks use.
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "velort/mealplan/calendar.hpp"
#include "velort/mealplan/generator.hpp"
#include "velort/mealplan/json_io.hpp"
#include "velort/engine/json_writer.hpp"

namespace velort::mealplan {

namespace {

using engine::JsonWriter;
using nlohmann::json;

// An absent key, a null value and a parent that is not an object all give the same static null, so
// lookups can be chained without checks: a missing parent makes its children read as missing too.
// The reference points into obj or to that static null and copies nothing, so obj has to outlive
// it.
const json& at(const json& obj, const char* name) {
  static const json null;
  if (!obj.is_object()) return null;
  const auto it = obj.find(name);
  return it == obj.end() ? null : *it;
}

// The fallback covers absent and null alike. Any non-zero number is true, and for text only "true"
// and "1" are, so "yes" reads as false without an error. Arrays and objects throw.
bool readFlag(const json& obj, const char* name, bool fallback = false) {
  const json& v = at(obj, name);
  if (v.is_null()) return fallback;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return v.get<std::string>() == "true" || v.get<std::string>() == "1";
  throw InputError(std::string(name) + ": ожидается true или false");
}

long long readKeyValue(const json& v, const std::string& what) {
  const double d = readNumber(v, what);
  if (d != std::floor(d)) throw InputError(what + ": ожидается целое число, получено " + v.dump());
  return static_cast<long long>(d);
}

// Takes the value itself, not its parent; name serves only the error texts. A null value gives an
// empty map, while any other non-object throws.
Quantities readQuantities(const json& obj, const char* name) {
  Quantities out;
  if (obj.is_null()) return out;
  if (!obj.is_object()) throw InputError(std::string(name) + ": ожидается объект «ключ продукта → количество»");
  for (const auto& [key, value] : obj.items()) {
    char* end = nullptr;
    const long long id = std::strtoll(key.c_str(), &end, 10);
    // strtoll stops at the first character it can't use, so the key counts as a number only if the
    // end pointer reached the terminator: "12" gives 12 and "12a" throws. The empty key needs its
    // own test, because there the pointer already stands on the terminator.
    if (key.empty() || *end != '\0') throw InputError(std::string(name) + ": ключ продукта «" + key + "» не число");
    // A null quantity leaves the product out of the map altogether, which differs from an entry of
    // 0.
    if (value.is_null()) continue;
    out[id] = readNumber(value, std::string(name) + ", продукт " + key);
  }
  return out;
}

// Dish keys of every meal of every norm of a saved week.
void collectDishIds(const json& menus, std::set<long long>& ids) {
  // Nodes of an unexpected shape are passed over at each level instead of raising InputError, so
  // an odd record in a saved week does not stop a generation. The set merges a dish that appears
  // in several meals or norms.
  if (!menus.is_object()) return;
  for (const auto& [norm, days] : menus.items()) {
    if (!days.is_array()) continue;
    for (const json& day : days) {
      for (const char* meal : {"breakfast", "secondBreakfast", "lunch", "afternoonSnack", "dinner"}) {
        const json& list = at(day, meal);
        if (!list.is_array()) continue;
        for (const json& dish : list) {
          const json& id = at(dish, "id");
          // Dishes without an integer id, such as those writeDish saves with a null id, add
          // nothing.
          if (id.is_number_integer()) ids.insert(id.get<long long>());
        }
      }
    }
  }
}

// The order of the steps matters: startDate is validated first because the choice of saved week
// compares against it, headcount is filled before the norm list that may be derived from it, and
// products are read before the stock that may be taken from them. InputError leaves this function
// as soon as a checked field is malformed.
GenerationInput readInput(const json& in) {
  GenerationInput g;
  const json& start = at(in, "startDate");
  if (!start.is_string() || !parseIsoDate(start.get<std::string>())) {
    throw InputError("startDate: ожидается дата в виде ГГГГ-ММ-ДД");
  }
  g.startDate = start.get<std::string>();

  // The second name is consulted only if headcount is absent or null. An empty headcount object
  // still wins and means no people.
  const json& hc = at(in, "headcount").is_null() ? at(in, "headcountByNorms") : at(in, "headcount");
  if (!hc.is_null() && !hc.is_object()) throw InputError("headcount: ожидается объект «норма → численность»");
  if (hc.is_object()) {
    for (const auto& [id, v] : hc.items()) {
      if (v.is_null()) continue;
      const double people = readNumber(v, "headcount, норма " + id);
      // Fractions are cut off and negatives become 0: 12.7 gives 12, 0.5 gives 0, -3 gives 0. The
      // norm keeps its entry even at 0.
      g.headcount[id] = people > 0 ? static_cast<long long>(people) : 0;
    }
  }
  const json& active = at(in, "activeNormIds");
  // A given list is taken as it stands, even if empty or naming norms without people. Only an
  // absent or null value leads to the list derived from headcount.
  if (active.is_array()) {
    for (const json& id : active) {
      if (!id.is_string()) throw InputError("activeNormIds: ожидается список идентификаторов норм");
      g.activeNormIds.push_back(id.get<std::string>());
    }
  } else if (!active.is_null()) {
    throw InputError("activeNormIds: ожидается список");
  } else {
    // Tests the truncated counts, so a norm entered as 0.5 people is stored as 0 and not
    // activated.
    for (const auto& [id, people] : g.headcount) {
      if (people > 0) g.activeNormIds.push_back(id);
    }
  }

  const ProductIndex products = readProducts(at(in, "products"));
  for (const auto& [id, p] : products) g.products.push_back(p);
  g.dishes = readDishes(at(in, "dishes"));
  // An empty stock object is an explicit answer, nothing in store, and does not fall back to the
  // products' own figures.
  if (at(in, "stock").is_null()) {
    for (const auto& [id, p] : products) {
      // Products at exactly zero get no entry; a non-zero figure is copied unchanged.
      if (p.stock != 0) g.stock[id] = p.stock;
    }
  } else {
    g.stock = readQuantities(at(in, "stock"), "stock");
  }

  const json& deliveries = at(in, "deliveries");
  if (!deliveries.is_null() && !deliveries.is_array()) throw InputError("deliveries: ожидается список поставок");
  if (deliveries.is_array()) {
    for (std::size_t i = 0; i < deliveries.size(); ++i) {
      // Numbered from 1 for the person reading the error, so index 0 is reported as №1.
      const std::string what = "поставка №" + std::to_string(i + 1);
      const json& d = deliveries[i];
      if (!d.is_object()) throw InputError(what + ": ожидается объект");
      Delivery del;
      del.date = readText(d, "date", what);
      // Checked before the conversion so that a missing key is reported as a missing field rather
      // than as a bad number.
      if (at(d, "productId").is_null()) throw InputError(what + ": нет поля «productId»");
      del.productId = readKeyValue(at(d, "productId"), what + ", поле «productId»");
      del.quantity = readOptionalNumber(d, "quantity_grams", 0, what);
      g.deliveries.push_back(del);
    }
  }

  const json& bread = at(in, "breadSupplyMethod");
  // Any text other than "baking" is stored as "delivery". A value that is not text leaves the
  // default of GenerationInput in place, as an absent fishDayOfWeek does below.
  if (bread.is_string()) g.breadSupplyMethod = bread.get<std::string>() == "baking" ? "baking" : "delivery";
  g.useDriedVegetables = readFlag(in, "useDriedVegetables");
  const json& fishDay = at(in, "fishDayOfWeek");
  if (!fishDay.is_null()) g.fishDayOfWeek = static_cast<int>(readKeyValue(fishDay, "fishDayOfWeek"));
  g.allowPerishableSubstitutions = readFlag(in, "allowPerishableSubstitutions");
  // If this object is absent, at() hands back null, each readFlag below finds null in turn, and
  // all six switches end up false.
  const json& forced = at(in, "forcedSubstitutions");
  g.forced.milkForEggs = readFlag(forced, "milkForEggs");
  g.forced.milkForCottageCheese = readFlag(forced, "milkForCottageCheese");
  g.forced.cannedForMeat = readFlag(forced, "cannedForMeat");
  g.forced.poultryForMeat = readFlag(forced, "poultryForMeat");
  g.forced.butterForMargarine = readFlag(forced, "butterForMargarine");
  g.forced.driedForFreshVeg = readFlag(forced, "driedForFreshVeg");
  const json& disabled = at(in, "disabledRuleIds");
  // Lenient, unlike activeNormIds: a value that is not a list, or an entry that is not text, is
  // ignored.
  if (disabled.is_array()) {
    for (const json& r : disabled) {
      if (r.is_string()) g.disabledRuleIds.insert(r.get<std::string>());
    }
  }

  const json& rotate = at(in, "rotateOutDishIds");
  // An explicit list, even an empty one, switches off the look into saved weeks, so [] means that
  // nothing is rotated out. Its entries must be whole numbers or readKeyValue throws.
  if (rotate.is_array()) {
    for (const json& id : rotate) g.rotateOutDishIds.insert(readKeyValue(id, "rotateOutDishIds"));
  } else {
    // The latest saved week that starts before this one.
    const json& saved = at(in, "savedWeeklyMenus");
    // Points into the parsed input, so no week is copied; the input outlives the pointer because
    // the caller holds it.
    const json* latest = nullptr;
    if (saved.is_array()) {
      for (const json& week : saved) {
        const json& ws = at(week, "weekStartDate");
        // Zero-padded year-month-day text sorts in calendar order, so comparing strings is enough.
        // The >= also drops a saved week starting on startDate itself, so regenerating a week does
        // not rotate out its own earlier dishes.
        if (!ws.is_string() || ws.get<std::string>() >= g.startDate) continue;
        // latest is set only to weeks that passed the text check above, which is why its date can
        // be read here without another check. With equal dates the first week found stays.
        if (!latest || ws.get<std::string>() > at(*latest, "weekStartDate").get<std::string>()) latest = &week;
      }
    }
    if (latest) collectDishIds(at(*latest, "menus"), g.rotateOutDishIds);
  }
  return g;
}

}  // namespace

namespace {

// Writes a bare object, as an array element needs. The id key is present even for a dish without
// an id, with null as its value.
void writeDish(JsonWriter& w, const Dish& d) {
  w.beginObject().key("id");
  if (d.id) w.value(*d.id);
  else w.null();
  w.key("name").value(d.name).key("type").value(dishTypeKey(d.type)).key("ingredients").beginArray();
  for (const auto& i : d.ingredients) {
    w.beginObject().key("productId").value(i.productId).key("mass_brutto").value(i.massBrutto).endObject();
  }
  w.endArray().endObject();
}

// Writes its own key, so it must be called while an object is open; writeNutrients works the same
// way.
void writeMeal(JsonWriter& w, const char* name, const std::vector<Dish>& meal) {
  w.key(name).beginArray();
  for (const Dish& d : meal) writeDish(w, d);
  w.endArray();
}

void writeNutrients(JsonWriter& w, const char* name, const Nutrients& n) {
  w.key(name).beginObject().key("protein").value(n.protein).key("fat").value(n.fat).key("carb").value(n.carb);
  w.key("calories").value(n.calories).endObject();
}

// Writes only the value, so the caller must have written the key just before. The copy into a
// std::map fixes the output order by numeric id, 2 before 10, whatever order Quantities iterates
// in.
void writeQuantities(JsonWriter& w, const Quantities& q) {
  const std::map<long long, double> sorted(q.begin(), q.end());
  w.beginObject();
  for (const auto& [id, v] : sorted) w.key(std::to_string(id)).value(v);
  w.endObject();
}

}  // namespace

// Parses without exceptions: the false argument makes bad JSON come back as a discarded value,
// which is turned into InputError. The checked object then goes through readInput and
// generateWeeklyMenu, and the result is streamed in the order of the calls below, so moving a call
// moves a key in the output.
std::string generateWeeklyMenuJson(std::string_view input) {
  json in = json::parse(input.begin(), input.end(), nullptr, false);
  if (in.is_discarded()) throw InputError("Входные данные не являются корректным JSON");
  if (!in.is_object()) throw InputError("Входные данные должны быть объектом JSON");
  const GenerationResult r = generateWeeklyMenu(readInput(in));

  // Written directly: the answer is large, and a document tree of it would cost more than the generation.
  JsonWriter w;
  w.reserve(1 << 19);  // a week is a few hundred kilobytes
  w.beginObject().key("success").value(r.success).key("menus").beginObject();
  for (const auto& [normId, days] : r.menus) {
    w.key(normId).beginArray();
    for (const DayMenu& d : days) {
      w.beginObject().key("date").value(d.date);
      writeMeal(w, "breakfast", d.breakfast);
      // The two extra meals and their nutrient blocks depend on the same flag, so for other days
      // all four keys are absent rather than empty. Keep the four conditions in step.
      if (d.juvenile) writeMeal(w, "secondBreakfast", d.secondBreakfast);
      writeMeal(w, "lunch", d.lunch);
      if (d.juvenile) writeMeal(w, "afternoonSnack", d.afternoonSnack);
      writeMeal(w, "dinner", d.dinner);
      writeNutrients(w, "breakfastNutrients", d.breakfastNutrients);
      if (d.juvenile) writeNutrients(w, "secondBreakfastNutrients", d.secondBreakfastNutrients);
      writeNutrients(w, "lunchNutrients", d.lunchNutrients);
      if (d.juvenile) writeNutrients(w, "afternoonSnackNutrients", d.afternoonSnackNutrients);
      writeNutrients(w, "dinnerNutrients", d.dinnerNutrients);
      writeNutrients(w, "nutrients", d.nutrients);
      w.key("okgGrams").value(d.okgGrams).endObject();
    }
    w.endArray();
  }
  w.endObject().key("warnings").beginArray();
  for (const Warning& x : r.warnings) {
    w.beginObject().key("type").value(x.type).key("message").value(x.message);
    // Unlike a dish id, these fields are left out when they are not set. The two flags are only
    // ever written as true, so a reader must take a missing key as false.
    if (x.date) w.key("date").value(*x.date);
    if (x.productId) w.key("productId").value(*x.productId);
    if (x.isExhaustion) w.key("isExhaustion").value(true);
    if (x.isNotStocked) w.key("isNotStocked").value(true);
    w.endObject();
  }
  // The key is left waiting for its value, which writeQuantities supplies next; nothing may be
  // written between them. The timeline below does the same for each date.
  w.endArray().key("weeklyUsage");
  writeQuantities(w, r.weeklyUsage);
  w.key("stockTimeline").beginObject();
  for (const auto& [date, stock] : r.stockTimeline) {
    w.key(date);
    writeQuantities(w, stock);
  }
  w.endObject().key("appliedSubstitutions").beginArray();
  for (const SubstitutionRecord& s : r.appliedSubstitutions) {
    w.beginObject()
        .key("date").value(s.date)
        .key("dayIndex").value(s.dayIndex)
        .key("fromProductId").value(s.fromProductId)
        .key("fromProductName").value(s.fromProductName)
        .key("toProductId").value(s.toProductId)
        .key("toProductName").value(s.toProductName)
        .key("fromAmount").value(s.fromAmount)
        .key("toAmount").value(s.toAmount)
        .key("fromUnit").value(s.fromUnit)
        .key("toUnit").value(s.toUnit)
        .key("ratioDescription").value(s.ratioDescription)
        .key("reason").value(s.reason)
        .key("ruleId").value(s.ruleId)
        .endObject();
  }
  w.endArray().key("weeklySufficiency").beginArray();
  for (const SufficiencyRow& s : r.weeklySufficiency) {
    w.beginObject()
        .key("productId").value(s.productId)
        .key("productName").value(s.productName)
        .key("unit").value(s.unit)
        .key("totalWeeklyDemand").value(s.totalWeeklyDemand)
        .key("initialStock").value(s.initialStock)
        .key("weeklyDeliveries").value(s.weeklyDeliveries)
        .key("balance").value(s.balance)
        .key("isPerishable").value(s.isPerishable)
        .key("isFromWarehouseStock").value(s.isFromWarehouseStock)
        .key("status").value(s.status)
        .endObject();
  }
  // Closes the root object opened at the start, which must happen before the text is taken out of
  // the writer.
  w.endArray().endObject();
  return w.take();
}

}  // namespace velort::mealplan
