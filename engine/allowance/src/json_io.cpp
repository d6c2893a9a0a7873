#include "velort/allowance/json_io.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ctime>
#include <limits>
#include <type_traits>

namespace velort::allowance {
namespace {

using ojson = nlohmann::ordered_json;

// A plain growable byte buffer. libc++ (as Emscripten ships it) keeps std::string's members out of line,
// so appending to a std::string one character at a time costs a call chain per byte in WebAssembly.
class Buffer {
 public:
  void reserve(std::size_t n) {
    if (n > cap_) grow(n - size_);
  }
  void push(char c) {
    if (size_ == cap_) grow(1);
    data_[size_++] = c;
  }
  void append(const char* p, std::size_t n) {
    if (size_ + n > cap_) grow(n);
    std::memcpy(data_.get() + size_, p, n);
    size_ += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  Buffer& operator+=(char c) {
    push(c);
    return *this;
  }
  Buffer& operator+=(std::string_view s) {
    append(s);
    return *this;
  }
  std::string str() const { return std::string(data_.get(), size_); }

 private:
  void grow(std::size_t extra) {
    std::size_t cap = cap_ ? cap_ * 2 : 4096;
    while (cap < size_ + extra) cap *= 2;
    std::unique_ptr<char[]> bigger(new char[cap]);  // left uninitialised: only [0, size_) is ever read
    if (size_) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    cap_ = cap;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

// Appends the decimal digits of v.
void appendInteger(Buffer& out, long long v) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool negative = v < 0;
  unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
}

// A text known to need no escaping (decree keys, ISO dates), as a value.
struct Plain {
  std::string_view s;
};

// A small streaming writer: the results are written straight into one string in the record order the
// callers expect, which is much cheaper than building a JSON tree first (the screen recomputes on every
// keystroke).
class Writer {
 public:
  explicit Writer(TextStyle style) : ascii_(style == TextStyle::Ascii) { out_.reserve(256 * 1024); }

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // A key that is a plain ASCII literal of this file: no escaping needed.
  void key(std::string_view k) {
    separator();
    out_ += '"';
    out_ += k;
    out_ += "\":";
    afterKey_ = true;
  }
  // A key that came from outside (an input field name).
  void keyEscaped(std::string_view k) {
    separator();
    string(k);
    out_ += ':';
    afterKey_ = true;
  }
  // A text known to need no escaping (decree keys, ISO dates).
  void plainValue(std::string_view s) {
    separator();
    out_ += '"';
    out_ += s;
    out_ += '"';
  }
  void plainField(std::string_view k, std::string_view s) {
    key(k);
    plainValue(s);
  }

  void value(std::string_view s) { separator(); string(s); }
  void value(const char* s) { value(std::string_view(s)); }
  void value(Plain p) { plainValue(p.s); }
  void value(bool b) { separator(); out_ += b ? "true" : "false"; }
  void value(int v) { separator(); appendInteger(out_, v); }
  void value(double v) { separator(); number(v); }
  void null() { separator(); out_ += "null"; }
  void raw(std::string_view json) { separator(); out_ += json; }
  // Fields written earlier by a writer of the same style ("a":1,"b":2), placed as if written here.
  void rawFields(std::string_view fields) {
    separator();
    out_ += fields;
  }
  TextStyle style() const { return ascii_ ? TextStyle::Ascii : TextStyle::Utf8; }

  template <typename T>
  void field(std::string_view k, const T& v) {
    key(k);
    value(v);
  }
  void nullField(std::string_view k) {
    key(k);
    null();
  }

  std::string take() { return out_.str(); }

 private:
  void open(char c) {
    separator();
    out_ += c;
    first_ = true;
  }
  void close(char c) {
    out_ += c;
    first_ = false;
  }
  void separator() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_) out_ += ',';
    first_ = false;
  }
  void string(std::string_view s) {
    out_ += '"';
    // Copy runs of characters that need no escape in one go.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80 && ascii_) {
        out_.append(s.data() + run, i - run);
        std::size_t next = i;
        escapeCodePoint(decodeUtf8(s, next));
        i = next - 1;
        run = next;
        continue;
      }
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.append(s.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default: {
          static constexpr char kHex[] = "0123456789abcdef";
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 15];
        }
      }
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
  }
  void number(double v) {
    if (!std::isfinite(v)) {
      out_ += "null";
      return;
    }
    if (v == 0) v = 0;  // no "-0"
    if (std::fabs(v) < 1e15 && v == std::floor(v)) {  // whole numbers, the common case: no Grisu needed
      appendInteger(out_, static_cast<long long>(v));
      return;
    }
    // Shortest text that reads back to the same double (nlohmann's Grisu2, the same on every platform,
    // so the native and the WebAssembly builds write identical JSON). Whole numbers without ".0".
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.remove_suffix(2);
    out_.append(text);
  }

