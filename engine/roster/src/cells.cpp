/*
 * Turns the text of a schedule cell into a kind, a code, hours and a work object, and decides what
 * a newly typed text does to a cell. parseCell splits the upper-cased text at the first "=": the
 * left part sets the kind, the right part is read as hours by parseHandHours or, failing that, as
 * an object by normalizeWorkplace. typeIntoCell checks the typed text and parses the current one
 * to carry its object over. The workplace and position functions search free text for word roots,
 * and the first root found decides. No state is kept between calls.
 */
#include "velort/roster/cells.hpp"

#include <array>
#include <cstdlib>

#include "velort/roster/text.hpp"

namespace velort::roster {

const char* cellKindName(CellKind kind) {
  switch (kind) {
    case CellKind::Empty: return "empty";
    case CellKind::DayOff: return "dayOff";
    case CellKind::Sick: return "sick";
    case CellKind::Leave: return "leave";
    case CellKind::Visit: return "visit";
    case CellKind::Transfer: return "transfer";
    case CellKind::Dismissal: return "dismissal";
    case CellKind::Shift: return "shift";
    case CellKind::Hours: return "hours";
  }
  // Reached only by a value outside the enumerators; with no default label above, a compiler can
  // warn when a new kind is left out of the switch.
  return "empty";
}

const char* typedActionName(TypedCell::Action action) {
  switch (action) {
    case TypedCell::Action::Store: return "store";
    case TypedCell::Action::Clear: return "clear";
    case TypedCell::Action::Reject: return "reject";
    case TypedCell::Action::Transfer: return "transfer";
    case TypedCell::Action::Dismiss: return "dismiss";
  }
  return "reject";
}

namespace {

// digits ([.,] digits)?  — returns the value, or nothing.
std::optional<double> parseFigure(std::string_view s) {
  // An empty part is no figure, so "8/" and "/2" are refused as a whole by parseHandHours. A
  // separator needs a character on both sides and may occur once: "8,5" gives 8.5, while "8,",
  // ",5" and "1.2.3" give nothing.
  if (s.empty()) return std::nullopt;
  std::string normal;
  bool point = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      normal += c;
    } else if ((c == '.' || c == ',') && !point && i > 0 && i + 1 < s.size()) {
      point = true;
      normal += '.';
    } else {
      return std::nullopt;
    }
  }
  // The limit counts the decimal point too.
  if (normal.size() > 12) return std::nullopt;
  return std::strtod(normal.c_str(), nullptr);
}

constexpr std::array<std::string_view, 8> kObjectKeys{"КОТЕЛ",  "ПИЩЕ", "ХЛЕБ",   "ПЕКАР",
                                                      "ПОДСОБ", "БПК",  "БЕСКОН", "ПРАЧ"};

bool namesObject(std::string_view upper) {
  for (auto key : kObjectKeys)
    if (contains(upper, key)) return true;
  return false;
}

bool isLatinOrCyrillicLetter(char32_t c) {
  // Ё and ё lie outside the contiguous А-я block of Unicode and need their own tests.
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё';
}

}  // namespace

std::optional<HandHours> parseHandHours(std::string_view text) {
  std::string s;
  // Blanks go wherever they stand, so "8 / 2" reads like "8/2".
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  const auto slash = s.find('/');
  if (slash == std::string::npos) {
    const auto h = parseFigure(s);
    if (!h) return std::nullopt;
    return HandHours{*h, 0};
  }
  const auto h = parseFigure(std::string_view(s).substr(0, slash));
  // Everything after the first slash must be one figure, so "8/2/1" fails here on "2/1". If either
  // half fails, neither is used.
  const auto n = parseFigure(std::string_view(s).substr(slash + 1));
  if (!h || !n) return std::nullopt;
  return HandHours{*h, *n};
}

ParsedCell parseCell(std::string_view raw) {
  ParsedCell cell;
  cell.text = toUpper(trim(raw));
  if (cell.text.empty()) return cell;
  const auto eq = cell.text.find('=');
  if (eq == std::string::npos) {
    cell.code = cell.text;
  } else {
    cell.code = std::string(trim(std::string_view(cell.text).substr(0, eq)));
    cell.suffix = std::string(trim(std::string_view(cell.text).substr(eq + 1)));
    // The manual flag separates hours written after "=" from a bare code that happens to look like
    // hours. A suffix that is neither hours nor a known object stays in cell.suffix alone, with
    // hours and object unset.
    if (auto h = parseHandHours(cell.suffix)) {
      cell.hours = h;
      cell.manual = true;
    } else if (namesObject(cell.suffix)) {
      cell.object = normalizeWorkplace(cell.suffix);
    }
  }
  // The five fixed codes are tested before the manual flag, so "Б=8" stays Sick and keeps its 8
  // hours. For other codes the flag matters: "В=8" and "=8" become Hours, "1=8" a Shift with
  // entered hours, and a plain "В" or "-" a DayOff.
  const std::string& c = cell.code;
  if (c == "Б")
    cell.kind = CellKind::Sick;
  else if (c == "О")
    cell.kind = CellKind::Leave;
  else if (c == "КДС")
    cell.kind = CellKind::Visit;
  else if (c == "П")
    cell.kind = CellKind::Transfer;
  else if (c == "У")
    cell.kind = CellKind::Dismissal;
  else if (cell.manual)
    cell.kind = c.empty() || c == "В" || c == "-" ? CellKind::Hours : CellKind::Shift;
  else if (c.empty() || c == "В" || c == "-")
    cell.kind = CellKind::DayOff;
  else
    cell.kind = CellKind::Shift;
  // A bare code that reads as hours ("8", "2/1", "8,5") gives those hours when no rule has that code; whether
  // one has is for the caller, who knows the rules.
  if (cell.kind == CellKind::Shift && !cell.hours && eq == std::string::npos) cell.hours = parseHandHours(c);
  return cell;
}

