#include "velort/allowance/json_io.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <type_traits>

namespace velort::allowance {
namespace {

using engine::JsonDoc;
using engine::JsonWriter;
using engine::Plain;

[[noreturn]] void missing(const std::string& arg) {
  throw JsonError(arg, "Команда «calculate_results»: не передан обязательный аргумент «" + arg + "»");
}
[[noreturn]] void wrongType(const std::string& arg, const std::string& expected) {
  throw JsonError(arg, "Команда «calculate_results»: аргумент «" + arg + "» должен быть " + expected);
}

// Absent or null: an argument that is not given.
bool absent(JsonRef v) { return !v.exists() || v.isNull(); }

void checkPeriodCount(JsonRef periods) {
  if (periods.size() > kMaxPeriods)
    throw JsonError("periods", "Команда «calculate_results»: слишком много периодов службы (" +
                                   std::to_string(periods.size()) + ", допустимо не более " +
                                   std::to_string(kMaxPeriods) + ")");
}

// A number written as an integer (no fraction, no exponent) that an int holds.
std::optional<int> exactInt(JsonRef v) {
  if (!v.isInteger()) return std::nullopt;
  const double n = v.number();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

void readItemMap(JsonRef map, std::array<double, kItemCount>& out, bool strict, const char* name) {
  if (absent(map)) {
    if (strict) missing(name);
    return;
  }
  if (!map.isObject()) {
    if (strict) wrongType(name, "объектом «код предмета → число»");
    return;
  }
  map.forEachMember([&](std::string_view key, JsonRef value) {
    const Item* item = findItem(key);
    if (strict && !value.isNumber()) wrongType(std::string(name) + "." + std::string(key), "числом");
    if (!item) return;  // unknown ids carry nothing
    out[item->index] = strict ? value.number() : readLooseNumber(value);
  });
}

// Writes a record's fields either as "key":value pairs of an object or as the bare values of an array, so
// each record shape is described once for the full answers and the compact one. Forced inline, like the
// field lists below: the keys' lengths then stay compile-time constants, as in hand-written field calls.
struct Keyed {
  JsonWriter& w;
  template <typename T>
  [[gnu::always_inline]] void operator()(std::string_view k, const T& v) const {
    w.field(k, v);
  }
};
struct Positional {
  JsonWriter& w;
  template <typename T>
  [[gnu::always_inline]] void operator()(std::string_view, const T& v) const {
    w.value(v);
  }
};

// An array holding one record per element, an object (Keyed) or an array (Positional), filled by
// fields(element).
template <typename Out, typename Range, typename Fields>
void recordArray(JsonWriter& w, const Range& range, Fields&& fields) {
  constexpr bool objects = std::is_same_v<Out, Keyed>;
  w.beginArray();
  for (const auto& e : range) {
    objects ? w.beginObject() : w.beginArray();
    fields(e);
    objects ? w.endObject() : w.endArray();
  }
  w.endArray();
}
template <typename Range, typename Fields>
void objectArray(JsonWriter& w, const Range& range, Fields&& fields) {
  recordArray<Keyed>(w, range, fields);
}
template <typename Range, typename Fields>
void arrayArray(JsonWriter& w, const Range& range, Fields&& fields) {
  recordArray<Positional>(w, range, fields);
}
template <typename Range>
void valueArray(JsonWriter& w, const Range& range) {
  w.beginArray();
  for (const auto& v : range) w.value(v);
  w.endArray();
}

enum class ItemShape { ScreenWithCategory, Screen, Native };

// The screen leaves out the extra wear fields an item does not have and the zero norm prices; the native
// command writes every field, null where there is no value.
void writeItemFields(JsonWriter& w, const Item& it, ItemShape shape) {
  const bool native = shape == ItemShape::Native;
  w.field("id", it.id);
  w.field("name", it.name);
  w.field("gender", std::string_view(&it.gender, 1));
  w.plainKey("norms");
  w.beginArray();
  for (auto n : it.normList()) w.value(static_cast<int>(n));
  w.endArray();
  for (int f = 0; f < kWearFieldCount; ++f) {
    const int v = it.wear[f];
    const std::string_view name = wearFieldName(static_cast<WearField>(f));
    if (v > 0)
      w.field(name, v);
    else if (native || f <= kWear720 || v == kWearExplicitNone)
      w.plainKey(name).null();
  }
  w.field("price", it.price);
  for (auto [name, price] : {std::pair{"price_norm1", it.priceNorm1}, std::pair{"price_norm21", it.priceNorm21}}) {
    if (price != 0)
      w.field(name, price);
    else if (native)
      w.plainKey(name).null();
  }
  if (native)
    w.field("no_compensation", it.noCompensation);
  else if (it.noCompensation)
    w.field("noCompensation", true);
  if (shape == ItemShape::ScreenWithCategory) w.field("category", itemCategory(it));
}

// The text of the fields write(w) puts in an object, without the braces, in both text styles and for
// every catalogue item: [style][item].
template <typename Write>
std::vector<std::string> fieldsPerItem(Write&& write) {
  std::vector<std::string> out;
  for (TextStyle st : {TextStyle::Utf8, TextStyle::Ascii}) {
    for (const Item& item : items()) {
      JsonWriter w(st);
      w.beginObject();
      write(w, item);
      w.endObject();
      std::string text = w.take();
      out.push_back(text.substr(1, text.size() - 2));
    }
  }
  return out;
}

std::size_t styleOffset(TextStyle style) { return style == TextStyle::Ascii ? kItemCount : 0; }

// The catalogue part of item records never changes unless a climate zone changed an item's wear, so the
// fields of every catalogue item are written once per shape and text style and reused.
const std::string& cachedItemFields(const Item& it, ItemShape shape, TextStyle style) {
  static const auto cache = [] {
    std::array<std::vector<std::string>, 3> out;
    for (ItemShape sh : {ItemShape::ScreenWithCategory, ItemShape::Screen, ItemShape::Native})
      out[static_cast<std::size_t>(sh)] =
          fieldsPerItem([sh](JsonWriter& w, const Item& item) { writeItemFields(w, item, sh); });
    return out;
  }();
  return cache[static_cast<std::size_t>(shape)][styleOffset(style) + it.index];
}

// "name":"..." of a catalogue item, as a field.
const std::string& cachedNameField(const Item& it, TextStyle style) {
  static const auto cache = fieldsPerItem([](JsonWriter& w, const Item& item) { w.field("name", item.name); });
  return cache[styleOffset(style) + it.index];
}

bool sameAsCatalogue(const Item& it) { return it.wear == items()[it.index].wear; }

void writeItem(JsonWriter& w, const Item& it, ItemShape shape) {
  if (sameAsCatalogue(it))
    w.rawFields(cachedItemFields(it, shape, w.style()));
  else
    writeItemFields(w, it, shape);
}

// Categories in order of their first appearance in the active list.
std::vector<const std::string*> categoriesInOrder(const CalculationResult& res) {
  std::vector<const std::string*> categories;
  for (const Item* it : res.activeItems) {
    const std::string& c = itemCategory(*it);
    if (std::none_of(categories.begin(), categories.end(), [&](const std::string* s) { return *s == c; }))
      categories.push_back(&c);
  }
  return categories;
}

// The sums of an item's result, in the order every answer lists them.
template <typename Out>
[[gnu::always_inline]] inline void resultSums(const Out& out, const ItemResult& r) {
  out("earnedQty", r.earnedQty);
  out("earnedMoney", r.earnedMoney);
  out("issuedMoney", r.issuedMoney);
  out("amortMoney", r.amortMoney);
  out("comp", r.comp);
  out("ded", r.ded);
  out("balance", r.balance);
}

// A period detail up to its tail flag; normName is written only where given (the screen's text, the compact
// answer's position in its name list).
template <typename Out, typename Name>
[[gnu::always_inline]] inline void detailFields(const Out& out, const PeriodDetail& d, const Name* normName) {
  out("type", Plain{decreeKey(d.type)});
  out("norm", d.norm);
  if (normName) out("normName", *normName);
  out("months", d.months);
  out("wearMonths", d.wearMonths);
  out("qty", d.qty);
  out("money", d.money);
  out("pIndex", d.pIndex);
  out("isTail", d.isTail);
}

template <typename Out>
[[gnu::always_inline]] inline void deductionFields(const Out& out, const DeductionLine& l) {
  out("wearMonths", l.wearMonths);
  out("issueDateStr", Plain{formatIso(l.issueDate)});
  out("monthsLeft", l.monthsLeft);
  out("price", l.price);
  out("pricePerMonth", l.pricePerMonth);
  out("residualValue", l.residualValue);
}

template <typename Out>
[[gnu::always_inline]] inline void totalFields(const Out& out, const CalculationResult& res, bool native) {
  out(native ? "total_comp" : "totalComp", res.totalComp);
  out(native ? "total_ded" : "totalDed", res.totalDed);
  out(native ? "final_balance" : "finalBalance", res.finalBalance);
  out(native ? "is_positive" : "isPositive", res.isPositive);
}

// The screen's own fields of a processed period, by position in kProcessedOwn.
constexpr std::string_view kProcessedOwn[5] = {"type", "start", "end", "pIndex", "isTail"};
template <typename Out>
[[gnu::always_inline]] inline void processedOwnField(const Out& out, const ProcessedPeriod& p, int i) {
  switch (i) {
    case 0: out(kProcessedOwn[0], Plain{decreeKey(p.type)}); break;
    case 1: out(kProcessedOwn[1], Plain{formatIso(p.start)}); break;
    case 2: out(kProcessedOwn[2], Plain{formatIso(p.end)}); break;
    case 3: out(kProcessedOwn[3], p.pIndex); break;
    case 4: out(kProcessedOwn[4], p.isTail); break;
  }
}

// The record of one item's result in the full answers, by rule set (the native one adds the final wear,
// the pieces' dates and the deducted quantities; the screen one the norm names).
// Flattened: the bulk of a full answer is written here, and with every writer call inlined the literal
// keys become fixed-size copies (measured about a quarter fewer instructions per answer).
template <bool native>
[[gnu::flatten]] void writeResultRecord(JsonWriter& w, const ItemResult& r, const CalculationResult& res) {
  const Keyed out{w};
  writeItem(w, r.item, native ? ItemShape::Native : ItemShape::ScreenWithCategory);
  if constexpr (native) w.field("finalWearMonths", r.finalWearMonths);
  resultSums(out, r);
  w.plainKey("periodDetails");
  objectArray(w, r.periodDetails, [&](const PeriodDetail& d) {
    detailFields(out, d, native ? nullptr : &res.normNameOf(d));
    if constexpr (native) {
      w.field("start", Plain{formatIso(d.start)});
      w.field("end", Plain{formatIso(d.end)});
    }
  });
  w.plainKey("amortDetails");
  valueArray(w, r.amortDetails);
  w.field("issuedCount", r.issuedCount);
  w.plainKey("deductionLines");
  objectArray(w, r.deductionLines, [&](const DeductionLine& l) {
    w.rawFields(cachedNameField(r.item, w.style()));
    w.field("qty", 1);
    deductionFields(out, l);
    if constexpr (native) w.field("dedQty", l.dedQty);
  });
}

[[noreturn]] void notAnObject() {
  throw JsonError("",
                  "Команда «calculate_results»: аргументы должны передаваться одним объектом с именованными полями");
}

// The part both rule sets read alike: the date of today and the periods array, which must be there.
JsonRef readPeriodsArray(JsonRef args, const Date& today, CalculationInput& in) {
  if (!args.isObject()) notAnObject();
  in.today = today;
  const JsonRef periods = args["periods"];
  if (absent(periods)) missing("periods");
  if (!periods.isArray()) wrongType("periods", "массивом периодов");
  checkPeriodCount(periods);
  in.periods.reserve(periods.size());
  return periods;
}

// The officer's fields and the item maps: the screen takes what it can read, the native command insists
// on every field with its proper type.
void readOfficerFields(JsonRef args, CalculationInput& in, bool strict) {
  auto text = [&](const char* name) -> std::string {
    const JsonRef v = args[name];
    if (strict && absent(v)) missing(name);
    if (strict && !v.isString()) wrongType(name, "строкой");
    return v.isString() ? std::string(v.text()) : std::string();
  };
  in.gender = text("gender");
  in.climateZone = text("climateZone");
  in.dismissalGroup = text("dismissalGroup");
  if (const JsonRef d = args["dismissalDate"]; !absent(d)) {
    if (strict && !d.isString()) wrongType("dismissalDate", "строкой или null");
    if (d.isString()) in.dismissalDate = d.text();
  }
  readItemMap(args["itemTotals"], in.itemTotals, strict, "itemTotals");
  readItemMap(args["customPrices"], in.customPrices, strict, "customPrices");
}

}  // namespace

double readLooseNumber(JsonRef v) {
  if (v.isNumber()) {
    const double d = v.number();
    return std::isfinite(d) ? d : 0;
  }
  if (!v.isString()) return 0;
  std::string s(v.text());
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.erase(s.begin());
  while (!s.empty() && blank(s.back())) s.pop_back();
  if (s.empty() || s.size() > 64) return 0;
  for (char& c : s)
    if (c == ',') c = '.';
  for (char c : s)  // plain decimal notation only: no hex, no "inf"/"nan"
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return 0;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return 0;
  return d;
}

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

CalculationInput readScreenInput(JsonRef args, const Date& today) {
  CalculationInput in;
  readPeriodsArray(args, today, in).forEachElement([&](JsonRef p) {
    PeriodInput pi;
    if (p.isObject()) {
      if (const JsonRef s = p["start"]; s.isString()) pi.start = s.text();
      if (const JsonRef e = p["end"]; e.isString()) pi.end = e.text();
      if (const JsonRef n = p["norm"]; n.exists()) {
        const double v = readLooseNumber(n);
        pi.norm = (v == std::floor(v) && std::fabs(v) < 1e6) ? static_cast<int>(v) : 0;
      }
      if (const JsonRef ww = p["withWeapon"]; ww.isBool()) pi.withWeapon = ww.boolean();
    }
    in.periods.push_back(std::move(pi));
  });
  readOfficerFields(args, in, false);
  return in;
}

CalculationInput readNativeInput(JsonRef args, const Date& today) {
  CalculationInput in;
  std::size_t i = 0;
  readPeriodsArray(args, today, in).forEachElement([&](JsonRef p) {
    const std::string at = "periods[" + std::to_string(i++) + "]";
    if (!p.isObject()) wrongType(at, "объектом периода");
    PeriodInput pi;
    for (const char* name : {"start", "end"}) {
      const JsonRef v = p[name];
      if (absent(v)) missing(at + "." + name);
      if (!v.isString()) wrongType(at + "." + name, "строкой (дата ГГГГ-ММ-ДД)");
      (std::string_view(name) == "start" ? pi.start : pi.end) = v.text();
    }
    const JsonRef norm = p["norm"];
    if (absent(norm)) missing(at + ".norm");
    const auto n = exactInt(norm);
    if (!n) wrongType(at + ".norm", "целым числом");
    pi.norm = *n;
    if (const JsonRef ww = p["withWeapon"]; !absent(ww)) {
      if (!ww.isBool()) wrongType(at + ".withWeapon", "логическим значением (true или false)");
      pi.withWeapon = ww.boolean();
    }
    in.periods.push_back(std::move(pi));
  });
  readOfficerFields(args, in, true);
  return in;
}

std::string writeScreenResult(const CalculationResult& res, JsonRef args, TextStyle style) {
  JsonWriter w(style);
  w.reserve(256 * 1024);
  auto item = [&](const Item* it) { writeItem(w, *it, ItemShape::ScreenWithCategory); };
  w.beginObject();
  w.plainKey("activeItemsList");
  objectArray(w, res.activeItems, item);

  w.plainKey("groupedItems");
  w.beginObject();
  for (const std::string* c : categoriesInOrder(res)) {
    w.key(*c);
    w.beginArray();
    for (const Item* it : res.activeItems) {
      if (itemCategory(*it) != *c) continue;
      w.beginObject();
      item(it);
      w.endObject();
    }
    w.endArray();
  }
  w.endObject();

  w.plainKey("results");
  objectArray(w, res.results, [&](const ItemResult& r) { writeResultRecord<false>(w, r, res); });
  totalFields(Keyed{w}, res, false);

  // Processed periods keep the fields of their input period, with the piece's own values in place.
  w.plainKey("processedPeriods");
  const JsonRef periods = args["periods"];
  objectArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    bool wrote[5] = {};
    auto writeOwn = [&](int i) {
      processedOwnField(Keyed{w}, p, i);
      wrote[i] = true;
    };
    if (p.pIndex >= 1) {
      periods.at(static_cast<std::size_t>(p.pIndex - 1)).forEachMember([&](std::string_view key, JsonRef value) {
        const auto own = std::find(std::begin(kProcessedOwn), std::end(kProcessedOwn), key);
        if (own != std::end(kProcessedOwn)) {
          writeOwn(static_cast<int>(own - std::begin(kProcessedOwn)));
        } else {
          w.key(key).value(value);
        }
      });
    }
    for (int i = 0; i < 5; ++i)
      if (!wrote[i]) writeOwn(i);
  });
  w.endObject();
  return w.take();
}