  // \uXXXX for a character outside ASCII (a surrogate pair beyond the basic plane).
  void escapeCodePoint(std::uint32_t cp) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto unit = [&](std::uint32_t u) {
      const char text[6] = {'\\', 'u', kHex[(u >> 12) & 15], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
      out_.append(text, 6);
    };
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }

  // Decodes one UTF-8 sequence at s[i] (advancing i past it); U+FFFD for a malformed one.
  static std::uint32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::uint32_t cp = len == 4 ? (c & 0x07) : len == 3 ? (c & 0x0F) : len == 2 ? (c & 0x1F) : 0xFFFD;
    if (len == 1 || c >= 0xF8 || i + len > s.size()) {
      ++i;
      return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) {
        ++i;
        return 0xFFFD;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    i += len;
    return cp;
  }

  Buffer out_;
  bool ascii_ = false;
  bool first_ = true;
  bool afterKey_ = false;
};

[[noreturn]] void missing(const std::string& arg) {
  throw ArgumentError(arg, "Команда «calculate_results»: не передан обязательный аргумент «" + arg + "»");
}
[[noreturn]] void wrongType(const std::string& arg, const std::string& expected) {
  throw ArgumentError(arg, "Команда «calculate_results»: аргумент «" + arg + "» должен быть " + expected);
}

const ojson* member(const ojson& obj, const char* name) {
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

void checkPeriodCount(const ojson& periods) {
  if (periods.size() > kMaxPeriods)
    throw ArgumentError("periods", "Команда «calculate_results»: слишком много периодов службы (" + std::to_string(periods.size()) +
                                       ", допустимо не более " + std::to_string(kMaxPeriods) + ")");
}

std::optional<int> exactInt(const ojson& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    return std::nullopt;
  }
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
  }
  return std::nullopt;
}

void readItemMap(const ojson* map, std::array<double, kItemCount>& out, bool strict, const char* name) {
  if (!map || map->is_null()) {
    if (strict) missing(name);
    return;
  }
  if (!map->is_object()) {
    if (strict) wrongType(name, "объектом «код предмета → число»");
    return;
  }
  for (auto it = map->begin(); it != map->end(); ++it) {
    const Item* item = findItem(it.key());
    if (strict && !it.value().is_number()) wrongType(std::string(name) + "." + it.key(), "числом");
    if (!item) continue;  // unknown ids carry nothing
    out[item->index] = strict ? it.value().get<double>() : readLooseNumber(it.value());
  }
}

// Writes a record's fields either as "key":value pairs of an object or as the bare values of an array, so
// each record shape is described once for the full answers and the compact one. Forced inline, like the
// field lists below: the keys' lengths then stay compile-time constants, as in hand-written field calls.
struct Keyed {
  Writer& w;
  template <typename T>
  [[gnu::always_inline]] void operator()(std::string_view k, const T& v) const { w.field(k, v); }
};
struct Positional {
  Writer& w;
  template <typename T>
  [[gnu::always_inline]] void operator()(std::string_view, const T& v) const { w.value(v); }
};

