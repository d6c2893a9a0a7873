/*
 * Plans seven days of menus for each active norm and runs the resulting demand against a stock
 * that carries over between days. Context resolves the catalogue once, Week holds what stays
 * fixed, Running what passes from day to day, and DayState and NormDay the work in progress. A
 * norm's day picks dishes by score, completes the meals, scales them to the norm and adds its
 * needs to the day's shared demand, which goes through the substitution pass after the last norm.
 * Stock must be learned before dishes, and dishes before any pick.
 */
#include "velort/mealplan/generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "velort/engine/russian_order.hpp"
#include "velort/mealplan/calendar.hpp"
#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/generator_steps.hpp"
#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

// The first matching test wins, so the order is part of the rule: macaroni is settled before the
// cereal words are tried. A product left in None is not scaled with the dishes, which makes it a
// candidate for the top-ups of normFactsOf.
ProductGroup productGroup(std::string_view productName) {
  const std::string n = foldName(productName);
  if (contains(n, "макарон")) return ProductGroup::Macaroni;
  if (containsAny(
          n, {"крупа", "геркулес", "пшено", "горох", "перловая", "гречневая", "рисовая", "ячневая", "мука пшеничная"}))
    return ProductGroup::Cereal;
  if (containsAny(n, {"картоф", "картог"})) return ProductGroup::Potato;
  if (containsAny(n, {"капуст", "морков", "лук", "свекл", "овощ", "томатная паста"})) return ProductGroup::Vegetable;
  if (containsAny(n, {"мясо", "говядин", "птиц", "колбас"})) return ProductGroup::Meat;
  if (containsAny(n, {"рыба", "сельдь"})) return ProductGroup::Fish;
  if (contains(n, "творог")) return ProductGroup::CottageCheese;
  if (contains(n, "яйцо")) return ProductGroup::Eggs;
  return ProductGroup::None;
}

bool isPerishable(std::string_view productName) {
  return containsAny(foldName(productName), {"молоко", "творог", "яйцо", "хлеб"});
}

// Grams of fresh product that one gram of this product stands for. 20 g of dried potato counts as
// 100 g fresh and 20 g of dried onion as 400 g. A dried product that is none of these vegetables
// keeps the ratio 1, and learnBreadAndBookings relies on that to leave it under its own key.
double dryRatio(std::string_view productName) {
  const std::string n = foldName(productName);
  if (!contains(n, "суш")) return 1;
  if (containsAny(n, {"картоф", "картог", "капуст", "морков"})) return 5;
  if (contains(n, "лук")) return 20;
  return 1;
}

