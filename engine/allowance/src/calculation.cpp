/*
 * Turns service periods, issued counts and dismissal data into earned, issued and deducted amounts
 * per item, then into totals. Periods are cut into pieces at the decree dates, each piece earns
 * quantity by months served against wear time, and issued pieces beyond what was earned are turned
 * into lines of unworn months. The screen's rules keep raw fractions, while the native rules earn
 * whole sets, carry spare months from piece to piece and round to 0.01 along the way. The two must
 * stay apart, so most steps branch on the rule set. Nothing is kept between calls: all working
 * state is local to the calculation.
 */
#include "velort/allowance/calculation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velort::allowance {
namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The same text can be a date under one rule set and none under the other: "2020-04-31" rolls over
// to 1 May for the screen but is unreadable for the native rules.
std::optional<Date> readDate(const std::optional<std::string>& text, Rules rules) {
  if (!text) return std::nullopt;
  return rules == Rules::Native ? parseIsoDateStrict(*text) : parseDate(*text);
}

// A finite number in 0..limit: negative counts and prices count as 0, as the screen's fields read them.
double bounded(double v, double limit) {
  // Infinity and NaN give 0, not the limit. Fractions pass unchanged, so a count of 2.5 stays 2.5.
  if (!std::isfinite(v) || v < 0) return 0;
  return std::min(v, limit);
}

constexpr double kMaxPrice = 1e9;  // roubles; far above any uniform item, keeps sums finite

// Writes the last two decimal digits of a non-negative number, so 5 becomes "05".
void appendTwoDigits(std::string& out, int v) {
  out += static_cast<char>('0' + (v / 10) % 10);
  out += static_cast<char>('0' + v % 10);
}

// Kopecks of an amount, rounded half away from zero; non-finite amounts count as 0.
long long toKopecks(double amount) {
  if (!std::isfinite(amount)) return 0;
  const double k = std::round(amount * 100.0);
  // The clamp keeps the cast below within the range of long long and lets callers negate the
  // result without overflow.
  if (std::fabs(k) > 9e17) return k < 0 ? -900000000000000000LL : 900000000000000000LL;
  return static_cast<long long>(k);
}

// "-1234.50": the native command's amount, two decimals, a decimal point, no digit groups.
void appendAmountWithPoint(std::string& out, double amount) {
  const long long k = toKopecks(amount);
  if (k < 0) out += '-';
  const unsigned long long a = static_cast<unsigned long long>(k < 0 ? -k : k);
  out += std::to_string(a / 100);
  out += '.';
  appendTwoDigits(out, static_cast<int>(a % 100));
}

struct ParsedPeriod {
  std::optional<Date> start;
  std::optional<Date> end;
  int norm = 0;
};

}  // namespace

double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Works on whole kopecks, so rounding happens once, before the digits are split: 1234.5 becomes
// 123450, then 1234 and 50.
std::string formatCurrency(double amount) {
  static constexpr std::string_view kNbsp = "\u00A0";
  const long long k = toKopecks(amount);
  const unsigned long long a = static_cast<unsigned long long>(k < 0 ? -k : k);
  const std::string digits = std::to_string(a / 100);
  std::string out;
  out.reserve(digits.size() * 2 + 12);
  if (k < 0) out += '-';  // an amount that rounds to 0,00 has no sign
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the number of digits still to write is a multiple of three; in
    // "1234567" that is before the 2 and before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += kNbsp;
    out += digits[i];
  }
  out += ',';
  appendTwoDigits(out, static_cast<int>(a % 100));
  out += kNbsp;
  out += "₽";
  return out;
}

// The first matching test decides, so the order of the tests is part of the rule. Most tests look
// for a part of the id; the jacket ids are compared whole, so a longer id containing one of them
// falls through to the later tests.
int nativeSetSize(const Item& item, Decree decree, int norm) {
  const std::string_view id = item.id;
  if (contains(id, "kashne") || contains(id, "galstuk") || contains(id, "belie_natelnoe")) return 2;
  if (contains(id, "rubashka") || contains(id, "bluzka"))
    return (decree == Decree::D720 && (norm == 2 || norm == 21)) ? 3 : 2;
  if (contains(id, "noski_hb")) return (decree == Decree::D150 && (norm == 3 || norm == 4)) ? 4 : 2;
  if (contains(id, "noski_psh")) return (decree == Decree::D150 && (norm == 3 || norm == 4)) ? 2 : 1;
  if (id == "m_kitel" || id == "m_kitel_gen" || id == "f_zhaket" || id == "f_zhaket_gen") {
    switch (decree) {
      case Decree::D720: return norm == 1 ? 2 : 1;
      case Decree::D789: return (norm == 1 || norm == 2 || norm == 21) ? 2 : 1;
      case Decree::D150: return 1;
    }
  }
  if (contains(id, "bruki")) return norm == 1 ? 3 : norm == 4 ? 1 : 2;
  if (contains(id, "furazhka_let") || contains(id, "kostum_let")) {
    if (norm == 6) return 1;
    return decree == Decree::D150 ? 2 : 1;
  }
  return 1;
}