// An array holding one record per element, an object (Keyed) or an array (Positional), filled by
// fields(element).
template <typename Out, typename Range, typename Fields>
void recordArray(Writer& w, const Range& range, Fields&& fields) {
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
void objectArray(Writer& w, const Range& range, Fields&& fields) {
  recordArray<Keyed>(w, range, fields);
}
template <typename Range, typename Fields>
void arrayArray(Writer& w, const Range& range, Fields&& fields) {
  recordArray<Positional>(w, range, fields);
}
template <typename Range>
void valueArray(Writer& w, const Range& range) {
  w.beginArray();
  for (const auto& v : range) w.value(v);
  w.endArray();
}

enum class ItemShape { ScreenWithCategory, Screen, Native };

// The screen leaves out the extra wear fields an item does not have and the zero norm prices; the native
// command writes every field, null where there is no value.
void writeItemFields(Writer& w, const Item& it, ItemShape shape) {
  const bool native = shape == ItemShape::Native;
  w.field("id", it.id);
  w.field("name", it.name);
  w.field("gender", std::string_view(&it.gender, 1));
  w.key("norms");
  w.beginArray();
  for (auto n : it.normList()) w.value(static_cast<int>(n));
  w.endArray();
  for (int f = 0; f < kWearFieldCount; ++f) {
    const int v = it.wear[f];
    const std::string_view name = wearFieldName(static_cast<WearField>(f));
    if (v > 0)
      w.field(name, v);
    else if (native || f <= kWear720 || v == kWearExplicitNone)
      w.nullField(name);
  }
  w.field("price", it.price);
  for (auto [name, price] : {std::pair{"price_norm1", it.priceNorm1}, std::pair{"price_norm21", it.priceNorm21}}) {
    if (price != 0)
      w.field(name, price);
    else if (native)
      w.nullField(name);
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
      Writer w(st);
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
      out[static_cast<std::size_t>(sh)] = fieldsPerItem([sh](Writer& w, const Item& item) { writeItemFields(w, item, sh); });
    return out;
  }();
  return cache[static_cast<std::size_t>(shape)][styleOffset(style) + it.index];
}

// "name":"..." of a catalogue item, as a field.
const std::string& cachedNameField(const Item& it, TextStyle style) {
  static const auto cache = fieldsPerItem([](Writer& w, const Item& item) { w.field("name", item.name); });
  return cache[styleOffset(style) + it.index];
}

bool sameAsCatalogue(const Item& it) { return it.wear == items()[it.index].wear; }

void writeItem(Writer& w, const Item& it, ItemShape shape) {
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
[[gnu::flatten]] void writeResultRecord(Writer& w, const ItemResult& r, const CalculationResult& res) {
  const Keyed out{w};
  writeItem(w, r.item, native ? ItemShape::Native : ItemShape::ScreenWithCategory);
  if constexpr (native) w.field("finalWearMonths", r.finalWearMonths);
  resultSums(out, r);
  w.key("periodDetails");
  objectArray(w, r.periodDetails, [&](const PeriodDetail& d) {
    detailFields(out, d, native ? nullptr : &res.normNameOf(d));
    if constexpr (native) {
      w.plainField("start", formatIso(d.start));
      w.plainField("end", formatIso(d.end));
    }
  });
  w.key("amortDetails");
  valueArray(w, r.amortDetails);
  w.field("issuedCount", r.issuedCount);
  w.key("deductionLines");
  objectArray(w, r.deductionLines, [&](const DeductionLine& l) {
    w.rawFields(cachedNameField(r.item, w.style()));
    w.field("qty", 1);
    deductionFields(out, l);
    if constexpr (native) w.field("dedQty", l.dedQty);
  });
}

[[noreturn]] void notAnObject() {
  throw ArgumentError("", "Команда «calculate_results»: аргументы должны передаваться одним объектом с именованными полями");
}

// The part both rule sets read alike: the date of today and the periods array, which must be there.
const ojson& readPeriodsArray(const ojson& args, const Date& today, CalculationInput& in) {
  if (!args.is_object()) notAnObject();
  in.today = today;
  const ojson* periods = member(args, "periods");
  if (!periods || periods->is_null()) missing("periods");
  if (!periods->is_array()) wrongType("periods", "массивом периодов");
  checkPeriodCount(*periods);
  in.periods.reserve(periods->size());
  return *periods;
}

// The officer's fields and the item maps: the screen takes what it can read, the native command insists
// on every field with its proper type.
void readOfficerFields(const ojson& args, CalculationInput& in, bool strict) {
  auto text = [&](const char* name) -> std::string {
    const ojson* v = member(args, name);
    if (strict && (!v || v->is_null())) missing(name);
    if (strict && !v->is_string()) wrongType(name, "строкой");
    return v && v->is_string() ? v->get<std::string>() : std::string();
  };
  in.gender = text("gender");
  in.climateZone = text("climateZone");
  in.dismissalGroup = text("dismissalGroup");
  if (const ojson* d = member(args, "dismissalDate"); d && !d->is_null()) {
    if (strict && !d->is_string()) wrongType("dismissalDate", "строкой или null");
    if (d->is_string()) in.dismissalDate = d->get<std::string>();
  }
  readItemMap(member(args, "itemTotals"), in.itemTotals, strict, "itemTotals");
  readItemMap(member(args, "customPrices"), in.customPrices, strict, "customPrices");
}

ojson parseArgs(std::string_view argsJson) {
  ojson args = ojson::parse(argsJson, nullptr, false);
  if (args.is_discarded()) throw ArgumentError("", "Команда «calculate_results»: аргументы не являются корректным JSON");
  return args;
}

}  // namespace

double readLooseNumber(const ojson& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    return std::isfinite(d) ? d : 0;
  }
  if (!v.is_string()) return 0;
  std::string s = v.get<std::string>();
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

CalculationInput readScreenInput(const ojson& args, const Date& today) {
  CalculationInput in;
  for (const ojson& p : readPeriodsArray(args, today, in)) {
    PeriodInput pi;
    if (p.is_object()) {
      if (auto s = member(p, "start"); s && s->is_string()) pi.start = s->get<std::string>();
      if (auto e = member(p, "end"); e && e->is_string()) pi.end = e->get<std::string>();
      if (auto n = member(p, "norm")) {
        const double v = readLooseNumber(*n);
        pi.norm = (v == std::floor(v) && std::fabs(v) < 1e6) ? static_cast<int>(v) : 0;
      }
      if (auto ww = member(p, "withWeapon"); ww && ww->is_boolean()) pi.withWeapon = ww->get<bool>();
    }
    in.periods.push_back(std::move(pi));
  }
  readOfficerFields(args, in, false);
  return in;
}

CalculationInput readNativeInput(const ojson& args, const Date& today) {
  CalculationInput in;
  const ojson& periods = readPeriodsArray(args, today, in);
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const ojson& p = periods[i];
    const std::string at = "periods[" + std::to_string(i) + "]";
    if (!p.is_object()) wrongType(at, "объектом периода");
    PeriodInput pi;
    for (const char* name : {"start", "end"}) {
      const ojson* v = member(p, name);
      if (!v || v->is_null()) missing(at + "." + name);
      if (!v->is_string()) wrongType(at + "." + name, "строкой (дата ГГГГ-ММ-ДД)");
      (std::string_view(name) == "start" ? pi.start : pi.end) = v->get<std::string>();
    }
    const ojson* norm = member(p, "norm");
    if (!norm || norm->is_null()) missing(at + ".norm");
    const auto n = exactInt(*norm);
    if (!n) wrongType(at + ".norm", "целым числом");
    pi.norm = *n;
    if (const ojson* ww = member(p, "withWeapon"); ww && !ww->is_null()) {
      if (!ww->is_boolean()) wrongType(at + ".withWeapon", "логическим значением (true или false)");
      pi.withWeapon = ww->get<bool>();
    }
    in.periods.push_back(std::move(pi));
  }
  readOfficerFields(args, in, true);
  return in;
}

