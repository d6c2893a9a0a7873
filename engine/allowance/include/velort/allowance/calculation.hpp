#pragma once
// The compensation calculation under its two rule sets: the calculator screen's and the native command's.
// Pure: every input, "today" included, is a parameter, so a result can be reproduced.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "velort/allowance/catalogue.hpp"
#include "velort/allowance/date.hpp"

namespace velort::allowance {

enum class Rules { Screen, Native };

// Issued counts above this are clamped to it: no officer is issued a thousand pieces of one item, and the
// deduction lines grow with the count (one line per wear period).
inline constexpr int kMaxIssuedCount = 1000;

struct PeriodInput {
  std::optional<std::string> start;  // date text as entered; none when missing
  std::optional<std::string> end;
  int norm = 0;
  bool withWeapon = false;
};

struct CalculationInput {
  std::vector<PeriodInput> periods;
  std::string gender;
  std::string climateZone;
  // Per catalogue index; already read as numbers. Values are bounded by the calculation itself.
  std::array<double, kItemCount> itemTotals{};
  std::array<double, kItemCount> customPrices{};
  std::optional<std::string> dismissalDate;
  std::string dismissalGroup;
  Date today;
};

struct ProcessedPeriod {
  Decree type = Decree::D150;
  Date start;
  Date end;
  int norm = 0;
  bool withWeapon = false;
  int pIndex = 0;  // 1-based position of the input period
  bool isTail = false;
};

struct PeriodDetail {
  Decree type = Decree::D150;
  int norm = 0;
  int normName = 0;  // screen rules only: position in CalculationResult::normNames
  int months = 0;
  int wearMonths = 0;
  double qty = 0;
  double money = 0;
  int pIndex = 0;
  bool isTail = false;
  Date start;  // the piece's dates (the native records carry them)
  Date end;
};

struct DeductionLine {
  int wearMonths = 0;
  Date issueDate;
  int monthsLeft = 0;
  double price = 0;
  double pricePerMonth = 0;
  double residualValue = 0;
  double dedQty = 0;  // native rules only: monthsLeft / wearMonths rounded to 0.01
};

struct ItemResult {
  Item item;  // climate-adjusted copy
  int finalWearMonths = 0;
  double earnedQty = 0;
  double earnedMoney = 0;
  double issuedMoney = 0;
  double amortMoney = 0;
  double comp = 0;
  double ded = 0;
  double balance = 0;
  std::vector<PeriodDetail> periodDetails;
  std::vector<std::string> amortDetails;
  double issuedCount = 0;
  std::vector<DeductionLine> deductionLines;  // newest issue first
};

struct CalculationResult {
  std::vector<const Item*> activeItems;  // catalogue order
  std::vector<ItemResult> results;
  double totalComp = 0;
  double totalDed = 0;
  double finalBalance = 0;
  bool isPositive = true;
  std::vector<ProcessedPeriod> processedPeriods;
  // Short norm names of the details (screen rules): the text in the first parentheses of the norm's name
  // for the officer's sex, or "Период {pIndex}" for a norm not offered to that sex. One per piece.
  std::vector<std::string> normNames;

  const std::string& normNameOf(const PeriodDetail& d) const { return normNames[static_cast<std::size_t>(d.normName)]; }
};

CalculationResult calculate(const CalculationInput& input, Rules rules);

// Splits the periods at the decree dates (step shared by both rule sets; unreadable periods are left out).
std::vector<ProcessedPeriod> splitPeriods(const std::vector<PeriodInput>& periods, Rules rules);

// "1 234,50 ₽": two decimals, digit groups and the sign separated by no-break spaces, a decimal comma.
std::string formatCurrency(double amount);

// Items are earned in sets of this many pieces under the native command's rules.
int nativeSetSize(const Item& item, Decree decree, int norm);

double round2(double v);

}  // namespace velort::allowance
