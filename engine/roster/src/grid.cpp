/*
 * Builds the schedule grid of a month: who appears, in which sections, and which days are editable
 * in which row. buildMonthGrid filters the workers by activity, sorts them with sortByWorkplace,
 * then lays edits over the stored cells and gives each person a row per section they work in.
 * Sorting must come before the rows are made, because the sections refer to workers and rows by
 * position in the output. Rows and workers are reached through pointers into the input, which must
 * stay in place during the call.
 */
#include "velort/roster/grid.hpp"

#include <algorithm>

#include "velort/engine/russian_order.hpp"
#include "velort/roster/activity.hpp"
#include "velort/roster/cells.hpp"
#include "velort/roster/dates.hpp"
#include "velort/roster/text.hpp"

namespace velort::roster {

// Both the set of sections and their order in the output. It must contain kOtherSection, or the
// rows that sectionOf places there would be dropped at the end of buildMonthGrid.
const std::vector<std::string> kGridSections{"ПИЩЕБЛОК", "ХЛЕБОПЕКАРНЯ",      "КОТЕЛЬНАЯ",
                                             "БПК",      "ПОДСОБНЫЙ РАБОЧИЙ", "БЕСКОНВОЙНИК"};

namespace {

// Orders people, not sections. The entries are searched for inside the group name, so "ПОДСОБНЫЙ"
// also ranks "ПОДСОБНЫЙ РАБОЧИЙ".
const std::vector<std::string> kGridOrder{"ХЛЕБОПЕКАРНЯ", "ПИЩЕБЛОК", "КОТЕЛЬНАЯ", "ПОДСОБНЫЙ", "БПК", "БЕСКОНВОЙ"};
const std::string kOtherSection = "ПОДСОБНЫЙ РАБОЧИЙ";

// A group outside the sections is placed with the auxiliary workers.
const std::string& sectionOf(const std::string& group) {
  // Returns a reference to a constant that outlives the call; looping by value would return a
  // dangling one.
  for (const auto& s : kGridSections)
    if (s == group) return s;
  return kOtherSection;
}

std::size_t rankOf(const std::string& group, const std::vector<std::string>& order) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (contains(group, order[i])) return i;
  // A group matching no entry ranks after all the others.
  return order.size();
}

}  // namespace

// Remembers the normalised name by the raw workplace text, so repeated workplaces are worked out
// once. The result points to the worker passed in, which must outlive it.
ListedWorker WorkerLister::operator()(const Worker& worker, ActivityDates activity) {
  auto it = groups_.find(worker.workplace);
  if (it == groups_.end()) it = groups_.emplace(worker.workplace, normalizeWorkplace(worker.workplace)).first;
  return {&worker, std::move(activity), it->second};
}

void sortByWorkplace(std::vector<ListedWorker>& people, const std::vector<std::string>& groupOrder) {
  // Each person's rank and name key worked out once, not at every comparison.
  struct Keyed {
    std::size_t rank;
    std::string name;  // russianSortKey
    // Position in the unsorted list; sorting these small keys avoids moving whole ListedWorker
    // values about.
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(people.size());
  std::unordered_map<std::string, std::size_t> rankOfGroup;
  for (std::size_t i = 0; i < people.size(); ++i) {
    const std::string& group = people[i].group;
    auto rank = rankOfGroup.find(group);
    if (rank == rankOfGroup.end()) rank = rankOfGroup.emplace(group, rankOf(group, groupOrder)).first;
    keyed.push_back({rank->second, engine::russianSortKey(people[i].worker->name), i});
  }
  // Stable, so people with equal rank and name key keep their input order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.name < b.name;
  });
  std::vector<ListedWorker> sorted;
  sorted.reserve(people.size());
  // Each index occurs once in keyed, so no person is moved from twice.
  for (const Keyed& k : keyed) sorted.push_back(std::move(people[k.index]));
  people = std::move(sorted);
}