std::string writeScreenResult(const CalculationResult& res, const ojson& args, TextStyle style) {
  Writer w(style);
  auto item = [&](const Item* it) { writeItem(w, *it, ItemShape::ScreenWithCategory); };
  w.beginObject();
  w.key("activeItemsList");
  objectArray(w, res.activeItems, item);

  w.key("groupedItems");
  w.beginObject();
  for (const std::string* c : categoriesInOrder(res)) {
    w.keyEscaped(*c);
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

  w.key("results");
  objectArray(w, res.results, [&](const ItemResult& r) { writeResultRecord<false>(w, r, res); });
  totalFields(Keyed{w}, res, false);

  // Processed periods keep the fields of their input period, with the piece's own values in place.
  w.key("processedPeriods");
  const ojson* periods = args.is_object() ? member(args, "periods") : nullptr;
  objectArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    bool wrote[5] = {};
    auto writeOwn = [&](int i) {
      processedOwnField(Keyed{w}, p, i);
      wrote[i] = true;
    };
    if (periods && periods->is_array() && p.pIndex >= 1 && static_cast<std::size_t>(p.pIndex) <= periods->size()) {
      const ojson& src = (*periods)[p.pIndex - 1];
      for (auto it = src.begin(); it != src.end(); ++it) {
        const auto own = std::find(std::begin(kProcessedOwn), std::end(kProcessedOwn), it.key());
        if (own != std::end(kProcessedOwn)) {
          writeOwn(static_cast<int>(own - std::begin(kProcessedOwn)));
        } else {
          w.keyEscaped(it.key());
          w.raw(it.value().dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
        }
      }
    }
    for (int i = 0; i < 5; ++i)
      if (!wrote[i]) writeOwn(i);
  });
  w.endObject();
  return w.take();
}