namespace {

// Far larger than the other score terms together, so a dish that cannot be cooked from stock wins
// only when the rest of its candidates cannot be cooked either.
constexpr double kUnavailable = -100000000;

std::string fmt(const char* pattern, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

// Rounding before printing sends halves up and keeps a small negative such as -0.3 from being
// printed as "-0".
std::string wholeText(double v) { return fmt("%.0f", roundTo(v, 0)); }

// Figures in the texts the screens show are written the Russian way.
std::string decimalComma(std::string s) {
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// For display: grams keep one decimal and calories none. The running sums stay unrounded until
// shareNutrients.
Nutrients rounded(const Nutrients& n) {
  return {roundTo(n.protein, 1), roundTo(n.fat, 1), roundTo(n.carb, 1), roundTo(n.calories, 0)};
}

// Everything one generation knows about the catalogue, resolved once.
struct Context {
  // A reference, and run.disabled points into the same input, so the input must outlive the
  // context.
  const GenerationInput& in;
  // Declared before rules because members are initialised in declaration order and rules is built
  // from the catalogue.
  ProductCatalog catalog;
  SubstitutionRules rules;
  std::unordered_map<long long, std::string> folded;  // product key -> folded name
  std::unordered_map<long long, std::string> normalized;
  std::unordered_map<long long, ProductGroup> groups;
  std::unordered_map<long long, double> ratios;
  std::unordered_map<long long, bool> perishable;
  std::unordered_map<std::string, const Product*> byNormName;  // the lowest key of a normalised name
  SubstitutionRules::RunSwitches run;                          // what this generation's pass may apply
  // True when at least one initial stock quantity is positive. While it is false, no dish is
  // treated as unavailable.
  bool hasStock = false;
  // Filled by learnWeekStock, and left empty when there is no stock.
  std::unordered_set<long long> availableProducts;
  // ISO week number of the start date; it shifts the variation term in pickDish, so that another
  // week can favour other dishes.
  int week = 0;

  // What the scoring asks of a dish, worked out once per generation.
  struct DishFacts {
    bool available = false;
    bool isTea = false;
    bool isCompoteOrKissel = false;
    bool hasMilk = false;
    bool hasButter = false;
    std::vector<long long> stapleProducts;
    std::vector<std::pair<long long, double>> shortageRows;  // known products the stock must cover
    std::vector<long long> missingProducts;                  // what makes the dish unavailable
  };
  // Keyed by the dish's address, so the dishes must stay where they are in memory once learned.
  std::unordered_map<const Dish*, DishFacts> facts;

  explicit Context(const GenerationInput& input) : in(input), catalog(input.products), rules(catalog) {
    run.vegetableFree = input.useDriedVegetables;
    run.allowPerishable = input.allowPerishableSubstitutions;
    run.forced = input.forced;
    run.disabled = &input.disabledRuleIds;
    for (const Product& p : catalog.all()) {
      folded[p.id] = foldName(p.name);
      normalized[p.id] = normalizeProductName(p.name);
      groups[p.id] = productGroup(p.name);
      ratios[p.id] = dryRatio(p.name);
      perishable[p.id] = isPerishable(p.name);
      // emplace keeps the first product met under a name; a later product with the same normalised
      // name does not replace it.
      byNormName.emplace(normalized[p.id], &p);
    }
  }

  // Reads availableProducts through missingFor, so learnWeekStock has to run first.
  void learn(const Dish& d);
  // Throws std::out_of_range for a dish that was not learned.
  const DishFacts& of(const Dish* d) const { return facts.at(d); }

  const Product* product(long long id) const { return catalog.byId(id); }
  const std::string& foldedName(long long id) const {
    // An unknown key gets a reference to this lasting empty string, which keeps the returned
    // reference valid.
    static const std::string none;
    const auto it = folded.find(id);
    return it == folded.end() ? none : it->second;
  }
  ProductGroup group(long long id) const {
    const auto it = groups.find(id);
    return it == groups.end() ? ProductGroup::None : it->second;
  }
  double ratio(long long id) const {
    const auto it = ratios.find(id);
    return it == ratios.end() ? 1 : it->second;
  }
  bool isPerishableProduct(long long id) const {
    const auto it = perishable.find(id);
    return it != perishable.end() && it->second;
  }
  const Product* byNormalizedName(const std::string& name) const {
    const auto it = byNormName.find(name);
    return it == byNormName.end() ? nullptr : it->second;
  }

  // Ingredients the stock need not supply: trace quantities, spices, and the staples delivered regularly.
  // Both the availability of a dish and the shortage term of its score leave them out, so a pinch of bay
  // leaf never decides which dish is cooked.
  bool exempt(const Ingredient& ing) const {
    // The limit is inclusive: an ingredient of exactly 0.1 is exempt, whatever the product.
    if (ing.massBrutto <= 0.1) return true;
    const auto it = normalized.find(ing.productId);
    if (it == normalized.end()) return false;
    const std::string& n = it->second;
    // With perishable substitutions allowed, these staples lose their exemption and have to be
    // covered by the stock like other products.
    if (!in.allowPerishableSubstitutions && containsAny(n, {"хлеб", "молоко коровье", "чай", "соль", "сахар"}))
      return true;
    return containsAny(n, {"лавровый лист", "перец"});
  }
  // The products that keep a dish from being cooked from stock (an unknown product counts as its key).
  std::vector<long long> missingFor(const Dish& d) const {
    std::vector<long long> missing;
    for (const auto& ing : d.ingredients) {
      // Tested before the exemption, so even a trace amount of an unknown product makes the dish
      // unavailable.
      if (!product(ing.productId)) {
        missing.push_back(ing.productId);
        continue;
      }
      if (availableProducts.count(ing.productId) || exempt(ing)) continue;
      missing.push_back(ing.productId);
    }
    return missing;
  }
  // True as soon as one known ingredient contains one of the words; ingredients outside the
  // catalogue are passed over.
  bool dishHas(const Dish& d, std::initializer_list<std::string_view> words) const {
    for (const auto& ing : d.ingredients) {
      if (product(ing.productId) && containsAny(foldedName(ing.productId), words)) return true;
    }
    return false;
  }
};

struct NormState {
  // Dish id to the day index of its latest use. Both maps start empty in each generation, and
  // dishes without an id share the entry 0.
  std::unordered_map<long long, int> lastUsed;
  std::unordered_map<long long, int> useCount;
};

struct Pick {
  // Null when the candidate list was empty.
  const Dish* dish = nullptr;
  bool unavailable = false;  // the best candidate cannot be cooked from stock
};

// Stems sought in folded product names. Two dishes of one meal that share a product matched here
// count as a clash in pickDish.
const std::array<std::string_view, 13> kStaples = {"крупа",   "геркулес", "перловая", "гречневая", "пшеничная",
                                                   "рисовая", "горох",    "ячневая",  "пшено",     "макаронные",
                                                   "картоф",  "картог",   "капуст"};

void Context::learn(const Dish& d) {
  DishFacts f;
  f.missingProducts = missingFor(d);
  // A dish without ingredients would have nothing missing, so it is ruled out explicitly.
  f.available = !d.ingredients.empty() && f.missingProducts.empty();
  const std::string name = foldName(d.name);
  f.isTea = contains(name, "чай");
  f.isCompoteOrKissel = d.type == DishType::Drink && containsAny(name, {"компот", "кисель"});
  f.hasMilk = dishHas(d, {"молоко"});
  f.hasButter = dishHas(d, {"масло коровье"});
  for (const auto& ing : d.ingredients) {
    if (!product(ing.productId)) continue;
    const std::string& n = foldedName(ing.productId);
    if (std::any_of(kStaples.begin(), kStaples.end(), [&](auto w) { return contains(n, w); })) {
      f.stapleProducts.push_back(ing.productId);
    }
    // With perishable substitutions off, the amount of a perishable does not enter the shortage
    // penalty. missingFor still counts the product unless it is exempt, so cottage cheese that is
    // absent makes the dish unavailable, while too little of it costs no points.
    if (isPerishableProduct(ing.productId) && !in.allowPerishableSubstitutions) continue;
    if (exempt(ing)) continue;
    f.shortageRows.emplace_back(ing.productId, ing.massBrutto);
  }
  facts[&d] = std::move(f);
}

// `have` holds, for every product, what the running stock can supply counting equivalents (fixed for the day).
Pick pickDish(const Context& ctx, const std::vector<const Dish*>& candidates, const Quantities& have, NormState& state,
              int day, long long headcount, const std::vector<const Dish*>& paired) {
  Pick best;
  double bestScore = 0;
  for (const Dish* d : candidates) {
    double score = 1000;
    const Context::DishFacts& f = ctx.of(d);
    // Unavailability only lowers the score, so a meal is still filled when nothing can be cooked
    // from stock; the flag travels with the pick and is reported afterwards.
    const bool unavailable = ctx.hasStock && !f.available;
    if (unavailable) score += kUnavailable;
    const long long id = d->id.value_or(0);
    const auto last = state.lastUsed.find(id);
    // A dish not used yet gets a last day of -999, which puts it far beyond the seven-day limit
    // and earns the bonus of recencyScore.
    score += steps::recencyScore(day - (last == state.lastUsed.end() ? -999 : last->second));
    const bool soup = d->type == DishType::Soup;
    if (ctx.in.rotateOutDishIds.count(id)) score -= soup ? 500 : 350;
    // A repeatable variation of 0 to 264 points in steps of 12, so equal inputs give equal menus.
    // For id 5, week 10 and day 2 the sum is 185 + 710 + 38 = 933, the remainder by 23 is 13 and
    // the bonus 156. Adding 23 and taking the remainder again keeps the term from going negative
    // when the id is negative.
    score += static_cast<double>(((37 * id + 71 * ctx.week + 19 * day) % 23 + 23) % 23) * 12;
    // Tea may recur without the repetition penalty; recency still applies to it.
    if (!f.isTea) {
      const auto used = state.useCount.find(id);
      score += steps::repetitionScore(used == state.useCount.end() ? 0 : used->second, soup);
    }
    bool clash = false;
    for (const Dish* other : paired) {
      // A clash needs the same product key in both dishes. Two different cereals do not clash, and
      // several shared products cost no more than one.
      for (long long a : f.stapleProducts)
        for (const auto& b : other->ingredients) clash = clash || b.productId == a;
    }
    if (clash) score -= 2500;
    // When the run forces milk or butter to stand in for another product, dishes that contain it
    // are favoured.
    if ((ctx.in.forced.milkForEggs || ctx.in.forced.milkForCottageCheese) && f.hasMilk) score += 3000;
    if (ctx.in.forced.butterForMargarine && f.hasButter) score += 2000;
    int shortCount = 0;
    double deficit = 0, totalNeed = 0;
    for (const auto& [productId, mass] : f.shortageRows) {
      // Ingredient masses are per person, so the need is that of the whole norm.
      const double need = mass * static_cast<double>(headcount);
      const auto h = have.find(productId);
      // The figure was fixed at the start of the day: dishes already picked today, for this norm
      // or another, do not reduce it.
      const double available = h == have.end() ? 0 : h->second;
      totalNeed += need;
      if (available < need) {
        ++shortCount;
        deficit += need - available;
      }
    }
    if (shortCount > 0) {
      // The penalty grows with the uncovered part of the whole need, rows in full supply included.
      // A dish needing 8000 with 6000 at hand lacks a quarter and loses 50000 + 25000 = 75000.
      // That outweighs the preference terms but stays far below kUnavailable.
      score -= 50000 + 100000 * (totalNeed > 0 ? deficit / totalNeed : 1);
    } else if (f.isCompoteOrKissel) {
      score += 3000;
    }
    // The first candidate is taken whatever its score; otherwise a list where all scores are
    // negative would yield no dish.
    if (!best.dish || score > bestScore) {
      best = {d, unavailable};
      bestScore = score;
    }
  }
  if (best.dish) {
    const long long id = best.dish->id.value_or(0);
    state.lastUsed[id] = day;
    ++state.useCount[id];
  }
  return best;
}

// Values are per 100 units of gross mass, so the sum is for one person. Calories are derived from
// the summed protein, fat and carbohydrates rather than added up dish by dish.
Nutrients nutrientsOf(const Context& ctx, const std::vector<Dish>& meal) {
  Nutrients n;
  for (const Dish& d : meal) {
    for (const auto& ing : d.ingredients) {
      const Product* p = ctx.product(ing.productId);
      if (!p) continue;
      n.protein += ing.massBrutto * p->protein / 100;
      n.fat += ing.massBrutto * p->fat / 100;
      n.carb += ing.massBrutto * p->carb / 100;
    }
  }
  n.calories = caloriesOf(n.protein, n.fat, n.carb);
  return n;
}

// With a share below 1 it adds only that part, which is how shareNutrients splits the top-ups and
// bread over the meals.
void addNutrients(Nutrients& to, const Nutrients& add, double share = 1) {
  to.protein += add.protein * share;
  to.fat += add.fat * share;
  to.carb += add.carb * share;
  to.calories += add.calories * share;
}

// The obligatory meals, as the warnings name them.
struct MealKind {
  std::string_view what;     // what could not be found
  std::string_view shortOf;  // the shortage named when there is no dish at all
};
// The index is the meal kind used by DishShortages and must follow the order of the array in
// reportObligatoryMeals: porridge, soup, main dish, fish. The first text is in the accusative case
// because it follows "не удалось подобрать".
constexpr MealKind kMealKinds[] = {{"кашу на завтрак", "дефицит круп"},
                                   {"суп на обед", "дефицит овощей/круп"},
                                   {"мясное/рыбное блюдо на обед", "дефицит"},
                                   {"рыбное блюдо на ужин", "дефицит"}};

// Day numbers as ranges: {0,1,2,4} -> "1–3, 5".
std::string dayRanges(const std::set<int>& days) {
  std::string out;
  for (auto it = days.begin(); it != days.end();) {
    const int first = *it;
    int last = first;
    // The iterator is left on the first day outside the run, so the outer loop has no increment of
    // its own.
    for (++it; it != days.end() && *it == last + 1; ++it) last = *it;
    if (!out.empty()) out += ", ";
    out += std::to_string(first + 1);
    // Two neighbouring days are written as a pair and longer runs with a dash: {0,1} gives "1, 2"
    // and {0,1,2} gives "1–3".
    if (last > first) out += (last == first + 1 ? ", " : "–") + std::to_string(last + 1);
  }
  return out;
}

// The products that kept an obligatory meal from being cooked from stock, gathered over the week so that
// each meal kind and product is reported once, with the days and norms it concerns.
class DishShortages {
 public:
  // Repeated notes merge: days form a set, and a norm's name is added only if it is not there yet.
  // The kind must be a valid index into kMealKinds, as report uses it unchecked.
  void note(std::size_t kind, long long productId, int day, const std::string& normName) {
    Entry& e = entries_[{kind, productId}];
    e.days.insert(day);
    if (std::find(e.norms.begin(), e.norms.end(), normName) == e.norms.end()) e.norms.push_back(normName);
  }

  // Entries come out by meal kind and then product key, which keeps the list in the same order for
  // the same inputs. Each warning is dated with the first day of the shortage.
  void report(const Context& ctx, std::vector<Warning>& warnings, const CivilDate& start) const {
    for (const auto& [key, e] : entries_) {
      const auto& [kind, productId] = key;
      const Product* p = ctx.product(productId);
      const std::string name = p ? p->name : "ID " + std::to_string(productId);
      std::string norms;
      for (const auto& n : e.norms) norms += (norms.empty() ? "" : ", ") + n;
      const std::string days = e.days.size() == 1 ? "день " + dayRanges(e.days) : "дни " + dayRanges(e.days);
      warnings.push_back({"warning",
                          "Не удалось подобрать " + std::string(kMealKinds[kind].what) +
                              " из остатков склада: нет продукта \"" + name + "\" (" + days + "; " + norms + ")",
                          formatIsoDate(addDays(start, *e.days.begin())), productId, false, false});
    }
  }

 private:
  struct Entry {
    std::set<int> days;
    std::vector<std::string> norms;  // in the order the norms were first short
  };
  // Keyed by meal kind and product key, so one product lacking for two kinds of meal gives two
  // warnings.
  std::map<std::pair<std::size_t, long long>, Entry> entries_;
};

// The result has no menus and a single error without a product key, the same form of error that
// generateWeeklyMenu treats as making a run unsuccessful.
GenerationResult failed(const std::string& message) {
  GenerationResult r;
  r.success = false;
  r.warnings.push_back({"error", message, std::nullopt, std::nullopt, false, false});
  return r;
}

// Macaroni is scaled together with the cereals, so the two requirements form one target and dishes
// of either kind can fill it.
bool isInGroup(ProductGroup g, ProductGroup scaling) {
  if (scaling == ProductGroup::Cereal) return g == ProductGroup::Cereal || g == ProductGroup::Macaroni;
  return g == scaling;
}

std::string unitWord(const Product* p) {
  if (p && p->unit == "шт") return "шт";
  if (p && (p->unit == "мл" || p->unit == "л")) return "л";
  return "кг";
}

// Pieces stay as they are and other amounts are divided by 1000: 2500 g becomes 2.5 kg. It has to
// agree with unitWord, which names the unit printed beside the number.
double inUnit(const Product* p, double amount) { return p && p->unit == "шт" ? amount : amount / 1000; }

}  // namespace

// --- The rules of a day ----------------------------------------------------------------------------------

namespace steps {

// Days 5 to 7 are neutral, and so is 0, a dish already picked today, which repetitionScore
// penalises instead. In a seven-day run the gap between two uses is at most 6, so the bonus goes
// to dishes not used yet.
double recencyScore(int daysSince) {
  if (daysSince == 1) return -900;
  if (daysSince == 2) return -400;
  if (daysSince == 3) return -200;
  if (daysSince == 4) return -100;
  if (daysSince > 7) return 150;
  return 0;
}

// The cap is two uses for a soup and three for other dishes. Reaching it costs 3500 and each
// further use another 5000: a soup loses 350, 3500 and 8500 after one, two and three uses, another
// dish 200, 800, 3500 and 8500 after one to four.
double repetitionScore(int timesUsed, bool soup) {
  const int cap = soup ? 2 : 3;
  if (timesUsed >= cap) return -(3500 + (timesUsed - cap) * 5000);
  if (timesUsed == 2) return -800;
  if (timesUsed == 1) return soup ? -350 : -200;
  return 0;
}

// Three frequencies by the norm's eggs per person: from 0.8 daily, from 0.4 on four days of the
// week, below that on two. A norm of 0.5 gives an omelette on day indexes 1 and 5, if usable, and
// a boiled egg on 3 and 6. Days count from the start date, not from a weekday. The result may be
// null, either because the day has no egg dish or because boiledEgg is null.
const Dish* eggDishOf(double eggsPerPerson, int day, const std::vector<const Dish*>& usable, const Dish* omelette,
                      const Dish* boiledEgg) {
  if (eggsPerPerson >= 0.8) return usable.empty() ? nullptr : usable[day % usable.size()];
  if (eggsPerPerson >= 0.4) {
    if (day != 1 && day != 3 && day != 5 && day != 6) return nullptr;
    const bool omeletteUsable = omelette && std::find(usable.begin(), usable.end(), omelette) != usable.end();
    return (day == 1 || day == 5) && omeletteUsable ? omelette : boiledEgg;
  }
  return day == 5 || day == 6 ? boiledEgg : nullptr;
}

// Returns the fractions in which the extra calories are divided over the meals, in the order of
// mealCalories, which needs five entries for a juvenile norm and three otherwise. The aim is to
// bring each meal to its fixed share of the day. With meals of 800, 1000 and 600, 600 extra and
// 3000 for the day, the targets are 975, 1275 and 750, the gaps 175, 275 and 150, and the shares
// those gaps over 600.
std::vector<double> extraShares(bool juvenile, const std::vector<double>& mealCalories, double dayCalories,
                                double extraCalories) {
  std::vector<double> shares =
      juvenile ? std::vector<double>{0.25, 0.10, 0.35, 0.10, 0.20} : std::vector<double>{0.325, 0.425, 0.25};
  if (!(extraCalories > 0)) return shares;
  std::vector<double> gaps;
  double sum = 0;
  bool allPositive = true;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    double g = shares[i] * dayCalories - mealCalories[i];
    // A juvenile meal already above its target gets nothing, and the others divide the extra among
    // themselves.
    if (juvenile) g = std::max(0.0, g);
    allPositive = allPositive && g > 0;
    gaps.push_back(g);
    sum += g;
  }
  // For other norms one gap of zero or less cancels the adjustment and the fixed shares stay.
  // Juveniles need only one positive gap. In both cases the divisor below is positive.
  if (juvenile ? sum > 0 : allPositive) {
    for (std::size_t i = 0; i < gaps.size(); ++i) shares[i] = gaps[i] / sum;
  }
  return shares;
}

// A group below its norm counts at the norm, so the index cannot fall below the norm's own and a
// surplus in one group is not hidden by a lack in another. With 110, 500 and 300 g against a norm
// of 100, 600 and 300, the result is 550 + 600 + 300 = 1450.
double okgIndex(const GroupGrams& day, const GroupGrams& norm) {
  return 5 * std::max(day.cereal, norm.cereal) + std::max(day.potato, norm.potato) +
         std::max(day.vegetable, norm.vegetable);
}

std::optional<std::string> okgWarning(const std::string& dayLabel, double okg, double normOkg,
                                      const std::string& normName) {
  // A deviation of exactly 50 g is still accepted: 1450 against 1400 gives no warning.
  if (!(std::abs(okg - normOkg) > 50)) return std::nullopt;
  return "День " + dayLabel + ": ОКГ = " + wholeText(okg) + " г (норма по приказу " + wholeText(normOkg) +
         " г, отклонение " + wholeText(okg - normOkg) + " г) — " + normName;
}

// The mass stays in the product's own form, dried or fresh, and the rounding depends on the group:
// whole grams for the cereal group, two decimals otherwise. A boiled egg is served whole and at
// least once, so a scaled 0.4 becomes 1 instead of rounding to 0.
double scaledMass(double mass, double dryRatio, double factor, ProductGroup group, bool boiledEgg) {
  const double v = mass * dryRatio * factor / dryRatio;
  if (group == ProductGroup::Cereal) return roundTo(v, 0);
  if (boiledEgg) return std::max(1.0, roundTo(v, 0));
  return roundTo(v, 2);
}

// The bread amounts are totals for all the people of a norm. When bread is baked, 1000 g of each
// kind asks for 500 g of rye flour, 1080 g of wheat flour, 40 g of yeast, 22 g of salt and 4 g of
// oil. A product the catalogue lacks is null and adds no demand.
void addBreadDemand(Quantities& demand, const BreadProducts& bread, bool baking, double rye, double wheat) {
  if (!baking) {
    if (bread.ryeBread) demand[bread.ryeBread->id] += rye;
    if (bread.wheatBread) demand[bread.wheatBread->id] += wheat;
    return;
  }
  if (bread.ryeFlour) demand[bread.ryeFlour->id] += 0.5 * rye;
  if (bread.wheatFlour) demand[bread.wheatFlour->id] += 0.3 * rye + 0.78 * wheat;
  if (bread.yeast) demand[bread.yeast->id] += 0.02 * (rye + wheat);
  if (bread.salt) demand[bread.salt->id] += 0.012 * rye + 0.01 * wheat;
  if (bread.oil) demand[bread.oil->id] += 0.002 * (rye + wheat);
}

// The severity follows what was there: an error when stock or deliveries existed and were used up,
// a warning when a delivery is still to come, and a note when neither applies. The result names
// the product in each case, so even the error does not make the whole generation fail.
Warning runOutWarning(long long id, const Product* p, double initial, double delivered, const std::string& date,
                      const std::string& nextDelivery) {
  const std::string name = p ? p->name : "ID " + std::to_string(id);
  if (initial > 0 || delivered > 0) {
    // What was there: the initial stock and what had been delivered by that day.
    const double had = initial + delivered;
    return {"error",
            "Заканчивается на складе: \"" + name + "\" (было " + decimalComma(fmt("%.1f", roundTo(inUnit(p, had), 1))) +
                " " + unitWord(p) + ", закончится " + date + ")",
            std::nullopt,
            id,
            true,
            false};
  }
  if (!nextDelivery.empty()) {
    // Not on stock yet, but a delivery of it is planned later in the week.
    return {
        "warning",
        "Не хватает до поставки: \"" + name + "\" (нехватка с " + date + ", плановая поставка " + nextDelivery + ")",
        date,
        id,
        true,
        false};
  }
  return {"info", "Не числится в ТЫЛ-15: \"" + name + "\" (требуется по нормам питания)", std::nullopt, id, false,
          true};
}

// The order of the tests decides: a perishable in deficit is reported as needing a delivery even
// if some of it was in stock. A balance of exactly zero is sufficient.
std::string sufficiencyStatus(double balance, bool perishable, double initial, double delivered) {
  if (balance >= 0) return "sufficient";
  if (perishable) return "perishable_delivery_needed";
  if (initial > 0 || delivered > 0) return "stock_exhaustion";
  return "not_stocked";
}

}  // namespace steps

// --- The week, step by step ------------------------------------------------------------------------------

namespace {

struct ActiveNorm {
  // Points into the table returned by zarnNorms, which must outlive the generation.
  const Norm* norm;
  long long people;
};

// What the day loop asks of each norm, worked out once.
struct NormFacts {
  // Holds each requirement of the norm in order, including those in no group; scaleToNorm adds up
  // the ones it needs.
  std::vector<std::pair<ProductGroup, double>> requirementGroups;
  std::vector<std::pair<const Product*, double>> topUps;  // products no group scales: fats, sugar, milk, ...
  steps::GroupGrams okgNorm;                              // the norm's side of the vegetable-and-cereal index
};

// The dishes each meal is chosen from.
struct Candidates {
  // Garnishes are loose porridges followed by second courses without meat or fish; dinner
  // garnishes are only the latter. The order matters because pickDish gives a tie to the earlier
  // dish.
  std::vector<const Dish*> breakfasts, soups, mains, fishDishes, garnishes, dinnerGarnishes, lunchDrinks;
  // Served at breakfast and dinner without scoring. It may be null, and then it is left out.
  const Dish* tea = nullptr;
};

// Everything fixed for the week: the catalogue's facts, the dish pool and its candidate lists, the norms,
// the bread products and the bookings of dried vegetables.
struct Week {
  const GenerationInput& in;
  Context& ctx;
  CivilDate start;
  // Points into the sorted copy made by generateWeeklyMenu, as byName and the candidate lists do,
  // so that copy must not be changed while the week is in use.
  std::vector<const Dish*> pool;
  Candidates candidates;
  std::vector<ActiveNorm> norms;
  // Parallel to norms: planNormDay uses one index for both.
  std::vector<NormFacts> normFacts;
  steps::BreadProducts bread;
  bool baking = false;
  // Ready-made bread that the institution does not bake. Its stock may go below zero without a
  // run-out report.
  std::unordered_set<long long> deliveredBread;
  std::unordered_map<long long, long long> bookedOn;  // a dried vegetable -> the fresh product it is booked on

