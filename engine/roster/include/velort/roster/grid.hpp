// The month's schedule grid in one pass: who is listed and in which order, which days are blocked, what each
// cell shows (stored value overlaid by the page's edit buffer), and in which sections a person's rows stand
// when some days are worked on another object.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "velort/roster/activity.hpp"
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

// A person listed in a month, with what the order and the rows ask of the record read once.
struct ListedWorker {
  const Worker* worker = nullptr;
  ActivityDates activity;
  std::string group;  // normalizeWorkplace of the workplace
};

// Lists people: normalizeWorkplace of each distinct workplace text once, as hundreds of people share a
// handful of workplaces.
class WorkerLister {
 public:
  ListedWorker operator()(const Worker& worker, ActivityDates activity);

 private:
  std::unordered_map<std::string, std::string> groups_;
};

// The grid's and the timesheet's order of people: by the first of the given groups contained in their group
// (others last), then by name in Russian order.
void sortByWorkplace(std::vector<ListedWorker>& people, const std::vector<std::string>& groupOrder);

}  // namespace velort::roster
