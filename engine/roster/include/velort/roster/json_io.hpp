// The engine's JSON boundary, shared by the command-line tool and the WebAssembly bindings. Answers are ASCII
// JSON (non-ASCII escaped) so the page decodes them with latin1. Bad input throws JsonError with a Russian
// message naming the record and field.
#pragma once

#include <string>
#include <string_view>

namespace velort::roster {

// {year, month, workers, shiftRules, schedules, holidays, defaultWeeklyHours?} -> {"rows": [...]}
std::string timesheetJson(std::string_view input);

// The same rows in the compact form the page's wrapper expands (ui/src/engine/roster.ts): the distinct day
// entries once, rows as positional arrays with day entries as indexes into them. A fifth of the text, so the
// page's JSON round trip stays small.
//   {"entries": [text...], "rows": [[workerId, name, position, group, status, [entry index per day],
//                                    totalHours, nightHours, normHours, holidayHours, overtimeHours], ...]}
std::string timesheetWireJson(std::string_view input);

// {year, month, workers, schedules, edits?, hideInactive?} -> the grid (see ui/src/engine/rosterTypes.ts)
std::string monthGridJson(std::string_view input);

// {year, month, workers} -> {"<id>": ["", "—", "П", "У", ...] per day} for every worker, listed or not.
std::string dayStatesJson(std::string_view input);

// A single record's answers for the page's one-off questions (the worker needs no key here).
bool workerActiveInMonthJson(std::string_view workerJson, int year, int month);
bool workerActiveOnDayJson(std::string_view workerJson, int year, int month, int day);
std::string shiftHoursJson(std::string_view ruleJson);
std::string spanHoursJson(std::string_view timesJson);
std::string parseCellJson(std::string_view text);
std::string typeIntoCellJson(std::string_view current, std::string_view typed);

}  // namespace velort::roster