  // The keys are views of the dishes' own names and stay valid only as long as those dishes do.
  std::unordered_map<std::string_view, const Dish*> byName;  // the pool's first dish of each name

  // Meant for one call: the name index is added to, not cleared, so entries of an earlier pool
  // would remain and win.
  void setPool(std::vector<const Dish*> dishes) {
    pool = std::move(dishes);
    for (const Dish* d : pool) byName.emplace(d->name, d);
  }
  // The pool's first dish of that name.
  const Dish* special(std::string_view name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  }
  // The same, when the stock can supply it (or there is no stock to go by).
  const Dish* availableSpecial(std::string_view name) const {
    const Dish* d = special(name);
    // With stock present this looks up the dish's facts, so the pool must have been learned by
    // then.
    return d && (!ctx.hasStock || ctx.of(d).available) ? d : nullptr;
  }
  bool usable(const Dish* d) const { return !ctx.hasStock || ctx.of(d).available; }
};

// What the generation carries from day to day.
struct Running {
  // Starts as the initial stock and then carries over. An amount below zero is what reportRunOuts
  // looks for.
  Quantities stock;  // the running stock
  Quantities deliveredSoFar;
  // Each norm has its own history, so a soup served under one norm is not penalised under another.
  std::map<std::string, NormState> rotation;  // norm id -> its dishes' use
  std::unordered_set<long long> reported;     // products whose running out is already reported
  DishShortages dishShortages;
};

// One day of the week, shared by the norms.
struct DayState {
  int day = 0;
  CivilDate civil;
  // Written like the delivery dates in the input, as beginDay compares the two as text.
  std::string date;
  std::string label;  // the day's number as the warnings print it
  Quantities have;    // what the running stock can supply today, counting equivalents
  // Swaps the places of the fish and the meat dish for this day, for all norms alike.
  bool fishAtLunch = false;
  Quantities demand;  // the institution's demand of the day, all norms together
};

// One norm's part of the day.
struct NormDay {
  const Norm& norm;
  long long people;
  const NormFacts& facts;
  // Set for the single norm "norm_app_3"; it switches on the additional meals and the five-way
  // split of calories.
  bool juvenile;
  DayMenu menu;
  Quantities use;  // per person, dried vegetables booked on their fresh products
  steps::GroupGrams grams;
  // The indexes are those of meal(), and shareNutrients depends on the same order.
  Nutrients mealNutrients[5];  // breakfast, second breakfast, lunch, afternoon snack, dinner
  Nutrients extra;             // top-ups and bread, not in any dish
  Nutrients total;

