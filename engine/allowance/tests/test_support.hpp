/*
 * Builds calculation inputs for the tests and finds single items in the results. A test creates an
 * InputBuilder from a gender and periods, chains the setters it needs and ends with run(), which
 * passes the collected input to calculate(). Item counts and prices are stored by catalogue index,
 * looked up from the id.
 */
#pragma once
// Small builders shared by the engine's tests.
#include <string>
#include <utility>
#include <vector>

#include "velort/allowance/calculation.hpp"

namespace velort::allowance::testing {

inline PeriodInput period(std::string start, std::string end, int norm, bool withWeapon = false) {
  return PeriodInput{std::move(start), std::move(end), norm, withWeapon};
}

inline const Item& item(std::string_view id) {
  const Item* it = findItem(id);
  // A mistyped id stops the test here instead of giving an index from a null item.
  if (!it) throw std::runtime_error("no catalogue item " + std::string(id));
  return *it;
}

struct InputBuilder {
  CalculationInput in;

  InputBuilder(std::string gender, std::vector<PeriodInput> periods) {
    in.gender = std::move(gender);
    in.periods = std::move(periods);
    in.climateZone = "2";
    in.dismissalGroup = "V";
    // A fixed day keeps results independent of the clock.
    in.today = Date{2024, 6, 1};
  }
  InputBuilder& issued(std::string_view id, double n) {
    in.itemTotals[item(id).index] = n;
    return *this;
  }
  InputBuilder& customPrice(std::string_view id, double p) {
    in.customPrices[item(id).index] = p;
    return *this;
  }
  InputBuilder& group(std::string g) {
    in.dismissalGroup = std::move(g);
    return *this;
  }
  InputBuilder& zone(std::string z) {
    in.climateZone = std::move(z);
    return *this;
  }
  InputBuilder& dismissal(std::string d) {
    in.dismissalDate = std::move(d);
    return *this;
  }
  CalculationResult run(Rules rules = Rules::Screen) const { return calculate(in, rules); }
};

// The pointer refers into r, so a result passed as a temporary can be used just within the same
// full expression. An id not in the results gives null.
inline const ItemResult* resultFor(const CalculationResult& r, std::string_view id) {
  for (const ItemResult& x : r.results)
    if (x.item.id == id) return &x;
  return nullptr;
}

inline Date d(int y, int m, int day) { return Date{y, m, day}; }

}  // namespace velort::allowance::testing