std::vector<ProcessedPeriod> splitPeriods(const std::vector<PeriodInput>& periods, Rules rules) {
  std::vector<ProcessedPeriod> out;
  // Must stay in ascending order, because the cursor only moves forward through the splits.
  static constexpr Date kSplits[] = {kSplitDate720, kSplitDate};
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const PeriodInput& p = periods[i];
    const auto start = readDate(p.start, rules);
    const auto end = readDate(p.end, rules);
    // A skipped period still uses up its number: pIndex comes from the input position, not from
    // the count of pieces.
    if (!start || !end || *start > *end) continue;
    Date cursor = *start;
    bool first = true;
    auto emit = [&](const Date& a, const Date& b) {
      // After cutting, no piece spans a split date, so its end date alone settles the decree.
      out.push_back(ProcessedPeriod{decreeForDate(b), a, b, p.norm, p.withWeapon, static_cast<int>(i + 1), !first});
      first = false;
    };
    for (const Date& split : kSplits) {
      // A period from 2005-01-01 to 2022-01-01 gives three pieces, ending 2006-12-21, 2021-02-09
      // and 2022-01-01. The strict comparison leaves a period that starts on a split day uncut
      // there; otherwise its first piece would end before it began.
      if (cursor < split && *end >= split) {
        emit(cursor, dayBefore(split));
        cursor = split;
      }
    }
    emit(cursor, *end);
  }
  return out;
}