std::string writeScreenWire(const CalculationResult& res, TextStyle style) {
  JsonWriter w(style);
  w.reserve(256 * 1024);
  auto index = [](const Item* it) { return static_cast<int>(it->index); };
  w.beginObject();
  w.plainKey("a");
  w.beginArray();
  for (const Item* it : res.activeItems) w.value(index(it));
  w.endArray();

  w.plainKey("g");
  arrayArray(w, categoriesInOrder(res), [&](const std::string* c) {
    w.value(*c);
    w.beginArray();
    for (const Item* it : res.activeItems)
      if (itemCategory(*it) == *c) w.value(index(it));
    w.endArray();
  });

  // Distinct short norm names, referred to by position from the details.
  std::vector<const std::string*> names;
  auto nameIndex = [&](const std::string& n) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (*names[i] == n) return static_cast<int>(i);
    names.push_back(&n);
    return static_cast<int>(names.size() - 1);
  };
  JsonWriter body(style);
  body.reserve(256 * 1024);
  const Positional out{body};
  arrayArray(body, res.results, [&](const ItemResult& r) {
    body.value(static_cast<int>(r.item.index));
    if (sameAsCatalogue(r.item)) {
      body.null();
    } else {
      body.beginObject();
      writeItemFields(body, r.item, ItemShape::ScreenWithCategory);
      body.endObject();
    }
    resultSums(out, r);
    body.value(r.issuedCount);
    arrayArray(body, r.periodDetails, [&](const PeriodDetail& d) {
      const int name = nameIndex(res.normNameOf(d));
      detailFields(out, d, &name);
    });
    arrayArray(body, r.deductionLines, [&](const DeductionLine& l) { deductionFields(out, l); });
    valueArray(body, r.amortDetails);
  });

  w.plainKey("n");
  w.beginArray();
  for (const std::string* n : names) w.value(*n);
  w.endArray();
  w.plainKey("r");
  w.raw(body.take());
  w.plainKey("t");
  w.beginArray();
  totalFields(Positional{w}, res, false);
  w.endArray();
  w.plainKey("p");
  arrayArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    for (int i = 0; i < 5; ++i) processedOwnField(Positional{w}, p, i);
  });
  w.endObject();
  return w.take();
}

