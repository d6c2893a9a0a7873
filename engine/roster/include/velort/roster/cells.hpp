// The language of schedule cells: a shift code, a day off, an absence, an object assignment
// ("1 = КОТЕЛЬНАЯ"), or hours given by hand ("1 = 8,5", "2 = 11/7", "8", "11/7"); plus the names of work
// objects and posts that the grid, the timesheet and the documents group people by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velort::roster {

enum class CellKind { Empty, DayOff, Sick, Leave, Visit, Transfer, Dismissal, Shift, Hours };

const char* cellKindName(CellKind kind);

struct HandHours {
  double hours = 0;
  double night = 0;
};

// One number grammar for every hand-entered figure: digits with an optional fraction after "." or ",",
// optionally "/" and the night hours in the same form; blanks are ignored ("8,5", "11 / 7", "8.5/2").
std::optional<HandHours> parseHandHours(std::string_view text);

struct ParsedCell {
  std::string text;  // trimmed, upper-cased
  CellKind kind = CellKind::Empty;
  std::string code;                   // the part before "=" (the whole text without "=")
  std::string suffix;                 // the part after "=", trimmed; empty without "="
  std::optional<std::string> object;  // normalizeWorkplace of a suffix that names a work object
  std::optional<HandHours> hours;     // a hand-entered suffix, or the bare code when it reads as hours
  bool manual = false;                // the suffix gives the hours ("1 = 8,5")
};

ParsedCell parseCell(std::string_view text);

// Step 4 of typing: only Latin and Cyrillic letters, digits, blanks and = / . , \ - are allowed.
bool isAllowedCellText(std::string_view text);
inline constexpr std::size_t kMaxCellLength = 30;

struct TypedCell {
  enum class Action { Store, Clear, Reject, Transfer, Dismiss } action = Action::Reject;
  std::string value;
};
const char* typedActionName(TypedCell::Action action);

// Typing `typed` into a cell that shows `current`: upper-cased; "П"/"У" start the transfer or dismissal; an
// object assignment of the current cell is carried over to a new text without "="; empty clears the edit.
TypedCell typeIntoCell(std::string_view current, std::string_view typed);

// The work-object group of a workplace or object text: "ХЛЕБОПЕКАРНЯ", "ПИЩЕБЛОК", "КОТЕЛЬНАЯ",
// "ПОДСОБНЫЙ РАБОЧИЙ", "БПК", "БЕСКОНВОЙНИК", else the text itself upper-cased ("ПИЩЕБЛОК" when empty).
std::string normalizeWorkplace(std::string_view text);
// The standard post name ("Повар", "Машинист кочегар", ...), else each word capitalised.
std::string normalizePosition(std::string_view text);
// The register's ordering group (ПРОЧИЕ, ХЛЕБОПЕКАРНЯ, ПИЩЕБЛОК, КОТЕЛЬНАЯ, ПОДСОБНЫЙ, БПК, БЕСКОНВОЙ, or the text).
std::string workplaceGroup(std::string_view text);

}  // namespace velort::roster