std::string writeScreenWire(const CalculationResult& res, TextStyle style) {
  Writer w(style);
  auto index = [](const Item* it) { return static_cast<int>(it->index); };
  w.beginObject();
  w.key("a");
  w.beginArray();
  for (const Item* it : res.activeItems) w.value(index(it));
  w.endArray();

  w.key("g");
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
  Writer body(style);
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

  w.key("n");
  w.beginArray();
  for (const std::string* n : names) w.value(*n);
  w.endArray();
  w.key("r");
  w.raw(body.take());
  w.key("t");
  w.beginArray();
  totalFields(Positional{w}, res, false);
  w.endArray();
  w.key("p");
  arrayArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    for (int i = 0; i < 5; ++i) processedOwnField(Positional{w}, p, i);
  });
  w.endObject();
  return w.take();
}

std::string calculateScreenWire(std::string_view argsJson, const Date& today) {
  return writeScreenWire(calculate(readScreenInput(parseArgs(argsJson), today), Rules::Screen), TextStyle::Ascii);
}

std::string writeNativeResult(const CalculationResult& res, TextStyle style) {
  Writer w(style);
  w.beginObject();
  totalFields(Keyed{w}, res, true);
  w.key("activeItemsList");
  objectArray(w, res.activeItems, [&](const Item* it) { writeItem(w, *it, ItemShape::Native); });
  w.key("results");
  objectArray(w, res.results, [&](const ItemResult& r) { writeResultRecord<true>(w, r, res); });
  w.key("processedPeriods");
  objectArray(w, res.processedPeriods, [&](const ProcessedPeriod& p) {
    w.plainField("start", formatIso(p.start));
    w.plainField("end", formatIso(p.end));
    w.field("norm", p.norm);
    w.field("withWeapon", p.withWeapon);
    w.plainField("p_type", decreeKey(p.type));
    w.field("p_index", p.pIndex);
    w.field("is_tail", p.isTail);
  });
  w.endObject();
  return w.take();
}

std::string calculateJson(std::string_view argsJson, Rules rules, const Date& today, TextStyle style) {
  const ojson args = parseArgs(argsJson);
  if (rules == Rules::Native) return writeNativeResult(calculate(readNativeInput(args, today), rules), style);
  return writeScreenResult(calculate(readScreenInput(args, today), rules), args, style);
}

std::string catalogueJson(TextStyle style) {
  Writer w(style);
  w.beginObject();
  w.key("items");
  objectArray(w, items(), [&](const Item& it) { writeItem(w, it, ItemShape::Screen); });
  for (auto [key, list] : {std::pair{"normsM", normsM()}, std::pair{"normsF", normsF()}}) {
    w.key(key);
    objectArray(w, list, [&](const NormEntry& n) {
      w.field("id", n.id);
      w.field("name", n.name);
    });
  }
  w.key("itemCategories");
  w.beginArray();
  for (const Item& it : items()) w.value(itemCategory(it));
  w.endArray();
  w.plainField("splitDate", formatIso(kSplitDate));
  w.plainField("splitDate720", formatIso(kSplitDate720));
  w.field("maxIssuedCount", kMaxIssuedCount);
  w.endObject();
  return w.take();
}

}  // namespace velort::allowance