bool isAllowedCellText(std::string_view text) {
  // Stays true for an empty text, which typeIntoCell treats as clearing. A malformed byte arrives
  // as U+FFFD and is refused.
  bool ok = true;
  forEachCodePoint(text, [&](char32_t c) {
    ok = isLatinOrCyrillicLetter(c) || (c >= U'0' && c <= U'9') || c == U' ' || c == U'=' || c == U'/' || c == U'.' ||
         c == U',' || c == U'\\' || c == U'-';
    return ok;
  });
  return ok;
}

TypedCell typeIntoCell(std::string_view current, std::string_view typed) {
  using A = TypedCell::Action;
  // Upper-cased but not trimmed: the length check below counts the outer blanks as well, and a
  // text with "=" is stored with them.
  std::string value = toUpper(typed);
  const std::string_view bare = trim(value);
  // Both marks ask for an action instead of being stored, so they are caught before any other
  // check.
  if (bare == "П") return {A::Transfer, {}};
  if (bare == "У") return {A::Dismiss, {}};
  std::size_t length = 0;
  // Counts code points, not bytes: a Cyrillic letter takes two bytes in UTF-8 and would otherwise
  // use up the limit twice as fast.
  forEachCodePoint(value, [&](char32_t) {
    ++length;
    return true;
  });
  if (length > kMaxCellLength || !isAllowedCellText(value)) return {A::Reject, {}};
  if (bare.empty()) return {A::Clear, {}};
  // A text without "=" is kept trimmed, so the buffered value is the one that will be stored and the save's
  // "still the saved value?" comparison holds; an object or hours part keeps its spacing.
  if (value.find('=') != std::string::npos) return {A::Store, value};
  const ParsedCell shown = parseCell(current);
  // Typing "2" over "1 = КОТЕЛ" stores "2 = КОТЕЛ". Hours are not carried over: "2" typed over
  // "1=8" stores just "2".
  if (shown.object) return {A::Store, std::string(bare) + " = " + shown.suffix};
  return {A::Store, std::string(bare)};
}

// Blank text counts as the kitchen here, whereas workplaceGroup puts it under "ПРОЧИЕ". Text
// without a known root comes back trimmed and upper-cased.
std::string normalizeWorkplace(std::string_view text) {
  const std::string t = toUpper(trim(text));
  if (contains(t, "ХЛЕБ") || contains(t, "ПЕКАР")) return "ХЛЕБОПЕКАРНЯ";
  if (contains(t, "ПИЩЕ")) return "ПИЩЕБЛОК";
  if (contains(t, "КОТЕЛ")) return "КОТЕЛЬНАЯ";
  if (contains(t, "ПОДСОБ")) return "ПОДСОБНЫЙ РАБОЧИЙ";
  if (contains(t, "БПК")) return "БПК";
  if (contains(t, "БЕСКОН")) return "БЕСКОНВОЙНИК";
  return t.empty() ? "ПИЩЕБЛОК" : t;
}

std::string normalizePosition(std::string_view text) {
  const std::string t = toUpper(text);
  if (contains(t, "ПЕКАР")) return "Пекарь";
  if (contains(t, "ПОВАР")) return "Повар";
  // Must come before the "МАШИН" test: "Машинист по стирке" contains both roots and would
  // otherwise become "Машинист кочегар".
  if (contains(t, "СТИР")) return "Машинист по стирке";
  if (contains(t, "КОЧЕГ") || contains(t, "МАШИН")) return "Машинист кочегар";
  if (contains(t, "РАЗНОР")) return "Разнорабочий";
  if (contains(t, "ЧИСТИЛ")) return "Чистильщик каналов";
  if (contains(t, "КУХОН")) return "Кухонный рабочий";
  // Each blank-separated word: first letter upper case, the rest lower case.
  std::string out;
  // Only a space starts a new word, so "слесарь-сантехник" becomes "Слесарь-сантехник".
  bool wordStart = true;
  forEachCodePoint(text, [&](char32_t c) {
    if (c == U' ') {
      wordStart = true;
      out += ' ';
      return true;
    }
    std::string one;
    appendUtf8(one, c);
    out += wordStart ? toUpper(one) : toLower(one);
    wordStart = false;
    return true;
  });
  return out;
}

// A separate set of names from normalizeWorkplace, not interchangeable with it: auxiliary workers
// are "ПОДСОБНЫЙ" here and "ПОДСОБНЫЙ РАБОЧИЙ" there. Unmatched text forms a group of its own.
std::string workplaceGroup(std::string_view text) {
  const std::string t = toUpper(trim(text));
  if (t.empty()) return "ПРОЧИЕ";
  if (contains(t, "ХЛЕБ")) return "ХЛЕБОПЕКАРНЯ";
  if (contains(t, "ПИЩ") || contains(t, "СТОЛОВ")) return "ПИЩЕБЛОК";
  if (contains(t, "КОТЕЛ")) return "КОТЕЛЬНАЯ";
  if (contains(t, "ПОДСОБ") || contains(t, "СВИН")) return "ПОДСОБНЫЙ";
  if (contains(t, "БПК") || contains(t, "БАН") || contains(t, "ПРАЧ")) return "БПК";
  if (contains(t, "БЕСКОНВ") || contains(t, "ВНЕ")) return "БЕСКОНВОЙ";
  return t;
}

}  // namespace velort::roster