CalculationResult calculate(const CalculationInput& in, Rules rules) {
  const bool native = rules == Rules::Native;
  CalculationResult res;

  // Step 1: active items.
  const auto normList = normsFor(in.gender);
  for (const Item& it : items()) {
    // A gender text that is not exactly one character selects no items.
    if (in.gender.size() != 1 || it.gender != in.gender[0]) continue;
    const bool used =
        std::any_of(in.periods.begin(), in.periods.end(), [&](const PeriodInput& p) { return it.hasNorm(p.norm); });
    if (used) res.activeItems.push_back(&it);
  }
  // Only the first period is tested here, and activeItems is already filled when this returns.
  // Later periods with missing dates are dropped by splitPeriods instead.
  if (in.periods.empty() || !in.periods.front().start || !in.periods.front().end ||
      (!native && (in.periods.front().start->empty() || in.periods.front().end->empty())))
    return res;

  // Step 2: split.
  res.processedPeriods = splitPeriods(in.periods, rules);
  const auto& pieces = res.processedPeriods;
  // Shares its index with the pieces and, under the screen's rules, with normNames.
  std::vector<int> pieceMonths(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) pieceMonths[i] = getRoundedMonths(pieces[i].start, pieces[i].end);

  // Short norm names of the pieces (screen records), computed once for all items.
  if (!native) {
    res.normNames.reserve(pieces.size());
    for (const ProcessedPeriod& p : pieces) {
      const auto shortName = shortNormName(normList, p.norm);
      res.normNames.push_back(shortName ? std::string(*shortName) : "Период " + std::to_string(p.pIndex));
    }
  }

  // Holds one entry per input period, unreadable ones included, so unlike the pieces it is never
  // empty here and back() is valid.
  std::vector<ParsedPeriod> parsed(in.periods.size());
  for (std::size_t i = 0; i < in.periods.size(); ++i)
    parsed[i] = {readDate(in.periods[i].start, rules), readDate(in.periods[i].end, rules), in.periods[i].norm};

  // Reference period W and reference date (the same for every item).
  const auto dismissal = in.dismissalDate ? readDate(in.dismissalDate, rules) : std::nullopt;
  // The last input period stands unless an earlier one contains the dismissal date; with
  // overlapping periods the first match wins.
  const ParsedPeriod* w = &parsed.back();
  if (dismissal) {
    for (const ParsedPeriod& p : parsed) {
      if (p.start && p.end && *p.start <= *dismissal && *dismissal <= *p.end) {
        w = &p;
        break;
      }
    }
  }
  const Date wEndOrToday = w->end ? *w->end : in.today;
  const Date referenceDate = dismissal ? *dismissal : wEndOrToday;
  const Decree referenceDecree = decreeForDate(referenceDate);
  const bool groupA = in.dismissalGroup == "A";

  // Earliest start of all periods (fallback lower bound of the issue dates).
  std::optional<Date> earliestAll;
  for (const ParsedPeriod& p : parsed)
    if (p.start && (!earliestAll || *p.start < *earliestAll)) earliestAll = p.start;

  const ClimateRules climateRules = native ? ClimateRules::Native : ClimateRules::Screen;

  // Step 3: per item.
  for (const Item* base : res.activeItems) {
    ItemResult r;
    // Wear and prices below come from this adjusted copy, while the input arrays are indexed
    // through the catalogue entry.
    r.item = applyClimateZone(*base, in.climateZone, climateRules);
    const Item& item = r.item;
    const bool womensCape = item.id == "f_plash_nakidka";
    const bool waistBelt = contains(item.id, "remen_poasnoy");
    const bool summerDress = native && item.id == "f_plate";
    r.periodDetails.reserve(pieces.size());

    // Accrual. Native rules: sets of X pieces with a carry of months between pieces.
    double carry = 0, carryBlock = 0, carryX = 0, carryPrice = 0;
    for (std::size_t pi = 0; pi < pieces.size(); ++pi) {
      const ProcessedPeriod& p = pieces[pi];
      if (!item.hasNorm(p.norm)) continue;
      if (p.norm == 6 && p.type != Decree::D150) continue;  // norm 6 exists only from the 2021 split
      if (womensCape && !p.withWeapon) continue;
      if (summerDress && p.type != Decree::D150) continue;
      std::optional<int> wear =
          (waistBelt && p.withWeapon) ? std::optional<int>(72) : resolveWear(item, p.type, p.norm);
      if (!wear) continue;
      const int months = pieceMonths[pi];
      // The screen's rules still record such a piece, with quantity 0.
      if (native && months == 0) continue;
      const double price = resolvePrice(item, p.norm);

      PeriodDetail d;
      d.type = p.type;
      d.norm = p.norm;
      d.months = months;
      d.wearMonths = *wear;
      d.pIndex = p.pIndex;
      d.isTail = p.isTail;
      d.start = p.start;
      d.end = p.end;
      if (!native) {
        d.normName = static_cast<int>(pi);
        d.qty = static_cast<double>(months) / *wear;
        d.money = d.qty * price;
      } else {
        const int x = nativeSetSize(item, p.type, p.norm);
        const double block = static_cast<double>(*wear) * x;
        double rest = months;
        double qty = 0;
        // The carry is the time a set granted in an earlier piece still covers; these months earn
        // nothing new until it is used up.
        if (carry > 0) {
          if (rest < carry) {
            carry -= rest;
            rest = 0;
          } else {
            rest -= carry;
            carry = 0;
          }
        }
        qty += x * std::floor(rest / block);
        const double remainder = rest - std::floor(rest / block) * block;
        // A remainder is only possible once the old carry is spent, so overwriting the carry loses
        // nothing. With wear 24 and sets of 2 the block is 48: 60 months earn one set, the
        // remaining 12 earn a second, and 36 months are carried.
        if (remainder > 0) {
          const bool lastPiece = pi + 1 == pieces.size();
          if (lastPiece && !groupA) {
            qty += round2(remainder / *wear);
          } else {
            qty += x;
            carry = block - remainder;
            carryBlock = block;
            carryX = x;
            carryPrice = price;
          }
        }
        d.qty = qty;
        d.money = round2(qty * price);
      }
      r.earnedQty += d.qty;
      r.earnedMoney += d.money;
      r.periodDetails.push_back(std::move(d));
    }
    if (native) {
      // Takes back the unserved part of the last set; group A keeps it whole. If 20 more months
      // follow the example above, 16 stay uncovered: 16 / 48 * 2 = 0.67 pieces off 4 leaves 3.33,
      // which is 80 / 24. This also covers items for which the final piece was skipped.
      if (carry > 0 && !groupA) {
        const double reduction = carry / carryBlock * carryX;
        r.earnedQty -= reduction;
        r.earnedMoney -= reduction * carryPrice;
      }
      r.earnedQty = round2(r.earnedQty);
      r.earnedMoney = round2(r.earnedMoney);
    }

    // Issued.
    r.issuedCount = bounded(in.itemTotals[base->index], kMaxIssuedCount);
    // Issued pieces are valued at the base price, whereas earned ones use the price for the
    // period's norm.
    r.issuedMoney = r.issuedCount * item.price;
    if (native) r.issuedMoney = round2(r.issuedMoney);

    // Final wear at the reference date.
    int finalWear = 0;
    if (auto v = resolveWear(item, referenceDecree, w->norm)) {
      finalWear = *v;
    } else {
      // Tries decree 150, then 789, with the norm's own field before the base field in each. If
      // none counts, the wear is 0 and no deduction lines are made.
      std::optional<int> fallback;
      if (auto f = overrideField(Decree::D150, w->norm)) fallback = item.wearValue(*f);
      if (!fallback) fallback = item.wearValue(kWear150);
      if (!fallback)
        if (auto f = overrideField(Decree::D789, w->norm)) fallback = item.wearValue(*f);
      if (!fallback) fallback = item.wearValue(kWear789);
      finalWear = fallback.value_or(0);
    }
    r.finalWearMonths = finalWear;

    // Deduction lines.
    const bool dressOutOfDecree = summerDress && referenceDecree != Decree::D150;
    if (finalWear > 0 && r.issuedCount > r.earnedQty && !dressOutOfDecree) {
      const double excess = (r.issuedCount - r.earnedQty) * finalWear;
      const auto totalMonths = static_cast<long long>(std::floor(excess + 0.5));
      const double custom = bounded(in.customPrices[base->index], kMaxPrice);
      double dedPrice = item.price;
      // Zero means no custom price, and negative or non-finite entries have already become zero.
      if (custom != 0) {
        dedPrice = custom;
      } else if (w->norm == 1 && item.priceNorm1 != 0) {
        dedPrice = item.priceNorm1;
      } else if (w->norm == 21 && item.priceNorm21 != 0) {
        dedPrice = item.priceNorm21;
      }
      if (totalMonths > 0) {
        std::optional<Date> lower;
        for (const ParsedPeriod& p : parsed)
          if (p.start && item.hasNorm(p.norm) && (!lower || *p.start < *lower)) lower = p.start;
        if (!lower) lower = earliestAll;
        Date anchor = referenceDate;
        // A dismissal date before the earliest start cannot anchor the issue dates.
        if (lower && anchor < *lower) anchor = wEndOrToday;

        // Division rounded up: 40 months at wear 24 need 2 lines.
        const auto lineCount = static_cast<std::size_t>((totalMonths + finalWear - 1) / finalWear);
        r.deductionLines.reserve(lineCount);
        r.amortDetails.reserve(lineCount);
        long long remaining = totalMonths;
        for (long long k = 0; remaining > 0; ++k) {
          // Only the first line can be partial, as what remains after it is a multiple of the wear
          // period: 40 months at 24 give lines of 16 and 24.
          long long left = remaining % finalWear;
          if (left == 0) left = finalWear;
          const long long back = (finalWear - left) + k * finalWear;
          Date issue = subtractMonths(anchor, back);
          if (lower && issue < *lower) issue = *lower;
          // Applied after the lower bound, so the anchor wins if the two conflict.
          if (issue > anchor) issue = anchor;

          DeductionLine line;
          line.wearMonths = finalWear;
          line.issueDate = issue;
          line.monthsLeft = static_cast<int>(left);
          line.price = dedPrice;
          line.pricePerMonth = dedPrice / finalWear;
          if (native) {
            line.dedQty = round2(static_cast<double>(left) / finalWear);
            line.residualValue = round2(dedPrice * line.dedQty);
          } else {
            line.residualValue = static_cast<double>(left) * line.pricePerMonth;
          }
          r.amortMoney += line.residualValue;
          std::string text;
          text.reserve(96);
          text += "Недонос ";
          text += std::to_string(left);
          text += " мес. (выдано: ";
          appendTwoDigits(text, issue.month);
          text += '.';
          text += std::to_string(issue.year);
          text += ") - ";
          if (native) {
            appendAmountWithPoint(text, line.residualValue);
            text += " ₽";
          } else {
            text += formatCurrency(line.residualValue);
          }
          r.amortDetails.push_back(std::move(text));
          r.deductionLines.push_back(line);
          remaining -= left;
        }
      }
    }
    if (native) r.amortMoney = round2(r.amortMoney);

    // Compensation and deduction by dismissal group.
    const double surplus = std::max(0.0, r.earnedMoney - r.issuedMoney);
    // An unknown group gets neither compensation nor deduction, so its balance is 0.
    const std::string& g = in.dismissalGroup;
    if (g == "A") {
      r.comp = surplus;
    } else if (g == "B") {
      r.ded = r.amortMoney;
    } else if (g == "V") {
      r.comp = surplus;
      r.ded = r.amortMoney;
    }
    r.balance = r.comp - r.ded;
    if (native) r.balance = round2(r.balance);

    // Items with nothing earned, issued or owed are left out, so results can be shorter than
    // activeItems.
    if (r.comp > 0 || r.ded > 0 || r.earnedMoney > 0 || r.issuedMoney > 0) res.results.push_back(std::move(r));
  }

  // Step 4: totals.
  for (const ItemResult& r : res.results) {
    res.totalComp += r.comp;
    res.totalDed += r.ded;
  }
  res.finalBalance = res.totalComp - res.totalDed;
  // A zero balance counts as positive.
  res.isPositive = res.finalBalance >= 0;
  return res;
}

}  // namespace velort::allowance
