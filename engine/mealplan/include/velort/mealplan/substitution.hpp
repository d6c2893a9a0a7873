// Product substitution: how much of a product the stock can supply counting its equivalents, and the daily
// pass that turns a day's demand into one the running stock can meet, recording every substitution it makes.
// Both use the same rules and ratios, so a dish the scoring finds available is one the pass can supply.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "velort/mealplan/records.hpp"

namespace velort::mealplan {

// Product key -> quantity in the product's unit.
using Quantities = std::unordered_map<long long, double>;

struct ForcedSwitches {
  bool milkForEggs = false;
  bool milkForCottageCheese = false;
  bool cannedForMeat = false;
  bool poultryForMeat = false;
  bool butterForMargarine = false;
  bool driedForFreshVeg = false;
};

struct SubstitutionRecord {
  std::string date;
  int dayIndex = 0;  // 1..7
  long long fromProductId = 0;
  std::string fromProductName;
  long long toProductId = 0;
  std::string toProductName;
  double fromAmount = 0;
  double toAmount = 0;
  std::string fromUnit;
  std::string toUnit;
  std::string ratioDescription;
  std::string reason;  // forced_surplus | stock_shortage | seasonal_dried
  std::string ruleId;
};

// The products of a catalogue as the rules find them: by key, and by matching-normalised name (the product
// with the lowest key wins when two share a name).
class ProductCatalog {
 public:
  explicit ProductCatalog(std::vector<Product> productsInKeyOrder);

  const Product* byId(long long id) const;
  // The first of `names` (matching-normalised) that exists.
  const Product* byName(std::initializer_list<std::string_view> names) const;
  const std::vector<Product>& all() const { return products_; }
  // The matching-normalised name of a known product ("" for an unknown key).
  const std::string& matchName(long long id) const;

 private:
  std::vector<Product> products_;
  std::unordered_map<long long, std::size_t> index_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::vector<std::string> matchNames_;
};

// The fixed rules the pass applies, resolved against a catalogue once per generation.
class SubstitutionRules {
 public:
  explicit SubstitutionRules(const ProductCatalog& catalog);

  // The switches of one generation that decide which rules the pass may apply.
  struct RunSwitches {
    bool vegetableFree = false;
    bool allowPerishable = false;
    ForcedSwitches forced;
    const std::set<std::string>* disabled = nullptr;

    bool enabled(std::string_view rule) const { return !disabled || !disabled->count(std::string(rule)); }
    // Fresh vegetables are replaced by their dried forms whatever the stock holds.
    bool seasonal() const { return vegetableFree || forced.driedForFreshVeg; }
  };

  struct DayContext : RunSwitches {
    std::string date;
    int dayNumber = 1;  // 1..7
  };

  // What this run's pass can supply of the product, in its own unit: its stock, or when it has none, what the
  // equivalents the pass would give for it can supply. An equivalent counts only where the pass, with these
  // switches, would hand it out; in the seasonal mode a fresh vegetable is supplied by its dried form only.
  double availability(long long productId, const Quantities& stock, const RunSwitches& run) const;

  // Runs the pass over one day's demand (for the whole institution); updates `stock`, appends to `records`
  // and returns the day's final demand. Every unit of demand is taken from stock exactly once, and a
  // substitute is only ever given what is left of it after that day's own demand for it.
  Quantities dailyPass(const Quantities& demand, Quantities& stock, const DayContext& day,
                       std::vector<SubstitutionRecord>& records) const;

  // Rule ids the pass can apply.
  static const std::vector<std::string_view>& ruleIds();

 private:
  struct VegetablePair {
    const Product* fresh = nullptr;
    const Product* dried = nullptr;
    double ratio = 5;
    std::vector<const Product*> preserved;
  };

  const ProductCatalog& catalog_;
  const Product* milk_;
  const Product* egg_;
  const Product* cottage_;
  const Product* beef_;
  const Product* cannedBeef_;
  const Product* poultry_;
  const Product* margarine_;
  const Product* butter_;
  const Product* herring_;
  std::vector<const Product*> otherFish_;
  const Product* fillet_;
  const Product* cannedFish_;
  const Product* driedFruit_;
  const Product* juice_;
  const Product* kissel_;
  const Product* vitaminKissel_;
  std::vector<VegetablePair> vegetables_;  // potato, cabbage, carrot, onion, beet
};

// One row of the reference table of equivalent substitutions shown to the user.
struct ReferenceRow {
  std::string_view id;
  std::string_view category;
  std::string_view from;
  std::string_view to;
  std::string_view base;
  std::string_view equivalent;
  std::string_view ratioText;
  std::string_view description;
  std::string_view note;
  // The pass rule that applies this row, or empty when the row is for reference only.
  std::string_view appliedByRule;
};

const std::vector<ReferenceRow>& substitutionReference();

}  // namespace velort::mealplan
