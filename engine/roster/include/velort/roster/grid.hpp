// The month's schedule grid in one pass: who is listed and in which order, which days are blocked, what each
// cell shows (stored value overlaid by the page's edit buffer), and in which sections a person's rows stand
// when some days are worked on another object.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "velort/roster/records.hpp"

namespace velort::roster {

// Display order of the grid's sections.
extern const std::vector<std::string> kGridSections;

struct GridDay {
  bool editable = true;
  std::string elsewhere;  // when not editable: the object the person works at that day
  bool elsewhereIsBase = false;
};

struct GridRowOut {
  std::string section;
  bool attached = false;
  std::vector<GridDay> days;
};

struct GridWorkerOut {
  long long workerId = 0;
  std::string workplaceGroup;
  std::string baseSection;
  std::vector<std::string> blocked;  // per day: "", "—", "П", "У"
  std::vector<std::string> cells;    // per day: shown text
  std::vector<GridRowOut> rows;
};

struct GridInputData {
  int year = 0, month = 0;
  std::vector<Worker> workers;
  std::vector<ScheduleRow> schedules;
  std::map<long long, DayTexts> edits;
  bool hideInactive = false;
};

struct GridOut {
  int daysInMonth = 0;
  std::vector<GridWorkerOut> workers;
  // section -> (index into workers, row index), in display order; only non-empty sections.
  std::vector<std::pair<std::string, std::vector<std::pair<std::size_t, std::size_t>>>> sections;
};

GridOut buildMonthGrid(const GridInputData& input);

// The grid's and the timesheet's order of people: by the first of the given groups contained in
// normalizeWorkplace of the workplace (others last), then by name in Russian order.
void sortByWorkplace(std::vector<const Worker*>& workers, const std::vector<std::string>& groupOrder);

}  // namespace velort::roster
