// The roster's records as the database keeps them, read tolerantly: a number held as text is read as the
// number, a text field holding a number is read as its text, a missing optional field is absent. A value that
// cannot be read at all is refused with a JsonError naming the list, the record and the field.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "velort/engine/json_error.hpp"
#include "velort/engine/json_reader.hpp"

namespace velort::roster {

using engine::JsonDoc;
using engine::JsonError;
using engine::JsonRef;

struct Worker {
  long long id = 0;
  std::string name;
  std::string position;
  std::string workplace;
  std::string status;  // as stored; "" when absent
  std::optional<bool> isActive;
  std::string hireDate, fireDate, transferDate;  // as stored; normalised by the activity rules
  std::optional<double> weeklyHours;
};

struct ShiftRule {
  std::string code;  // trimmed, upper-cased
  std::string description;
  double totalHours = 0;
  double nightHours = 0;
  std::string startTime, endTime, lunchStart, lunchEnd;
  bool subtractFromNorm = false;
};

// The cell texts of a month by day number 1..31. A fixed array rather than a map: a month's grid holds
// thousands of short texts, and these stay inside their strings without allocations.
class DayTexts {
 public:
  void set(int day, std::string text) {
    texts_[day] = std::move(text);
    present_ |= 1u << day;
  }
  bool has(int day) const { return day >= 1 && day <= 31 && (present_ & (1u << day)); }
  const std::string* get(int day) const { return has(day) ? &texts_[day] : nullptr; }
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (int d = 1; d <= 31; ++d)
      if (present_ & (1u << d)) visit(d, texts_[d]);
  }

 private:
  std::array<std::string, 32> texts_;
  std::uint32_t present_ = 0;
};

struct ScheduleRow {
  long long workerId = 0;
  int year = 0;
  int month = 0;
  DayTexts days;
};

struct HolidayDay {
  int year = 0, month = 0, day = 0;
};

// Names a record in messages, for example "workers[3]"; the text is made only when a message needs it. It
// holds the name's pointer: pass a literal or a string that outlives the read. A single record named by
// `list` alone is the input itself: its fields' paths are their bare names.
struct Where {
  const char* list;
  long long index = -1;                    // -1: a single record named by `list` alone
  Where(const char* name) : list(name) {}  // NOLINT: a plain name reads as a single record
  Where(const char* name, long long i) : list(name), index(i) {}
  std::string str() const {
    return index < 0 ? std::string(list) : std::string(list) + "[" + std::to_string(index) + "]";
  }
  // The path of the record, or of one of its fields, in the input.
  std::string path() const { return index < 0 ? std::string() : str(); }
  std::string path(const std::string& field) const { return index < 0 ? field : str() + "." + field; }
};

// A record without a key may be read with `keyRequired` false (one-off questions about a single record).
Worker readWorker(JsonRef j, const Where& where, bool keyRequired = true);
ShiftRule readShiftRule(JsonRef j, const Where& where);
ScheduleRow readScheduleRow(JsonRef j, const Where& where);
HolidayDay readHoliday(JsonRef j, const Where& where);

std::vector<Worker> readWorkers(JsonRef list, const char* name = "workers");
std::vector<ShiftRule> readShiftRules(JsonRef list, const char* name = "shiftRules");
std::vector<ScheduleRow> readScheduleRows(JsonRef list, const char* name = "schedules");
std::vector<HolidayDay> readHolidays(JsonRef list, const char* name = "holidays");

// Field readers, also for the top-level arguments. `where` is the record, `field` the field name.
std::string readText(JsonRef j, const char* field, const Where& where);
std::optional<double> readNumber(JsonRef j, const char* field, const Where& where);
std::optional<long long> readInteger(JsonRef j, const char* field, const Where& where);
std::optional<bool> readBool(JsonRef j, const char* field, const Where& where);
// A number from a value (number, or text that is wholly a number with "." or ","); nothing for blank.
std::optional<double> looseNumber(JsonRef v);
std::optional<double> looseNumber(std::string_view text);
// The value as text: strings as they are, numbers as written.
std::string textOf(JsonRef v);

}  // namespace velort::roster
