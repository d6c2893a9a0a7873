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
#include <cstdlib>
#include <map>

#include "velort/engine/json_writer.hpp"
#include "velort/mealplan/calendar.hpp"
#include "velort/mealplan/generator.hpp"
#include "velort/mealplan/json_io.hpp"

namespace velort::mealplan {

namespace {

using engine::JsonDoc;
using engine::JsonWriter;

// A missing field yields the fallback, so every caller that passes none reads an omitted flag as
// false. Numbers count as true when non-zero. Strings are true just for "true" and "1"; other
// text, such as "yes" or "TRUE", reads as false without an error. What remains, for example an
// array or an object, throws with the field name as the path.
bool readFlag(JsonRef obj, const char* name, bool fallback = false) {
  const JsonRef v = obj[name];
  if (isAbsent(v)) return fallback;
  if (v.isBool()) return v.boolean();
  if (v.isNumber()) return v.number() != 0;
  if (v.isString()) return v.text() == "true" || v.text() == "1";
  throw JsonError(name, std::string(name) + ": ожидается true или false");
}

// Accepts a number only if it has no fractional part: 12.0 becomes key 12, while 12.5 throws and
// the message shows the received value through describe.
long long readKeyValue(JsonRef v, const std::string& what, const std::string& path) {
  const double d = readNumber(v, what, path);
  if (d != std::floor(d)) throw JsonError(path, what + ": ожидается целое число, получено " + describe(v));
  return static_cast<long long>(d);
}

// Turns an object whose member names are decimal product keys into a map by numeric id. An absent
// object gives an empty map, and anything else that is not an object throws. Since names are
// converted to numbers, "7" and "07" land on the same id and the one visited last wins.
Quantities readQuantities(JsonRef obj, const char* name) {
  Quantities out;
  if (isAbsent(obj)) return out;
  if (!obj.isObject()) throw JsonError(name, std::string(name) + ": ожидается объект «ключ продукта → количество»");
  obj.forEachMember([&](std::string_view k, JsonRef value) {
    const std::string key(k);
    const std::string path = std::string(name) + "." + key;
    char* end = nullptr;
    const long long id = std::strtoll(key.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12a" leaves end on "a" and is
    // refused. The empty key needs its own test: end would already sit on the terminator and the
    // key would pass as product 0.
    if (key.empty() || *end != '\0')
      throw JsonError(path, std::string(name) + ": ключ продукта «" + key + "» не число");
    // A null quantity leaves the product out of the map altogether instead of storing 0 for it.
    if (value.isNull()) return;
    out[id] = readNumber(value, std::string(name) + ", продукт " + key, path);
  });
  return out;
}

// Dish keys of every meal of every norm of a saved week.
void collectDishIds(JsonRef menus, std::set<long long>& ids) {
  // Walks norm, day, meal and dish, adding to the caller's set, so a dish repeated across days or
  // norms is stored once.
  menus.forEachMember([&](std::string_view, JsonRef days) {
    days.forEachElement([&](JsonRef day) {
      // These names must match the meal keys written by generateWeeklyMenuJson. Days that are not
      // juvenile are written without secondBreakfast and afternoonSnack, so day[meal] can be
      // absent here.
      for (const char* meal : {"breakfast", "secondBreakfast", "lunch", "afternoonSnack", "dinner"}) {
        day[meal].forEachElement([&](JsonRef dish) {
          const JsonRef id = dish["id"];
          // Dishes without an integer id are skipped, not rejected; writeDish emits a null id for
          // a dish that has none.
          if (id.isInteger()) ids.insert(static_cast<long long>(id.number()));
        });
      }
    });
  });
}

// Builds the whole generator input from the request. Order matters in two places: headcount has to
// be filled before the default list of active norms is derived from it, and startDate has to be
// set before saved weeks are compared with it.
GenerationInput readInput(JsonRef in) {
  GenerationInput g;
  const JsonRef start = in["startDate"];
  if (!start.isString() || !parseIsoDate(std::string(start.text()))) {
    throw JsonError("startDate", "startDate: ожидается дата в виде ГГГГ-ММ-ДД");
  }
  g.startDate = start.text();

  // headcount wins when both spellings are present, and the two are not merged. hcName keeps the
  // error path pointing at the field that was actually read.
  const bool headcount = !isAbsent(in["headcount"]);
  const JsonRef hc = headcount ? in["headcount"] : in["headcountByNorms"];
  const char* hcName = headcount ? "headcount" : "headcountByNorms";
  if (!isAbsent(hc) && !hc.isObject()) throw JsonError(hcName, "headcount: ожидается объект «норма → численность»");
  hc.forEachMember([&](std::string_view k, JsonRef v) {
    if (v.isNull()) return;
    const std::string id(k);
    const double people = readNumber(v, "headcount, норма " + id, hcName + ("." + id));
    // Fractions are cut off and negatives become 0: 30.7 gives 30, -5 gives 0. A norm with 0
    // people keeps its entry here but is left out of the default active list below.
    g.headcount[id] = people > 0 ? static_cast<long long>(people) : 0;
  });
  const JsonRef active = in["activeNormIds"];
  // An empty array is a real answer, no active norms, and does not trigger the fallback to
  // headcount. Listed norms are taken as given, without a check that they have people.
  if (active.isArray()) {
    std::size_t i = 0;
    active.forEachElement([&](JsonRef id) {
      if (!id.isString())
        throw JsonError("activeNormIds[" + std::to_string(i) + "]",
                        "activeNormIds: ожидается список идентификаторов норм");
      g.activeNormIds.emplace_back(id.text());
      ++i;
    });
  } else if (!isAbsent(active)) {
    throw JsonError("activeNormIds", "activeNormIds: ожидается список");
  } else {
    for (const auto& [id, people] : g.headcount) {
      if (people > 0) g.activeNormIds.push_back(id);
    }
  }

  const ProductIndex products = readProducts(in["products"]);
  for (const auto& [id, p] : products) g.products.push_back(p);
  g.dishes = readDishes(in["dishes"]);
  // Only an absent stock falls back to the product records. An empty object counts as present and
  // means that nothing is in stock.
  if (isAbsent(in["stock"])) {
    for (const auto& [id, p] : products) {
      if (p.stock != 0) g.stock[id] = p.stock;
    }
  } else {
    g.stock = readQuantities(in["stock"], "stock");
  }

  const JsonRef deliveries = in["deliveries"];
  if (!isAbsent(deliveries) && !deliveries.isArray())
    throw JsonError("deliveries", "deliveries: ожидается список поставок");
  std::size_t i = 0;
  deliveries.forEachElement([&](JsonRef d) {
    // The message counts from one and the path from zero, so the first delivery is "поставка №1"
    // at "deliveries[0]". This line must come before the next one, which advances i.
    const std::string what = "поставка №" + std::to_string(i + 1);
    const std::string path = "deliveries[" + std::to_string(i++) + "]";
    if (!d.isObject()) throw JsonError(path, what + ": ожидается объект");
    Delivery del;
    del.date = readText(d, "date", what, path);
    if (isAbsent(d["productId"])) throw JsonError(path + ".productId", what + ": нет поля «productId»");
    del.productId = readKeyValue(d["productId"], what + ", поле «productId»", path + ".productId");
    // A delivery without quantity_grams is kept, with quantity 0.
    del.quantity = readOptionalNumber(d, "quantity_grams", 0, what, path);
    g.deliveries.push_back(del);
  });

  const JsonRef bread = in["breadSupplyMethod"];
  // Any string other than "baking" becomes "delivery"; a value that is not a string leaves the
  // default of GenerationInput in place.
  if (bread.isString()) g.breadSupplyMethod = bread.text() == "baking" ? "baking" : "delivery";
  g.useDriedVegetables = readFlag(in, "useDriedVegetables");
  const JsonRef fishDay = in["fishDayOfWeek"];
  // When the field is absent, the default from GenerationInput stays.
  if (!isAbsent(fishDay)) g.fishDayOfWeek = static_cast<int>(readKeyValue(fishDay, "fishDayOfWeek", "fishDayOfWeek"));
  g.allowPerishableSubstitutions = readFlag(in, "allowPerishableSubstitutions");
  const JsonRef forced = in["forcedSubstitutions"];
  g.forced.milkForEggs = readFlag(forced, "milkForEggs");
  g.forced.milkForCottageCheese = readFlag(forced, "milkForCottageCheese");
  g.forced.cannedForMeat = readFlag(forced, "cannedForMeat");
  g.forced.poultryForMeat = readFlag(forced, "poultryForMeat");
  g.forced.butterForMargarine = readFlag(forced, "butterForMargarine");
  g.forced.driedForFreshVeg = readFlag(forced, "driedForFreshVeg");
  in["disabledRuleIds"].forEachElement([&](JsonRef r) {
    if (r.isString()) g.disabledRuleIds.emplace(r.text());
  });

  const JsonRef rotate = in["rotateOutDishIds"];
  // An explicit array, even an empty one, replaces the lookup in saved weeks, so [] means no dish
  // is rotated out.
  if (rotate.isArray()) {
    std::size_t k = 0;
    rotate.forEachElement([&](JsonRef id) {
      g.rotateOutDishIds.insert(readKeyValue(id, "rotateOutDishIds", "rotateOutDishIds[" + std::to_string(k++) + "]"));
    });
  } else {
    // The latest saved week that starts before this one.
    JsonRef latest;
    in["savedWeeklyMenus"].forEachElement([&](JsonRef week) {
      const JsonRef ws = week["weekStartDate"];
      // Dates are compared as text, which matches calendar order for the zero-padded YYYY-MM-DD
      // form: month "09" sorts before "10". A saved week starting on startDate itself is excluded,
      // so generating the same week again does not rotate out its own dishes.
      if (!ws.isString() || ws.text() >= g.startDate) return;
      // latest does not exist until the first match. The strict comparison keeps the earlier
      // listed week when two share a start date.
      if (!latest.exists() || ws.text() > latest["weekStartDate"].text()) latest = week;
    });
    if (latest.exists()) collectDishIds(latest["menus"], g.rotateOutDishIds);
  }
  return g;
}

}  // namespace

namespace {

// Writes a bare value without a key, so it fits inside the array opened by writeMeal. The id
// member is always present, null when the dish has none.
void writeDish(JsonWriter& w, const Dish& d) {
  w.beginObject().key("id");
  if (d.id)
    w.value(*d.id);
  else
    w.null();
  w.key("name").value(d.name).key("type").value(dishTypeKey(d.type)).key("ingredients").beginArray();
  for (const auto& i : d.ingredients) {
    w.beginObject().key("productId").value(i.productId).key("mass_brutto").value(i.massBrutto).endObject();
  }
  w.endArray().endObject();
}

void writeMeal(JsonWriter& w, const char* name, const std::vector<Dish>& meal) {
  w.key(name).beginArray();
  for (const Dish& d : meal) writeDish(w, d);
  w.endArray();
}

void writeNutrients(JsonWriter& w, const char* name, const Nutrients& n) {
  w.key(name).beginObject().key("protein").value(n.protein).key("fat").value(n.fat).key("carb").value(n.carb);
  w.key("calories").value(n.calories).endObject();
}

// Copies into an ordered map so that products come out by ascending number, whatever order
// Quantities iterates in: 9 precedes 10, although the keys are written as strings. It writes only
// the object, so the caller must write the key first.
void writeQuantities(JsonWriter& w, const Quantities& q) {
  const std::map<long long, double> sorted(q.begin(), q.end());
  w.beginObject();
  for (const auto& [id, v] : sorted) w.key(std::to_string(id)).value(v);
  w.endObject();
}

}  // namespace

// Parses the request, runs the generator and serialises its result. Nothing is caught here, so a
// JsonError from reading reaches the caller. Every top-level section is written even when success
// is false.
std::string generateWeeklyMenuJson(std::string_view input) {
  const JsonDoc doc(input);
  if (!doc.root().isObject()) throw JsonError("", "Входные данные должны быть объектом JSON");
  const GenerationResult r = generateWeeklyMenu(readInput(doc.root()));

  // Written directly: the answer is large, and a document tree of it would cost more than the generation.
  JsonWriter w;
  // 1 << 19 is 524288 bytes, reserved up front to spare repeated regrowth of the buffer.
  w.reserve(1 << 19);  // a week is a few hundred kilobytes
  w.beginObject().key("success").value(r.success).key("menus").beginObject();
  for (const auto& [normId, days] : r.menus) {
    w.key(normId).beginArray();
    for (const DayMenu& d : days) {
      w.beginObject().key("date").value(d.date);
      writeMeal(w, "breakfast", d.breakfast);
      // Juvenile days alone carry the two extra meals and their nutrients; on other days these
      // keys are missing, not empty.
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
    // Optional warning fields appear only when set, and the two flags only when true, so a reader
    // must take a missing flag as false.
    if (x.date) w.key("date").value(*x.date);
    if (x.productId) w.key("productId").value(*x.productId);
    if (x.isExhaustion) w.key("isExhaustion").value(true);
    if (x.isNotStocked) w.key("isNotStocked").value(true);
    w.endObject();
  }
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
        .key("date")
        .value(s.date)
        .key("dayIndex")
        .value(s.dayIndex)
        .key("fromProductId")
        .value(s.fromProductId)
        .key("fromProductName")
        .value(s.fromProductName)
        .key("toProductId")
        .value(s.toProductId)
        .key("toProductName")
        .value(s.toProductName)
        .key("fromAmount")
        .value(s.fromAmount)
        .key("toAmount")
        .value(s.toAmount)
        .key("fromUnit")
        .value(s.fromUnit)
        .key("toUnit")
        .value(s.toUnit)
        .key("ratioDescription")
        .value(s.ratioDescription)
        .key("reason")
        .value(s.reason)
        .key("ruleId")
        .value(s.ruleId)
        .endObject();
  }
  w.endArray().key("weeklySufficiency").beginArray();
  for (const SufficiencyRow& s : r.weeklySufficiency) {
    w.beginObject()
        .key("productId")
        .value(s.productId)
        .key("productName")
        .value(s.productName)
        .key("unit")
        .value(s.unit)
        .key("totalWeeklyDemand")
        .value(s.totalWeeklyDemand)
        .key("initialStock")
        .value(s.initialStock)
        .key("weeklyDeliveries")
        .value(s.weeklyDeliveries)
        .key("balance")
        .value(s.balance)
        .key("isPerishable")
        .value(s.isPerishable)
        .key("isFromWarehouseStock")
        .value(s.isFromWarehouseStock)
        .key("status")
        .value(s.status)
        .endObject();
  }
  // Closes the weeklySufficiency array and then the root object, which has to happen before the
  // text is taken.
  w.endArray().endObject();
  return w.take();
}

}  // namespace velort::mealplan