GridOut buildMonthGrid(const GridInputData& in) {
  GridOut out;
  const int n = daysInMonth(in.year, in.month);
  out.daysInMonth = n;

  // Rows of other months are skipped. If a worker has several rows for this month, the last one
  // counts.
  std::map<long long, const ScheduleRow*> rowOf;
  for (const auto& row : in.schedules)
    if (row.year == in.year && row.month == in.month) rowOf[row.workerId] = &row;

  std::vector<ListedWorker> listed;
  WorkerLister lister;
  for (const auto& w : in.workers) {
    auto a = activityDates(w);
    if (!isWorkerActiveInMonth(a, in.year, in.month)) continue;
    // Hides people who are no longer current, unless a stored cell of this month has text. Unsaved
    // edits are not considered.
    if (in.hideInactive) {
      bool filled = false;
      if (const auto it = rowOf.find(w.id); it != rowOf.end())
        it->second->days.forEach([&](int, const std::string& text) { filled = filled || !trim(text).empty(); });
      // isActive is optional: an absent value differs from false, so such a person counts as
      // current.
      const bool current = w.status != kStatusDismissed && w.status != kStatusTransferred && w.isActive != false;
      if (!filled && !current) continue;
    }
    listed.push_back(lister(w, std::move(a)));
  }
  sortByWorkplace(listed, kGridOrder);

  // Section name to pairs of worker index in out.workers and row index in that worker's rows.
  std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> bySection;
  for (const ListedWorker& person : listed) {
    const Worker* w = person.worker;
    const ActivityDates& a = person.activity;
    GridWorkerOut g;
    g.workerId = w->id;
    g.workplaceGroup = person.group;
    g.baseSection = sectionOf(g.workplaceGroup);
    const auto stored = rowOf.find(w->id);
    const auto edits = in.edits.find(w->id);
    std::vector<std::string> objectSection(n);  // per day: section of the cell's object, "" without one
    std::vector<std::string> objectName(n);
    std::vector<std::string> sectionsSeen;  // in first-seen order
    bool someDayWithoutObject = false;
    for (int d = 1; d <= n; ++d) {
      // One mark and one cell text are added for each day, so both lists are indexed by day minus
      // one. A blocked day still keeps its text.
      g.blocked.push_back(blockedMark(a, in.year, in.month, d));
      std::string text;
      if (stored != rowOf.end())
        if (const std::string* t = stored->second->days.get(d)) text = *t;
      // Applied after the stored text so that the edit wins, even when the edit is empty.
      if (edits != in.edits.end())
        if (const std::string* t = edits->second.get(d)) text = *t;
      // Blank days say nothing about where the person worked and do not influence which rows are
      // made.
      if (!trim(text).empty()) {
        const ParsedCell cell = parseCell(text);
        if (cell.object) {
          objectName[d - 1] = *cell.object;
          objectSection[d - 1] = sectionOf(*cell.object);
          if (std::find(sectionsSeen.begin(), sectionsSeen.end(), objectSection[d - 1]) == sectionsSeen.end())
            sectionsSeen.push_back(objectSection[d - 1]);
        } else {
          someDayWithoutObject = true;
        }
      }
      g.cells.push_back(std::move(text));
    }
    // For a person based in "КОТЕЛЬНАЯ": no objects gives one row there; every filled cell naming
    // the kitchen gives a single row in "ПИЩЕБЛОК"; adding one plain "8" gives both rows. Once the
    // base row is included it comes first.
    std::vector<std::string> rowSections;
    if (sectionsSeen.empty()) {
      rowSections.push_back(g.baseSection);
    } else if (!someDayWithoutObject && sectionsSeen.size() == 1) {
      rowSections.push_back(sectionsSeen.front());
    } else {
      rowSections.push_back(g.baseSection);
      for (const auto& s : sectionsSeen)
        if (s != g.baseSection) rowSections.push_back(s);
    }
    for (const auto& section : rowSections) {
      GridRowOut row;
      row.section = section;
      row.attached = section != g.baseSection;
      row.days.resize(n);
      for (int d = 0; d < n; ++d) {
        // A day belongs to the section of its object, or to the base section without one. As a
        // person's row sections are distinct, no day is editable in two rows.
        const bool ownDay = objectSection[d].empty() ? section == g.baseSection : objectSection[d] == section;
        if (!ownDay) {
          row.days[d].editable = false;
          row.days[d].elsewhereIsBase = objectSection[d].empty();
          row.days[d].elsewhere = objectSection[d].empty() ? g.workplaceGroup : objectName[d];
        }
      }
      // Both sizes are read before the push_back calls below, so they are the positions that the
      // row and the worker are about to take.
      bySection[section].emplace_back(out.workers.size(), g.rows.size());
      g.rows.push_back(std::move(row));
    }
    out.workers.push_back(std::move(g));
  }
  // Walking the fixed list sets the section order and leaves out empty sections. Within a section,
  // rows keep the order in which the sorted people were visited.
  for (const auto& section : kGridSections)
    if (auto it = bySection.find(section); it != bySection.end())
      out.sections.emplace_back(section, std::move(it->second));
  return out;
}

}  // namespace velort::roster
