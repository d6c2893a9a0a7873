// The roster's records as the database keeps them, read tolerantly: a number held as text is read as the
// number, a text field holding a number is read as its text, a missing optional field is absent. A value that
// cannot be read at all is refused with a RecordError naming the list, the record and the field.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velort::roster {

using Json = nlohmann::ordered_json;

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

struct ScheduleRow {
  long long workerId = 0;
  int year = 0;
  int month = 0;
  std::map<int, std::string> days;  // day 1..31 -> cell text
};

struct HolidayDay {
  int year = 0, month = 0, day = 0;
};

// `where` names the record in messages, for example "workers[3]".
Worker readWorker(const Json& j, const std::string& where);
ShiftRule readShiftRule(const Json& j, const std::string& where);
ScheduleRow readScheduleRow(const Json& j, const std::string& where);
HolidayDay readHoliday(const Json& j, const std::string& where);

std::vector<Worker> readWorkers(const Json& list, const std::string& name = "workers");
std::vector<ShiftRule> readShiftRules(const Json& list, const std::string& name = "shiftRules");
std::vector<ScheduleRow> readScheduleRows(const Json& list, const std::string& name = "schedules");
std::vector<HolidayDay> readHolidays(const Json& list, const std::string& name = "holidays");

// Field readers, also for the top-level arguments. `where` is the record, `field` the field name.
std::string readText(const Json& j, const char* field, const std::string& where);
std::optional<double> readNumber(const Json& j, const char* field, const std::string& where);
std::optional<long long> readInteger(const Json& j, const char* field, const std::string& where);
std::optional<bool> readBool(const Json& j, const char* field, const std::string& where);
// A number from a value (number, or text that is wholly a number with "." or ","); nothing for blank.
std::optional<double> looseNumber(const Json& v);
// The JSON value as text: strings as they are, numbers without a trailing ".0".
std::string textOf(const Json& v);

}  // namespace velort::roster