  // The index must be 0 to 4 and is not checked. The pointer leads into this object's own menu, so
  // changes made through it reach the finished day.
  std::vector<Dish>* meal(int m) {
    std::vector<Dish>* meals[] = {&menu.breakfast, &menu.secondBreakfast, &menu.lunch, &menu.afternoonSnack,
                                  &menu.dinner};
    return meals[m];
  }
};

struct DayPicks {
  Pick porridge, soup, main, garnish, drink, fish, dinnerGarnish;
};

// 1. What this run's pass can hand out over the week: stock and deliveries, and the equivalents the pass
// would give under this run's switches (its own stock included, a fresh vegetable in the seasonal mode
// counts only its dried form, as the pass hands out nothing else for it).
void learnWeekStock(Context& ctx, const GenerationInput& in) {
  // Deliveries do not count here: with an empty warehouse the plan is made as if everything could
  // be cooked, even when deliveries are planned.
  for (const auto& [id, q] : in.stock) ctx.hasStock = ctx.hasStock || q > 0;
  if (!ctx.hasStock) return;
  Quantities weekStock = in.stock;
  for (const Delivery& d : in.deliveries) {
    // A delivery counts from the start of the week, whatever its date, so a dish can be available
    // before its product arrives. Until then the shortage penalty in pickDish, which uses the
    // day's own stock, holds it back.
    if (d.quantity > 0) weekStock[d.productId] += d.quantity;
  }
  // A product with no stock of its own is included when its equivalents can supply some of it.
  for (const Product& p : ctx.catalog.all()) {
    if (ctx.rules.availability(p.id, weekStock, ctx.run) > 0) ctx.availableProducts.insert(p.id);
  }
}

// 2. The dish pool in key order: fresh vegetables out of season, dried ones in season.
std::vector<const Dish*> dishPool(const Context& ctx, const std::vector<Dish>& sortedDishes) {
  // Holds pointers into sortedDishes, and keeps its order.
  std::vector<const Dish*> pool;
  for (const Dish& d : sortedDishes) {
    bool drop = false;
    for (const auto& ing : d.ingredients) {
      const auto it = ctx.normalized.find(ing.productId);
      if (it == ctx.normalized.end()) continue;
      const std::string& n = it->second;
      if (ctx.in.useDriedVegetables) {
        // A single such ingredient drops the whole dish. The word after the vegetable matters: a
        // product that names the vegetable in another form does not drop the dish.
        drop = drop || containsAny(n, {"картофель свежий", "картогель свежий", "капуста свежая", "морковь свежая",
                                       "лук свежий", "свекла столовая свежая"});
      } else {
        drop = drop || containsAny(n, {"картофель сушеный", "картогель сушеный", "капуста сушеная", "морковь сушеная",
                                       "лук сушеный"});
      }
    }
    if (!drop) pool.push_back(&d);
  }
  return pool;
}

// 3. Norms with people, in table order.
std::vector<ActiveNorm> activeNorms(const GenerationInput& in) {
  std::vector<ActiveNorm> norms;
  for (const Norm& n : zarnNorms()) {
    const bool active = std::find(in.activeNormIds.begin(), in.activeNormIds.end(), n.id) != in.activeNormIds.end();
    const auto hc = in.headcount.find(n.id);
    // A norm with no headcount entry, or with zero or fewer people, is left out silently, so
    // people is positive wherever it is used.
    if (active && hc != in.headcount.end() && hc->second > 0) norms.push_back({&n, hc->second});
  }
  return norms;
}

// 4. The candidate lists of each meal.
Candidates candidatesOf(const Context& ctx, const std::vector<const Dish*>& pool) {
  Candidates c;
  const Dish* firstDrink = nullptr;
  std::vector<const Dish*> looseGarnishes, plainSeconds;
  for (const Dish* d : pool) {
    const bool meat = ctx.dishHas(*d, {"мясо", "говядин", "птиц", "колбас"});
    const bool fish = ctx.dishHas(*d, {"рыба", "сельдь"});
    const std::string name = foldName(d->name);
    switch (d->type) {
      case DishType::ViscousPorridge: c.breakfasts.push_back(d); break;
      case DishType::Soup: c.soups.push_back(d); break;
      case DishType::SecondCourse:
        // Fish goes before meat, as in dishClass: a second course with both becomes a fish dish.
        if (fish)
          c.fishDishes.push_back(d);
        else if (meat)
          c.mains.push_back(d);
        else
          plainSeconds.push_back(d);
        break;
      case DishType::LoosePorridge: looseGarnishes.push_back(d); break;
      case DishType::Drink:
        if (!firstDrink) firstDrink = d;
        if (containsAny(name, {"компот", "кисель", "чай"})) c.lunchDrinks.push_back(d);
        break;
      default: break;
    }
    // This test stands outside the switch, so the first pool dish with the word in its name is
    // taken, whatever its type.
    if (!c.tea && contains(name, "чай")) c.tea = d;
  }
  // Without a tea the first drink of the pool takes its place at breakfast and dinner; without any
  // drink it stays null.
  if (!c.tea) c.tea = firstDrink;
  c.garnishes = looseGarnishes;
  c.garnishes.insert(c.garnishes.end(), plainSeconds.begin(), plainSeconds.end());
  c.dinnerGarnishes = plainSeconds;
  return c;
}

// 5. The bread products, and dried potato, cabbage, carrot and onion booked on their fresh products.
void learnBreadAndBookings(Week& w) {
  const Context& ctx = w.ctx;
  // The values are positional and must follow the field order of BreadProducts. The names are in
  // normalised form, since they are looked up in byNormName; one that is not found gives null.
  w.bread = {ctx.byNormalizedName("хлеб из смеси муки рж. и 1 сорта"),
             ctx.byNormalizedName("хлеб из муки 2 сорта"),
             ctx.byNormalizedName("мука пшеничная 2 сорта"),
             ctx.byNormalizedName("мука ржаная обдирная"),
             ctx.byNormalizedName("дрожжи прессованные"),
             ctx.byNormalizedName("соль"),
             ctx.byNormalizedName("растительное масло")};
  w.baking = w.in.breadSupplyMethod == "baking";
  // When baking, the set stays empty, and a negative stock of bread would then be reported like
  // that of another product.
  if (!w.baking) {
    if (w.bread.ryeBread) w.deliveredBread.insert(w.bread.ryeBread->id);
    if (w.bread.wheatBread) w.deliveredBread.insert(w.bread.wheatBread->id);
  }
  for (const Product& p : ctx.catalog.all()) {
    const std::string& n = ctx.normalized.at(p.id);
    // The ratio test leaves out dried products that do not stand for a fresh vegetable.
    if (!contains(n, "суш") || dryRatio(p.name) <= 1) continue;
    const Product* fresh = nullptr;
    if (containsAny(n, {"картоф", "картог"})) {
      // The catalogue may spell the potato in either way, and the first spelling is preferred.
      fresh = ctx.byNormalizedName("картофель свежий");
      if (!fresh) fresh = ctx.byNormalizedName("картогель свежий");
    } else if (contains(n, "капуст")) {
      fresh = ctx.byNormalizedName("капуста свежая");
    } else if (contains(n, "морков")) {
      fresh = ctx.byNormalizedName("морковь свежая");
    } else if (contains(n, "лук")) {
      fresh = ctx.byNormalizedName("лук свежий");
    }
    // Without a fresh counterpart in the catalogue there is no booking, and bookUse keeps the
    // dried product under its own key at its dry weight.
    if (fresh) w.bookedOn[p.id] = fresh->id;
  }
}

// 6. What each norm asks of the day loop.
NormFacts normFactsOf(const Context& ctx, const Norm& norm) {
  NormFacts f;
  for (const auto& [name, qty] : norm.requirements) {
    const ProductGroup g = productGroup(name);
    // Recorded before bread is skipped, so the list stays complete; bread is left out of the index
    // and the top-ups because addBread and countNutrients handle it.
    f.requirementGroups.emplace_back(g, qty);
    if (contains(name, "Хлеб")) continue;
    if (g == ProductGroup::Cereal || g == ProductGroup::Macaroni)
      f.okgNorm.cereal += qty;
    else if (g == ProductGroup::Potato)
      f.okgNorm.potato += qty;
    else if (g == ProductGroup::Vegetable)
      f.okgNorm.vegetable += qty;
    const Product* p = ctx.byNormalizedName(normalizeProductName(name));
    // A product in a group reaches its norm through scaleToNorm, so topping it up as well would
    // count it twice. A requirement with no matching product gets no top-up.
    if (p && ctx.group(p->id) == ProductGroup::None) f.topUps.emplace_back(p, qty);
  }
  return f;
}

// 7. The day begins: its deliveries reach the stock, and what the stock can supply is fixed for the day.
DayState beginDay(const Week& w, Running& run, int day) {
  DayState s;
  s.day = day;
  s.civil = addDays(w.start, day);
  s.date = formatIsoDate(s.civil);
  s.label = std::to_string(day + 1);
  // Deliveries are added before availability is computed, so what arrives today can be cooked
  // today.
  for (const Delivery& d : w.in.deliveries) {
    if (d.date != s.date) continue;
    run.stock[d.productId] += d.quantity;
    // Kept apart from the stock so that a run-out report can tell how much there had been in all.
    run.deliveredSoFar[d.productId] += d.quantity;
  }
  for (const Product& p : w.ctx.catalog.all()) s.have[p.id] = w.ctx.rules.availability(p.id, run.stock, w.ctx.run);
  // A setting outside 0 to 4 means there is no fish day, and fish stays at dinner all week.
  s.fishAtLunch = w.in.fishDayOfWeek >= 0 && w.in.fishDayOfWeek <= 4 && weekdayIndex(s.civil) == w.in.fishDayOfWeek;
  return s;
}

// 7.1 The picks: a garnish avoids the staples of the soup, the main dish and the porridge; the dinner garnish
// those of the fish dish.
DayPicks pickMeals(const Week& w, const DayState& s, NormState& rotation, long long people) {
  // The calls share one rotation state and run in a fixed order, each seeing the picks before it.
  // The dinner garnish is affected most, as its candidates are also lunch garnishes: a dish picked
  // for the first time at lunch loses its bonus of 150 and takes a penalty of 200, so it starts
  // 350 points lower.
  const Context& ctx = w.ctx;
  const Candidates& c = w.candidates;
  const auto pick = [&](const std::vector<const Dish*>& from, const std::vector<const Dish*>& paired) {
    return pickDish(ctx, from, s.have, rotation, s.day, people, paired);
  };
  DayPicks p;
  p.porridge = pick(c.breakfasts, {});
  p.soup = pick(c.soups, {});
  std::vector<const Dish*> paired;
  if (p.soup.dish) paired.push_back(p.soup.dish);
  p.main = pick(c.mains, paired);
  if (p.main.dish) paired.push_back(p.main.dish);
  // The porridge joins the list after the main dish is chosen, so it restricts the garnish but not
  // the main dish.
  if (p.porridge.dish) paired.push_back(p.porridge.dish);
  p.garnish = pick(c.garnishes, paired);
  p.drink = pick(c.lunchDrinks, {});
  p.fish = pick(c.fishDishes, {});
  std::vector<const Dish*> fishPaired;
  if (p.fish.dish) fishPaired.push_back(p.fish.dish);
  p.dinnerGarnish = pick(c.dinnerGarnishes, fishPaired);
  return p;
}

// 7.2 A meal whose dish the stock cannot supply is reported by the products it lacks, once a week (after the
// loop); a meal with no dish at all is reported on its day.
void reportObligatoryMeals(const Week& w, const DayState& s, const DayPicks& p, const Norm& norm, Running& run,
                           GenerationResult& result) {
  // The position in this array is the meal kind, so it must stay in step with kMealKinds.
  const Pick* obligatory[] = {&p.porridge, &p.soup, &p.main, &p.fish};
  for (std::size_t kind = 0; kind < std::size(obligatory); ++kind) {
    const Pick& pick = *obligatory[kind];
    if (!pick.dish) {
      result.warnings.push_back({"warning",
                                 "День " + s.label + ": не удалось подобрать " + std::string(kMealKinds[kind].what) +
                                     " (" + norm.name + ") — " + std::string(kMealKinds[kind].shortOf),
                                 s.date, std::nullopt, false, false});
    } else if (pick.unavailable) {
      // A dish lacking several products is noted under each of them, and the notes are merged over
      // days and norms.
      for (long long id : w.ctx.of(pick.dish).missingProducts) run.dishShortages.note(kind, id, s.day, norm.name);
    }
  }
}

void serve(std::vector<Dish>& meal, const Dish* d) {
  // A null dish is skipped, so callers need not test for it. The dish is copied, which lets
  // scaleToNorm change the masses without touching the pool or another norm's menu.
  if (d) meal.push_back(*d);
}

// 7.3 The meals (on the fish day the fish dish is lunch's second course and the meat dish goes to dinner).
void composeMeals(const Week& w, const DayState& s, const DayPicks& p, NormDay& nd) {
  DayMenu& menu = nd.menu;
  const Dish* tea = w.candidates.tea;
  menu.date = s.date;
  menu.juvenile = nd.juvenile;
  serve(menu.breakfast, p.porridge.dish);
  serve(menu.breakfast, tea);
  serve(menu.lunch, p.soup.dish);
  // Lunch and dinner swap the same two picks, so each is still served once a day.
  serve(menu.lunch, s.fishAtLunch ? p.fish.dish : p.main.dish);
  serve(menu.lunch, p.garnish.dish);
  serve(menu.lunch, p.drink.dish);
  serve(menu.dinner, s.fishAtLunch ? p.main.dish : p.fish.dish);
  serve(menu.dinner, p.dinnerGarnish.dish);
  serve(menu.dinner, tea);
}

// The pool's dishes of these names, in this order.
std::vector<const Dish*> present(const Week& w, std::initializer_list<const char*> names) {
  std::vector<const Dish*> out;
  for (auto name : names) {
    // A name the pool lacks is left out, so the result can be shorter than the list or empty.
    if (const Dish* d = w.special(name)) out.push_back(d);
  }
  return out;
}

std::vector<const Dish*> usableAmong(const Week& w, const std::vector<const Dish*>& dishes) {
  std::vector<const Dish*> out;
  for (const Dish* d : dishes) {
    if (w.usable(d)) out.push_back(d);
  }
  return out;
}

// 7.4 Cottage cheese at breakfast, rotating over the dishes the stock can supply.
void addCottageCheese(const Week& w, const DayState& s, NormDay& nd) {
  if (!(nd.norm.requirement("Творог") > 0)) return;
  const std::vector<const Dish*> dishes =
      present(w, {"Запеканка творожная", "Сырники из творога", "Творог с сахаром (порциями)", "Творог со сметаной"});
  std::vector<const Dish*> usable = usableAmong(w, dishes);
  if (usable.empty()) {
    // With nothing usable the norm still calls for cottage cheese, so the plain portion is served
    // regardless of stock; if the pool lacks that too, the rotation runs over whatever is present.
    if (const Dish* d = w.special("Творог с сахаром (порциями)"))
      usable.push_back(d);
    else
      usable = dishes;
  }
  // With three usable dishes the days take them in the order 0, 1, 2, 0, 1, 2, 0.
  if (!usable.empty()) serve(nd.menu.breakfast, usable[s.day % usable.size()]);
}

// 7.5 Eggs at breakfast.
void addEggs(const Week& w, const DayState& s, NormDay& nd) {
  const double eggs = nd.norm.requirement("Яйцо куриное");
  if (!(eggs > 0)) return;
  std::vector<const Dish*> usable = usableAmong(w, present(w, {"Омлет натуральный", "Яйцо вареное", "Омлет с сыром"}));
  // The boiled egg stands in when no egg dish is usable, so a norm with daily eggs is not left
  // without one if the pool has it.
  if (usable.empty()) {
    if (const Dish* d = w.special("Яйцо вареное")) usable.push_back(d);
  }
  // The two named dishes are passed whether or not the stock covers them; eggDishOf checks the
  // omelette against the usable list.
  serve(nd.menu.breakfast,
        steps::eggDishOf(eggs, s.day, usable, w.special("Омлет натуральный"), w.special("Яйцо вареное")));
}

// 7.6 Juveniles: a second breakfast, a salad at lunch, an afternoon snack, and poultry for the fish at dinner
// three days a week.
void addJuvenileMeals(const Week& w, const DayState& s, NormDay& nd) {
  // Runs after the main meals are composed, since it changes lunch and dinner, and before
  // scaleToNorm, so that the added dishes are counted towards the norm.
  if (!nd.juvenile) return;
  DayMenu& menu = nd.menu;
  const int day = s.day;
  std::vector<const Dish*> second;
  for (auto name : {"Бутерброд с сыром", "Бутерброд с колбасой", "Яблоки свежие (выдача порциями)"}) {
    if (const Dish* d = w.availableSpecial(name)) second.push_back(d);
  }
  const Dish* apples = w.special("Яблоки свежие (выдача порциями)");
  // Rotates over what the stock can supply, and otherwise falls back to apples or then the cheese
  // sandwich without asking the stock.
  if (!second.empty())
    serve(menu.secondBreakfast, second[day % second.size()]);
  else
    serve(menu.secondBreakfast, apples ? apples : w.special("Бутерброд с сыром"));
  const Dish* juice = w.special("Сок плодовый натуральный");
  const Dish* cocoa = w.special("Какао с молоком");
  // Juice on even day indexes and cocoa on odd ones, with juice again if the pool has no cocoa.
  serve(menu.secondBreakfast, day % 2 == 0 ? juice : (cocoa ? cocoa : juice));
  if (const Dish* salad = w.availableSpecial("Салат из свежей капусты и моркови")) {
    // Put in front so that the salad comes before the soup.
    menu.lunch.insert(menu.lunch.begin(), *salad);
  }
  std::vector<const Dish*> snack;
  for (auto name : {"Булочка сдобная (выпечка ВК)", "Печенье (кондитерские изделия)"}) {
    if (const Dish* d = w.availableSpecial(name)) snack.push_back(d);
  }
  if (!snack.empty())
    serve(menu.afternoonSnack, snack[day % snack.size()]);
  else {
    const Dish* bun = w.special("Булочка сдобная (выпечка ВК)");
    serve(menu.afternoonSnack, bun ? bun : w.special("Печенье (кондитерские изделия)"));
  }
  // An addition to the snack and not a fallback, so it is left out when the stock cannot supply
  // it.
  serve(menu.afternoonSnack, w.availableSpecial("Яблоки свежие (выдача порциями)"));
  if (day == 1 || day == 3 || day == 5) {
    if (const Dish* poultry = w.availableSpecial("Котлеты из мяса птицы с соусом")) {
      for (Dish& d : menu.dinner) {
        const std::string n = foldName(d.name);
        // The fish is recognised by the dish's name. On the fish day dinner holds the meat dish,
        // and a dinner without a fish name is left as it is.
        if (containsAny(n, {"рыб", "сельдь"})) {
          d = *poultry;
          break;
        }
      }
    }
  }
}

// 7.7 Each product group of the day's dishes scaled to what the norm gives of it.
void scaleToNorm(const Context& ctx, NormDay& nd) {
  // Macaroni has no turn of its own because isInGroup takes it with the cereals; listing it here
  // would scale it twice.
  for (ProductGroup g : {ProductGroup::Cereal, ProductGroup::Potato, ProductGroup::Vegetable, ProductGroup::Meat,
                         ProductGroup::Fish, ProductGroup::CottageCheese, ProductGroup::Eggs}) {
    double target = 0;
    for (const auto& [group, qty] : nd.facts.requirementGroups) {
      if (isInGroup(group, g)) target += qty;
    }
    // A group the norm does not mention keeps the masses of the recipes.
    if (target <= 0) continue;
    double actual = 0;
    for (int m = 0; m < 5; ++m)
      for (const Dish& d : *nd.meal(m))
        for (const auto& ing : d.ingredients)
          if (ctx.product(ing.productId) && isInGroup(ctx.group(ing.productId), g))
            actual += ing.massBrutto * ctx.ratio(ing.productId);
    // With none of the group in the day's dishes there is nothing to scale, and the division below
    // would be by zero.
    if (actual <= 0) continue;
    // With a target of 600 g, 200 g of fresh and 20 g of dried potato make 200 + 20 * 5 = 300 g,
    // so the factor is 2. The masses become 400 g and 40 g, which is 600 g again in fresh weight.
    const double factor = target / actual;
    for (int m = 0; m < 5; ++m) {
      for (Dish& d : *nd.meal(m)) {
        const bool boiledEgg =
            g == ProductGroup::Eggs && containsAny(foldName(d.name), {"яйцо вареное", "яйца вареные"});
        for (auto& ing : d.ingredients) {
          if (!ctx.product(ing.productId) || !isInGroup(ctx.group(ing.productId), g)) continue;
          ing.massBrutto = steps::scaledMass(ing.massBrutto, ctx.ratio(ing.productId), factor, g, boiledEgg);
        }
      }
    }
  }
}

// 7.8 Per-person use (dried vegetables booked on their fresh products), the index's groups, and the
// institution's demand.
void bookUse(const Week& w, DayState& s, NormDay& nd) {
  // Reads the masses left by scaleToNorm and therefore has to follow it.
  const Context& ctx = w.ctx;
  for (int m = 0; m < 5; ++m) {
    for (const Dish& d : *nd.meal(m)) {
      for (const auto& ing : d.ingredients) {
        if (!ctx.product(ing.productId)) continue;
        const double r = ctx.ratio(ing.productId);
        const auto booked = w.bookedOn.find(ing.productId);
        // 30 g of dried carrot is booked as 150 g of the fresh product. The demand is thus stated
        // in fresh weight, whichever form the dish was written for.
        if (booked != w.bookedOn.end())
          nd.use[booked->second] += ing.massBrutto * r;
        else
          nd.use[ing.productId] += ing.massBrutto;
        const ProductGroup g = ctx.group(ing.productId);
        if (g == ProductGroup::Cereal || g == ProductGroup::Macaroni)
          nd.grams.cereal += ing.massBrutto * r;
        else if (g == ProductGroup::Potato)
          nd.grams.potato += ing.massBrutto * r;
        else if (g == ProductGroup::Vegetable)
          nd.grams.vegetable += ing.massBrutto * r;
      }
    }
  }
  // Added to what earlier norms asked for today; the substitution pass later sees one common
  // demand.
  for (const auto& [id, q] : nd.use) s.demand[id] += q * static_cast<double>(nd.people);
}

// 7.9 Bread.
void addBread(const Week& w, DayState& s, const NormDay& nd) {
  const double people = static_cast<double>(nd.people);
  // Bread goes straight into the demand and not into the per-person use, so the later top-up step
  // does not see it.
  steps::addBreadDemand(s.demand, w.bread, w.baking, nd.norm.requirement("Хлеб из смеси муки рж. и 1 сорта") * people,
                        nd.norm.requirement("Хлеб из муки 2 сорта") * people);
}

// 7.10 The meals' nutrients; 7.11 the norm's products no dish carries enough of, topped up; 7.12 bread.
void countNutrients(const Week& w, DayState& s, NormDay& nd) {
  // Taken after scaling, so the figures match the masses on the menu.
  for (int m = 0; m < 5; ++m) nd.mealNutrients[m] = nutrientsOf(w.ctx, *nd.meal(m));
  Nutrients& extra = nd.extra;
  for (const auto& [p, qty] : nd.facts.topUps) {
    const auto u = nd.use.find(p->id);
    const double used = u == nd.use.end() ? 0 : u->second;
    // Only the gap is added. If the norm gives 70 g of sugar and the dishes use 45 g, 25 g per
    // person is topped up, which for 100 people adds 2500 g to the demand.
    if (used >= qty) continue;
    const double gap = qty - used;
    s.demand[p->id] += gap * static_cast<double>(nd.people);
    extra.protein += gap * p->protein / 100;
    extra.fat += gap * p->fat / 100;
    extra.carb += gap * p->carb / 100;
  }
  // Nutrients are those of the finished loaf even when bread is baked, although the demand then
  // consists of flour, yeast, salt and oil.
  const auto breadNutrients = [&](const Product* p, double grams) {
    if (!p) return;
    extra.protein += grams * p->protein / 100;
    extra.fat += grams * p->fat / 100;
    extra.carb += grams * p->carb / 100;
  };
  breadNutrients(w.bread.ryeBread, nd.norm.requirement("Хлеб из смеси муки рж. и 1 сорта"));
  breadNutrients(w.bread.wheatBread, nd.norm.requirement("Хлеб из муки 2 сорта"));
  // Derived once at the end from the sums, after both the top-ups and the bread are in.
  extra.calories = caloriesOf(extra.protein, extra.fat, extra.carb);
}

// 7.13 The day's totals, and the extra shared over the meals.
void shareNutrients(NormDay& nd) {
  for (const auto& n : nd.mealNutrients) addNutrients(nd.total, n);
  // The total takes the extra in full before it is divided, so how it is shared does not affect
  // the day's figures.
  addNutrients(nd.total, nd.extra);
  // Other norms have no second breakfast or snack, so their three meals are picked out in the
  // order extraShares expects.
  const std::vector<int> mealIdx = nd.juvenile ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 2, 4};
  std::vector<double> mealCalories;
  for (int m : mealIdx) mealCalories.push_back(nd.mealNutrients[m].calories);
  const std::vector<double> shares =
      steps::extraShares(nd.juvenile, mealCalories, nd.total.calories, nd.extra.calories);
  for (std::size_t i = 0; i < mealIdx.size(); ++i) addNutrients(nd.mealNutrients[mealIdx[i]], nd.extra, shares[i]);
  DayMenu& menu = nd.menu;
  // Rounding comes last, so it does not enter the sums. The displayed meals may therefore differ
  // slightly from the displayed total.
  menu.breakfastNutrients = rounded(nd.mealNutrients[0]);
  menu.secondBreakfastNutrients = rounded(nd.mealNutrients[1]);
  menu.lunchNutrients = rounded(nd.mealNutrients[2]);
  menu.afternoonSnackNutrients = rounded(nd.mealNutrients[3]);
  menu.dinnerNutrients = rounded(nd.mealNutrients[4]);
  menu.nutrients = rounded(nd.total);
}

// 7.14 The vegetable-and-cereal index.
void checkOkg(const DayState& s, NormDay& nd, GenerationResult& result) {
  const steps::GroupGrams& norm = nd.facts.okgNorm;
  const double okg = steps::okgIndex(nd.grams, norm);
  // The weights must match those of okgIndex, or a day exactly on the norm would show a deviation.
  const double normOkg = 5 * norm.cereal + norm.potato + norm.vegetable;
  if (auto message = steps::okgWarning(s.label, okg, normOkg, nd.norm.name)) {
    result.warnings.push_back({"warning", std::move(*message), s.date, std::nullopt, false, false});
  }
  nd.menu.okgGrams = roundTo(okg, 0);
}

// 7. One norm's day, from the picks to the finished menu.
DayMenu planNormDay(const Week& w, DayState& s, std::size_t ni, Running& run, GenerationResult& result) {
  const ActiveNorm& an = w.norms[ni];
  // The values are positional and follow the fields of NormDay; the empty braces start the menu,
  // the use and the sums at zero.
  NormDay nd{*an.norm, an.people, w.normFacts[ni], an.norm->id == "norm_app_3", {}, {}, {}, {}, {}, {}};
  // The first day creates an empty rotation for the norm, and later days find it filled.
  const DayPicks picks = pickMeals(w, s, run.rotation[an.norm->id], an.people);
  reportObligatoryMeals(w, s, picks, nd.norm, run, result);
  composeMeals(w, s, picks, nd);
  addCottageCheese(w, s, nd);
  addEggs(w, s, nd);
  addJuvenileMeals(w, s, nd);
  // The dishes have to be complete by this point: one added later would be neither scaled nor
  // booked in proportion to the norm. The steps below read the scaled masses.
  scaleToNorm(w.ctx, nd);
  bookUse(w, s, nd);
  addBread(w, s, nd);
  countNutrients(w, s, nd);
  shareNutrients(nd);
  checkOkg(s, nd, result);
  // The menu is a member of a local object and would be copied without the move.
  return std::move(nd.menu);
}

// 8. The day's demand through the substitution pass, against the running stock.
void substituteAndBook(const Week& w, const DayState& s, Running& run, GenerationResult& result) {
  SubstitutionRules::DayContext dayCtx;
  // Assigns just the base part, so the pass works under the same switches that availability was
  // computed with; the fields of the day are set separately.
  static_cast<SubstitutionRules::RunSwitches&>(dayCtx) = w.ctx.run;
  dayCtx.date = s.date;
  dayCtx.dayNumber = s.day + 1;
  // Called once a day with the demand of all norms together, so they draw on one stock and none is
  // served ahead of another.
  const Quantities finalDemand = w.ctx.rules.dailyPass(s.demand, run.stock, dayCtx, result.appliedSubstitutions);
  // Usage is taken from the demand the pass returns, not from the one the dishes asked for.
  for (const auto& [id, q] : finalDemand) result.weeklyUsage[id] += q;
  // Stores a copy of the stock at the end of the day, before the next day's deliveries.
  result.stockTimeline.push_back({s.date, run.stock});
}

// The first planned delivery of a product after `date`, or "".
std::string nextDelivery(const GenerationInput& in, long long id, const std::string& date) {
  std::string next;
  for (const Delivery& d : in.deliveries) {
    // ISO dates sort as text in calendar order. The comparison is strict because today's
    // deliveries are already in the stock.
    if (d.productId == id && d.quantity > 0 && d.date > date && (next.empty() || d.date < next)) next = d.date;
  }
  return next;
}

// 9. Products that ran out, once per generation, in key order so the same inputs give the same list.
void reportRunOuts(const Week& w, const DayState& s, Running& run, GenerationResult& result) {
  std::vector<long long> negative;
  for (const auto& [id, q] : run.stock) {
    // The small tolerance keeps rounding noise around zero from being reported as a shortage.
    if (q < -1e-9 && !run.reported.count(id) && !w.deliveredBread.count(id)) negative.push_back(id);
  }
  std::sort(negative.begin(), negative.end());
  for (long long id : negative) {
    const Product* p = w.ctx.product(id);
    // Skipped without being marked as reported; such a product still appears in the weekly
    // sufficiency table.
    if (p && w.ctx.isPerishableProduct(id) && !w.in.allowPerishableSubstitutions) continue;
    run.reported.insert(id);
    const auto initialIt = w.in.stock.find(id);
    const double initial = initialIt == w.in.stock.end() ? 0 : initialIt->second;
    const auto deliveredIt = run.deliveredSoFar.find(id);
    const double delivered = deliveredIt == run.deliveredSoFar.end() ? 0 : deliveredIt->second;
    // The next delivery only matters, and is only looked for, when there was nothing before.
    const std::string next = initial > 0 || delivered > 0 ? std::string() : nextDelivery(w.in, id, s.date);
    result.warnings.push_back(steps::runOutWarning(id, p, initial, delivered, s.date, next));
  }
}

// A missing product counts as zero, and the lookup adds no entry.
double valueOf(const Quantities& q, long long id) {
  const auto it = q.find(id);
  return it == q.end() ? 0.0 : it->second;
}

// 11. Weekly sufficiency, counting the week's planned deliveries: the shortest first, then by name.
std::vector<SufficiencyRow> weeklySufficiency(const Week& w, const Quantities& weeklyUsage) {
  const GenerationInput& in = w.in;
  Quantities weekDeliveries;
  std::set<std::string> weekDates;
  for (int day = 0; day < 7; ++day) weekDates.insert(formatIsoDate(addDays(w.start, day)));
  for (const Delivery& d : in.deliveries) {
    // Only deliveries dated within the seven days count here, unlike in learnWeekStock, which
    // takes them all.
    if (weekDates.count(d.date)) weekDeliveries[d.productId] += d.quantity;
  }
  // The ordered set removes duplicates across the three sources and fixes the order in which rows
  // are built.
  std::set<long long> ids;
  for (const auto& [id, q] : weeklyUsage) ids.insert(id);
  for (const auto& [id, q] : in.stock) ids.insert(id);
  for (const auto& [id, q] : weekDeliveries) ids.insert(id);
  std::vector<SufficiencyRow> rows;
  for (long long id : ids) {
    const double usage = valueOf(weeklyUsage, id);
    // A negative initial stock counts as none.
    const double initial = std::max(0.0, valueOf(in.stock, id));
    const double delivered = valueOf(weekDeliveries, id);
    if (usage == 0 && initial == 0 && delivered == 0) continue;
    const Product* p = w.ctx.product(id);
    SufficiencyRow row;
    row.productId = id;
    row.productName = p ? p->name : "ID " + std::to_string(id);
    row.unit = unitWord(p);
    row.totalWeeklyDemand = roundTo(inUnit(p, usage), 2);
    row.initialStock = roundTo(inUnit(p, initial), 2);
    row.weeklyDeliveries = roundTo(inUnit(p, delivered), 2);
    // 5000 g in stock and 2000 g delivered against a usage of 8000 g leave -1000 g, shown as -1
    // kg.
    row.balance = roundTo(inUnit(p, initial + delivered - usage), 2);
    row.isPerishable = p && w.ctx.isPerishableProduct(id);
    row.isFromWarehouseStock = initial > 0;
    // Judged by the rounded balance, so the status agrees with the number shown: 4 g short rounds
    // to 0.00 kg and counts as sufficient.
    row.status = steps::sufficiencyStatus(row.balance, row.isPerishable, initial, delivered);
    rows.push_back(std::move(row));
  }
  const auto rank = [](const std::string& s) {
    if (s == "stock_exhaustion") return 0;
    if (s == "perishable_delivery_needed") return 1;
    if (s == "sufficient") return 2;
    return 3;
  };
  // By status, then by product name in the pages' Russian order (each name's key computed once).
  std::vector<std::pair<std::pair<int, std::string>, SufficiencyRow>> keyed;
  keyed.reserve(rows.size());
  for (auto& row : rows) {
    auto key = std::make_pair(rank(row.status), engine::russianSortKey(row.productName));
    keyed.emplace_back(std::move(key), std::move(row));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The rows were moved out while the keys were built, so they are filled again here in sorted
  // order.
  for (std::size_t i = 0; i < keyed.size(); ++i) rows[i] = std::move(keyed[i].second);
  return rows;
}

}  // namespace

GenerationResult generateWeeklyMenu(const GenerationInput& in) {
  const auto start = parseIsoDate(in.startDate);
  // An unreadable date is thrown as an exception, while missing norms or dishes come back as a
  // failed result with a message.
  if (!start)
    throw JsonError("startDate", "startDate: ожидается дата в виде ГГГГ-ММ-ДД, получено «" + in.startDate + "»");
  Context ctx(in);
  ctx.week = isoWeek(*start).week;
  learnWeekStock(ctx, in);

  // A local copy, because the pool keeps pointers into it. It lives until the result is complete
  // and must not be sorted or resized after the pool is built.
  std::vector<Dish> sortedDishes = in.dishes;
  std::stable_sort(sortedDishes.begin(), sortedDishes.end(),
                   [](const Dish& a, const Dish& b) { return a.id.value_or(0) < b.id.value_or(0); });
  Week w{in, ctx, *start};
  w.setPool(dishPool(ctx, sortedDishes));
  // Needs the stock learned above, and must come before the first pick or availability test, both
  // of which look the facts up.
  for (const Dish* d : w.pool) ctx.learn(*d);
  w.norms = activeNorms(in);
  if (w.norms.empty()) return failed("Не выбрано ни одной нормы довольствия с ненулевой численностью");
  w.candidates = candidatesOf(ctx, w.pool);
  const Candidates& c = w.candidates;
  // These four lists feed the obligatory meals. Garnishes and drinks may be empty, in which case
  // those places on the menu stay unfilled.
  if (c.breakfasts.empty() || c.soups.empty() || c.mains.empty() || c.fishDishes.empty()) {
    return failed(
        "База данных ТТК пуста или не содержит обязательных типов блюд (каши, супы, мясо, рыба). Пожалуйста, обновите "
        "страницу для инициализации базы ТТК.");
  }
  learnBreadAndBookings(w);
  for (const auto& an : w.norms) w.normFacts.push_back(normFactsOf(ctx, *an.norm));

  GenerationResult result;
  // Created in the order of the norms, so the index ni in the day loop addresses the same norm
  // here.
  for (const auto& an : w.norms) result.menus.push_back({an.norm->id, {}});
  Running run;
  run.stock = in.stock;
  for (int day = 0; day < 7; ++day) {
    DayState s = beginDay(w, run, day);
    // All norms are planned before the stock changes, so they see the same availability for the
    // day; the order of the norms affects only the order of their warnings and menus.
    for (std::size_t ni = 0; ni < w.norms.size(); ++ni) {
      result.menus[ni].second.push_back(planNormDay(w, s, ni, run, result));
    }
    substituteAndBook(w, s, run, result);
    // Must follow the pass, as it looks at the stock the day leaves behind.
    reportRunOuts(w, s, run, result);
  }
  // Reported after the last day, when the days and norms of each shortage are complete.
  run.dishShortages.report(ctx, result.warnings, *start);

  // 10. Success unless a general error was raised.
  result.success = std::none_of(result.warnings.begin(), result.warnings.end(),
                                [](const Warning& w) { return w.type == "error" && !w.productId; });
  result.weeklySufficiency = weeklySufficiency(w, result.weeklyUsage);
  return result;
}

}  // namespace velort::mealplan