std::string calculateScreenWire(std::string_view argsJson, const Date& today) {
  const JsonDoc doc(argsJson);
  return writeScreenWire(calculate(readScreenInput(doc.root(), today), Rules::Screen), TextStyle::Ascii);
}

std::string writeNativeResult(const CalculationResult& res, TextStyle style) {
  JsonWriter w(style);
  w.reserve(256 * 1024);
  w.beginObject();
  totalFields(Keyed{w}, res, true);
  w.plainKey("activeItemsList");
  objectArray(w, res.activeItems, [&](const Item* it) { writeItem(w, *it, ItemShape::Native); });
  w.plainKey("results");
  objectArray(w, res.results, [&](const ItemResult& r) { writeResultRecord<true>(w, r, res); });
  w.plainKey("processedPeriods");
  objectArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    w.field("start", Plain{formatIso(p.start)});
    w.field("end", Plain{formatIso(p.end)});
    w.field("norm", p.norm);
    w.field("withWeapon", p.withWeapon);
    w.field("p_type", Plain{decreeKey(p.type)});
    w.field("p_index", p.pIndex);
    w.field("is_tail", p.isTail);
  });
  w.endObject();
  return w.take();
}

std::string calculateJson(std::string_view argsJson, Rules rules, const Date& today, TextStyle style) {
  const JsonDoc doc(argsJson);
  const JsonRef args = doc.root();
  if (rules == Rules::Native) return writeNativeResult(calculate(readNativeInput(args, today), rules), style);
  return writeScreenResult(calculate(readScreenInput(args, today), rules), args, style);
}

std::string catalogueJson(TextStyle style) {
  JsonWriter w(style);
  w.reserve(256 * 1024);
  w.beginObject();
  w.plainKey("items");
  objectArray(w, items(), [&](const Item& it) { writeItem(w, it, ItemShape::Screen); });
  for (auto [key, list] : {std::pair{"normsM", normsM()}, std::pair{"normsF", normsF()}}) {
    w.plainKey(key);
    objectArray(w, list, [&](const NormEntry& n) {
      w.field("id", n.id);
      w.field("name", n.name);
    });
  }
  w.plainKey("itemCategories");
  w.beginArray();
  for (const Item& it : items()) w.value(itemCategory(it));
  w.endArray();
  w.field("splitDate", Plain{formatIso(kSplitDate)});
  w.field("splitDate720", Plain{formatIso(kSplitDate720)});
  w.field("maxIssuedCount", kMaxIssuedCount);
  w.endObject();
  return w.take();
}

}  // namespace velort::allowance
