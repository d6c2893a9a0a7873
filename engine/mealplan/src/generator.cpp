#include "velort/mealplan/generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "velort/mealplan/calendar.hpp"
#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

ProductGroup productGroup(std::string_view productName) {
  const std::string n = foldName(productName);
  if (contains(n, "макарон")) return ProductGroup::Macaroni;
  if (containsAny(n, {"крупа", "геркулес", "пшено", "горох", "перловая", "гречневая", "рисовая", "ячневая",
                      "мука пшеничная"}))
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

double dryRatio(std::string_view productName) {
  const std::string n = foldName(productName);
  if (!contains(n, "суш")) return 1;
  if (containsAny(n, {"картоф", "картог", "капуст", "морков"})) return 5;
  if (contains(n, "лук")) return 20;
  return 1;
}

namespace {

constexpr double kUnavailable = -100000000;

std::string fmt(const char* pattern, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

std::string wholeText(double v) { return fmt("%.0f", roundTo(v, 0)); }

// Figures in the texts the screens show are written the Russian way.
std::string decimalComma(std::string s) {
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

Nutrients rounded(const Nutrients& n) {
  return {roundTo(n.protein, 1), roundTo(n.fat, 1), roundTo(n.carb, 1), roundTo(n.calories, 0)};
}

// Everything one generation knows about the catalogue, resolved once.
struct Context {
  const GenerationInput& in;
  ProductCatalog catalog;
  SubstitutionRules rules;
  std::unordered_map<long long, std::string> folded;  // product key -> folded name
  std::unordered_map<long long, std::string> normalized;
  std::unordered_map<long long, ProductGroup> groups;
  std::unordered_map<long long, double> ratios;
  std::unordered_map<long long, bool> perishable;
  std::unordered_map<std::string, const Product*> byNormName;  // the lowest key of a normalised name
  SubstitutionRules::RunSwitches run;  // what this generation's pass may apply
  bool hasStock = false;
  std::unordered_set<long long> availableProducts;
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
    std::vector<long long> missingProducts;                   // what makes the dish unavailable
  };
  std::unordered_map<const Dish*, DishFacts> facts;

  explicit Context(const GenerationInput& input)
      : in(input), catalog(input.products), rules(catalog) {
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
      byNormName.emplace(normalized[p.id], &p);
    }
  }

  void learn(const Dish& d);
  const DishFacts& of(const Dish* d) const { return facts.at(d); }

  const Product* product(long long id) const { return catalog.byId(id); }
  const std::string& foldedName(long long id) const {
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
    if (ing.massBrutto <= 0.1) return true;
    const auto it = normalized.find(ing.productId);
    if (it == normalized.end()) return false;
    const std::string& n = it->second;
    if (!in.allowPerishableSubstitutions && containsAny(n, {"хлеб", "молоко коровье", "чай", "соль", "сахар"}))
      return true;
    return containsAny(n, {"лавровый лист", "перец"});
  }
  // The products that keep a dish from being cooked from stock (an unknown product counts as its key).
  std::vector<long long> missingFor(const Dish& d) const {
    std::vector<long long> missing;
    for (const auto& ing : d.ingredients) {
      if (!product(ing.productId)) {
        missing.push_back(ing.productId);
        continue;
      }
      if (availableProducts.count(ing.productId) || exempt(ing)) continue;
      missing.push_back(ing.productId);
    }
    return missing;
  }
  bool dishHas(const Dish& d, std::initializer_list<std::string_view> words) const {
    for (const auto& ing : d.ingredients) {
      if (product(ing.productId) && containsAny(foldedName(ing.productId), words)) return true;
    }
    return false;
  }
};

struct NormState {
  std::unordered_map<long long, int> lastUsed;
  std::unordered_map<long long, int> useCount;
};

struct Pick {
  const Dish* dish = nullptr;
  bool unavailable = false;  // the best candidate cannot be cooked from stock
};

const std::array<std::string_view, 13> kStaples = {"крупа", "геркулес", "перловая", "гречневая", "пшеничная",
                                                   "рисовая",  "горох",    "ячневая",  "пшено",     "макаронные",
                                                   "картоф",   "картог",   "капуст"};

void Context::learn(const Dish& d) {
  DishFacts f;
  f.missingProducts = missingFor(d);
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
    const bool unavailable = ctx.hasStock && !f.available;
    if (unavailable) score += kUnavailable;
    const long long id = d->id.value_or(0);
    const auto last = state.lastUsed.find(id);
    const int k = day - (last == state.lastUsed.end() ? -999 : last->second);
    if (k == 1) score -= 900;
    else if (k == 2) score -= 400;
    else if (k == 3) score -= 200;
    else if (k == 4) score -= 100;
    else if (k > 7) score += 150;
    const bool soup = d->type == DishType::Soup;
    if (ctx.in.rotateOutDishIds.count(id)) score -= soup ? 500 : 350;
    score += static_cast<double>(((37 * id + 71 * ctx.week + 19 * day) % 23 + 23) % 23) * 12;
    if (!f.isTea) {
      const auto used = state.useCount.find(id);
      const int t = used == state.useCount.end() ? 0 : used->second;
      const int cap = soup ? 2 : 3;
      if (t >= cap) score -= 3500 + (t - cap) * 5000;
      else if (t == 2) score -= 800;
      else if (t == 1) score -= soup ? 350 : 200;
    }
    bool clash = false;
    for (const Dish* other : paired) {
      for (long long a : f.stapleProducts)
        for (const auto& b : other->ingredients) clash = clash || b.productId == a;
    }
    if (clash) score -= 2500;
    if ((ctx.in.forced.milkForEggs || ctx.in.forced.milkForCottageCheese) && f.hasMilk) score += 3000;
    if (ctx.in.forced.butterForMargarine && f.hasButter) score += 2000;
    int shortCount = 0;
    double deficit = 0, totalNeed = 0;
    for (const auto& [productId, mass] : f.shortageRows) {
      const double need = mass * static_cast<double>(headcount);
      const auto h = have.find(productId);
      const double available = h == have.end() ? 0 : h->second;
      totalNeed += need;
      if (available < need) {
        ++shortCount;
        deficit += need - available;
      }
    }
    if (shortCount > 0) {
      score -= 50000 + 100000 * (totalNeed > 0 ? deficit / totalNeed : 1);
    } else if (f.isCompoteOrKissel) {
      score += 3000;
    }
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
    for (++it; it != days.end() && *it == last + 1; ++it) last = *it;
    if (!out.empty()) out += ", ";
    out += std::to_string(first + 1);
    if (last > first) out += (last == first + 1 ? ", " : "–") + std::to_string(last + 1);
  }
  return out;
}

// The products that kept an obligatory meal from being cooked from stock, gathered over the week so that
// each meal kind and product is reported once, with the days and norms it concerns.
class DishShortages {
 public:
  void note(std::size_t kind, long long productId, int day, const std::string& normName) {
    Entry& e = entries_[{kind, productId}];
    e.days.insert(day);
    if (std::find(e.norms.begin(), e.norms.end(), normName) == e.norms.end()) e.norms.push_back(normName);
  }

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
  std::map<std::pair<std::size_t, long long>, Entry> entries_;
};

GenerationResult failed(const std::string& message) {
  GenerationResult r;
  r.success = false;
  r.warnings.push_back({"error", message, std::nullopt, std::nullopt, false, false});
  return r;
}

bool isInGroup(ProductGroup g, ProductGroup scaling) {
  if (scaling == ProductGroup::Cereal) return g == ProductGroup::Cereal || g == ProductGroup::Macaroni;
  return g == scaling;
}

std::string unitWord(const Product* p) {
  if (p && p->unit == "шт") return "шт";
  if (p && (p->unit == "мл" || p->unit == "л")) return "л";
  return "кг";
}

double inUnit(const Product* p, double amount) { return p && p->unit == "шт" ? amount : amount / 1000; }

}  // namespace

GenerationResult generateWeeklyMenu(const GenerationInput& in) {
  const auto start = parseIsoDate(in.startDate);
  if (!start) throw JsonError("startDate", "startDate: ожидается дата в виде ГГГГ-ММ-ДД, получено «" + in.startDate + "»");
  Context ctx(in);
  ctx.week = isoWeek(*start).week;

  // 1. Stock and what it can supply over the week.
  for (const auto& [id, q] : in.stock) ctx.hasStock = ctx.hasStock || q > 0;
  if (ctx.hasStock) {
    // What this run's pass can hand out over the week: stock and deliveries, and the equivalents the pass
    // would give under this run's switches (its own stock included, a fresh vegetable in the seasonal mode
    // counts only its dried form, as the pass hands out nothing else for it).
    Quantities weekStock = in.stock;
    for (const Delivery& d : in.deliveries) {
      if (d.quantity > 0) weekStock[d.productId] += d.quantity;
    }
    for (const Product& p : ctx.catalog.all()) {
      if (ctx.rules.availability(p.id, weekStock, ctx.run) > 0) ctx.availableProducts.insert(p.id);
    }
  }

  // 2. The dish pool: fresh vegetables out of season, dried ones in season.
  std::vector<const Dish*> pool;
  std::vector<Dish> sortedDishes = in.dishes;
  std::stable_sort(sortedDishes.begin(), sortedDishes.end(),
                   [](const Dish& a, const Dish& b) { return a.id.value_or(0) < b.id.value_or(0); });
  for (const Dish& d : sortedDishes) {
    bool drop = false;
    for (const auto& ing : d.ingredients) {
      const auto it = ctx.normalized.find(ing.productId);
      if (it == ctx.normalized.end()) continue;
      const std::string& n = it->second;
      if (in.useDriedVegetables) {
        drop = drop || containsAny(n, {"картофель свежий", "картогель свежий", "капуста свежая", "морковь свежая",
                                       "лук свежий", "свекла столовая свежая"});
      } else {
        drop = drop || containsAny(n, {"картофель сушеный", "картогель сушеный", "капуста сушеная", "морковь сушеная",
                                       "лук сушеный"});
      }
    }
    if (!drop) pool.push_back(&d);
  }
  for (const Dish* d : pool) ctx.learn(*d);
  const auto special = [&](std::string_view name) -> const Dish* {
    for (const Dish* d : pool) {
      if (d->name == name) return d;
    }
    return nullptr;
  };
  const auto availableSpecial = [&](std::string_view name) -> const Dish* {
    const Dish* d = special(name);
    return d && (!ctx.hasStock || ctx.of(d).available) ? d : nullptr;
  };

  // 4. Norms with people, in table order.
  struct ActiveNorm {
    const Norm* norm;
    long long people;
  };
  std::vector<ActiveNorm> norms;
  for (const Norm& n : zarnNorms()) {
    const bool active = std::find(in.activeNormIds.begin(), in.activeNormIds.end(), n.id) != in.activeNormIds.end();
    const auto hc = in.headcount.find(n.id);
    if (active && hc != in.headcount.end() && hc->second > 0) norms.push_back({&n, hc->second});
  }
  if (norms.empty()) return failed("Не выбрано ни одной нормы довольствия с ненулевой численностью");

  // 5. Candidate lists.
  std::vector<const Dish*> breakfasts, soups, mains, fishDishes, garnishes, dinnerGarnishes, lunchDrinks;
  const Dish* tea = nullptr;
  const Dish* firstDrink = nullptr;
  std::vector<const Dish*> looseGarnishes, plainSeconds;
  for (const Dish* d : pool) {
    const bool meat = ctx.dishHas(*d, {"мясо", "говядин", "птиц", "колбас"});
    const bool fish = ctx.dishHas(*d, {"рыба", "сельдь"});
    const std::string name = foldName(d->name);
    switch (d->type) {
      case DishType::ViscousPorridge: breakfasts.push_back(d); break;
      case DishType::Soup: soups.push_back(d); break;
      case DishType::SecondCourse:
        if (fish) fishDishes.push_back(d);
        else if (meat) mains.push_back(d);
        else plainSeconds.push_back(d);
        break;
      case DishType::LoosePorridge: looseGarnishes.push_back(d); break;
      case DishType::Drink:
        if (!firstDrink) firstDrink = d;
        if (containsAny(name, {"компот", "кисель", "чай"})) lunchDrinks.push_back(d);
        break;
      default: break;
    }
    if (!tea && contains(name, "чай")) tea = d;
  }
  if (!tea) tea = firstDrink;
  garnishes = looseGarnishes;
  garnishes.insert(garnishes.end(), plainSeconds.begin(), plainSeconds.end());
  dinnerGarnishes = plainSeconds;
  if (breakfasts.empty() || soups.empty() || mains.empty() || fishDishes.empty()) {
    return failed(
        "База данных ТТК пуста или не содержит обязательных типов блюд (каши, супы, мясо, рыба). Пожалуйста, обновите "
        "страницу для инициализации базы ТТК.");
  }

  GenerationResult result;
  Quantities running = in.stock;
  std::map<std::string, NormState> states;
  for (const auto& an : norms) result.menus.push_back({an.norm->id, {}});

  const Product* ryeBread = ctx.byNormalizedName("хлеб из смеси муки рж. и 1 сорта");
  const Product* wheatBread = ctx.byNormalizedName("хлеб из муки 2 сорта");
  const Product* wheatFlour = ctx.byNormalizedName("мука пшеничная 2 сорта");
  const Product* ryeFlour = ctx.byNormalizedName("мука ржаная обдирная");
  const Product* yeast = ctx.byNormalizedName("дрожжи прессованные");
  const Product* salt = ctx.byNormalizedName("соль");
  const Product* oil = ctx.byNormalizedName("растительное масло");
  const bool baking = in.breadSupplyMethod == "baking";
  std::unordered_set<long long> deliveredBread;
  if (!baking) {
    if (ryeBread) deliveredBread.insert(ryeBread->id);
    if (wheatBread) deliveredBread.insert(wheatBread->id);
  }
  // Dried potato, cabbage, carrot and onion are booked on their fresh products.
  std::unordered_map<long long, long long> bookedOn;
  for (const Product& p : ctx.catalog.all()) {
    const std::string& n = ctx.normalized.at(p.id);
    if (!contains(n, "суш") || dryRatio(p.name) <= 1) continue;
    const Product* fresh = nullptr;
    if (containsAny(n, {"картоф", "картог"})) {
      fresh = ctx.byNormalizedName("картофель свежий");
      if (!fresh) fresh = ctx.byNormalizedName("картогель свежий");
    } else if (contains(n, "капуст")) {
      fresh = ctx.byNormalizedName("капуста свежая");
    } else if (contains(n, "морков")) {
      fresh = ctx.byNormalizedName("морковь свежая");
    } else if (contains(n, "лук")) {
      fresh = ctx.byNormalizedName("лук свежий");
    }
    if (fresh) bookedOn[p.id] = fresh->id;
  }

  // What the day loop asks of each norm, worked out once.
  struct NormFacts {
    std::vector<std::pair<ProductGroup, double>> requirementGroups;
    std::vector<std::pair<const Product*, double>> topUps;  // products no group scales: fats, sugar, milk, ...
    double cereal = 0, potato = 0, vegetable = 0;           // the norm's side of the vegetable-and-cereal index
  };
  std::vector<NormFacts> normFacts;
  for (const auto& an : norms) {
    NormFacts f;
    for (const auto& [name, qty] : an.norm->requirements) {
      const ProductGroup g = productGroup(name);
      f.requirementGroups.emplace_back(g, qty);
      if (contains(name, "Хлеб")) continue;
      if (g == ProductGroup::Cereal || g == ProductGroup::Macaroni) f.cereal += qty;
      else if (g == ProductGroup::Potato) f.potato += qty;
      else if (g == ProductGroup::Vegetable) f.vegetable += qty;
      const Product* p = ctx.byNormalizedName(normalizeProductName(name));
      if (p && ctx.group(p->id) == ProductGroup::None) f.topUps.emplace_back(p, qty);
    }
    normFacts.push_back(std::move(f));
  }

  std::unordered_set<long long> reported;
  DishShortages dishShortages;
  Quantities deliveredSoFar;
  // The first planned delivery of a product after `date`, or "".
  const auto nextDelivery = [&](long long id, const std::string& date) {
    std::string next;
    for (const Delivery& d : in.deliveries) {
      if (d.productId == id && d.quantity > 0 && d.date > date && (next.empty() || d.date < next)) next = d.date;
    }
    return next;
  };
  for (int day = 0; day < 7; ++day) {
    const CivilDate civil = addDays(*start, day);
    const std::string date = formatIsoDate(civil);
    const std::string dayLabel = std::to_string(day + 1);
    for (const Delivery& d : in.deliveries) {
      if (d.date != date) continue;
      running[d.productId] += d.quantity;
      deliveredSoFar[d.productId] += d.quantity;
    }
    Quantities have;
    for (const Product& p : ctx.catalog.all()) have[p.id] = ctx.rules.availability(p.id, running, ctx.run);
    const bool fishAtLunch = in.fishDayOfWeek >= 0 && in.fishDayOfWeek <= 4 && weekdayIndex(civil) == in.fishDayOfWeek;
    Quantities dayDemand;

    for (std::size_t ni = 0; ni < norms.size(); ++ni) {
      const Norm& norm = *norms[ni].norm;
      const long long people = norms[ni].people;
      const bool juvenile = norm.id == "norm_app_3";
      NormState& state = states[norm.id];
      const NormFacts& facts = normFacts[ni];
      const auto warn = [&](const std::string& message) {
        result.warnings.push_back({"warning", message, date, std::nullopt, false, false});
      };

      // 7.1 Picks.
      const Pick porridge = pickDish(ctx, breakfasts, have, state, day, people, {});
      const Pick soup = pickDish(ctx, soups, have, state, day, people, {});
      std::vector<const Dish*> paired;
      if (soup.dish) paired.push_back(soup.dish);
      const Pick main = pickDish(ctx, mains, have, state, day, people, paired);
      if (main.dish) paired.push_back(main.dish);
      if (porridge.dish) paired.push_back(porridge.dish);
      const Pick garnish = pickDish(ctx, garnishes, have, state, day, people, paired);
      const Pick drink = pickDish(ctx, lunchDrinks, have, state, day, people, {});
      const Pick fish = pickDish(ctx, fishDishes, have, state, day, people, {});
      std::vector<const Dish*> fishPaired;
      if (fish.dish) fishPaired.push_back(fish.dish);
      const Pick dinnerGarnish = pickDish(ctx, dinnerGarnishes, have, state, day, people, fishPaired);

      // 7.2 A meal whose dish the stock cannot supply is reported by the products it lacks, once a week
      // (after the loop); a meal with no dish at all is reported on its day.
      const std::string& nn = norm.name;
      const Pick* obligatory[] = {&porridge, &soup, &main, &fish};
      for (std::size_t kind = 0; kind < std::size(obligatory); ++kind) {
        const Pick& pick = *obligatory[kind];
        if (!pick.dish) {
          warn("День " + dayLabel + ": не удалось подобрать " + std::string(kMealKinds[kind].what) + " (" + nn +
               ") — " + std::string(kMealKinds[kind].shortOf));
        } else if (pick.unavailable) {
          for (long long id : ctx.of(pick.dish).missingProducts) dishShortages.note(kind, id, day, norm.name);
        }
      }

      // 7.3 Meals (on the fish day the fish dish is lunch's second course and the meat dish goes to dinner).
      DayMenu menu;
      menu.date = date;
      menu.juvenile = juvenile;
      const auto add = [](std::vector<Dish>& meal, const Dish* d) {
        if (d) meal.push_back(*d);
      };
      add(menu.breakfast, porridge.dish);
      add(menu.breakfast, tea);
      add(menu.lunch, soup.dish);
      add(menu.lunch, fishAtLunch ? fish.dish : main.dish);
      add(menu.lunch, garnish.dish);
      add(menu.lunch, drink.dish);
      add(menu.dinner, fishAtLunch ? main.dish : fish.dish);
      add(menu.dinner, dinnerGarnish.dish);
      add(menu.dinner, tea);

      // 7.4 Cottage cheese.
      if (norm.requirement("Творог") > 0) {
        std::vector<const Dish*> present, usable;
        for (auto name : {"Запеканка творожная", "Сырники из творога", "Творог с сахаром (порциями)", "Творог со сметаной"}) {
          if (const Dish* d = special(name)) present.push_back(d);
        }
        for (const Dish* d : present) {
          if (!ctx.hasStock || ctx.of(d).available) usable.push_back(d);
        }
        if (usable.empty()) {
          if (const Dish* d = special("Творог с сахаром (порциями)")) usable.push_back(d);
          else usable = present;
        }
        if (!usable.empty()) add(menu.breakfast, usable[day % usable.size()]);
      }

      // 7.5 Eggs.
      const double eggs = norm.requirement("Яйцо куриное");
      if (eggs > 0) {
        std::vector<const Dish*> present, usable;
        for (auto name : {"Омлет натуральный", "Яйцо вареное", "Омлет с сыром"}) {
          if (const Dish* d = special(name)) present.push_back(d);
        }
        for (const Dish* d : present) {
          if (!ctx.hasStock || ctx.of(d).available) usable.push_back(d);
        }
        if (usable.empty()) {
          if (const Dish* d = special("Яйцо вареное")) usable.push_back(d);
        }
        const auto among = [&](std::string_view name) {
          return std::find_if(usable.begin(), usable.end(), [&](const Dish* d) { return d->name == name; }) != usable.end();
        };
        const Dish* chosen = nullptr;
        if (eggs >= 0.8) {
          if (!usable.empty()) chosen = usable[day % usable.size()];
        } else if (eggs >= 0.4) {
          if (day == 1 || day == 3 || day == 5 || day == 6) {
            chosen = (day == 1 || day == 5) && among("Омлет натуральный") ? special("Омлет натуральный") : special("Яйцо вареное");
          }
        } else if (day == 5 || day == 6) {
          chosen = special("Яйцо вареное");
        }
        add(menu.breakfast, chosen);
      }

      // 7.6 Juvenile meals.
      if (juvenile) {
        std::vector<const Dish*> second;
        for (auto name : {"Бутерброд с сыром", "Бутерброд с колбасой", "Яблоки свежие (выдача порциями)"}) {
          if (const Dish* d = availableSpecial(name)) second.push_back(d);
        }
        const Dish* apples = special("Яблоки свежие (выдача порциями)");
        if (!second.empty()) add(menu.secondBreakfast, second[day % second.size()]);
        else add(menu.secondBreakfast, apples ? apples : special("Бутерброд с сыром"));
        const Dish* juice = special("Сок плодовый натуральный");
        const Dish* cocoa = special("Какао с молоком");
        add(menu.secondBreakfast, day % 2 == 0 ? juice : (cocoa ? cocoa : juice));
        if (const Dish* salad = availableSpecial("Салат из свежей капусты и моркови")) {
          menu.lunch.insert(menu.lunch.begin(), *salad);
        }
        std::vector<const Dish*> snack;
        for (auto name : {"Булочка сдобная (выпечка ВК)", "Печенье (кондитерские изделия)"}) {
          if (const Dish* d = availableSpecial(name)) snack.push_back(d);
        }
        if (!snack.empty()) add(menu.afternoonSnack, snack[day % snack.size()]);
        else {
          const Dish* bun = special("Булочка сдобная (выпечка ВК)");
          add(menu.afternoonSnack, bun ? bun : special("Печенье (кондитерские изделия)"));
        }
        add(menu.afternoonSnack, availableSpecial("Яблоки свежие (выдача порциями)"));
        if (day == 1 || day == 3 || day == 5) {
          if (const Dish* poultry = availableSpecial("Котлеты из мяса птицы с соусом")) {
            for (Dish& d : menu.dinner) {
              const std::string n = foldName(d.name);
              if (containsAny(n, {"рыб", "сельдь"})) {
                d = *poultry;
                break;
              }
            }
          }
        }
      }

      // 7.7 Group scaling to the norm.
      std::vector<std::vector<Dish>*> meals = {&menu.breakfast, &menu.secondBreakfast, &menu.lunch, &menu.afternoonSnack,
                                               &menu.dinner};
      for (ProductGroup g : {ProductGroup::Cereal, ProductGroup::Potato, ProductGroup::Vegetable, ProductGroup::Meat,
                             ProductGroup::Fish, ProductGroup::CottageCheese, ProductGroup::Eggs}) {
        double target = 0;
        for (const auto& [group, qty] : facts.requirementGroups) {
          if (isInGroup(group, g)) target += qty;
        }
        if (target <= 0) continue;
        double actual = 0;
        for (auto* meal : meals)
          for (const Dish& d : *meal)
            for (const auto& ing : d.ingredients)
              if (ctx.product(ing.productId) && isInGroup(ctx.group(ing.productId), g))
                actual += ing.massBrutto * ctx.ratio(ing.productId);
        if (actual <= 0) continue;
        const double factor = target / actual;
        for (auto* meal : meals) {
          for (Dish& d : *meal) {
            const bool boiledEgg =
                g == ProductGroup::Eggs && containsAny(foldName(d.name), {"яйцо вареное", "яйца вареные"});
            for (auto& ing : d.ingredients) {
              if (!ctx.product(ing.productId) || !isInGroup(ctx.group(ing.productId), g)) continue;
              const double r = ctx.ratio(ing.productId);
              const double v = ing.massBrutto * r * factor / r;
              if (g == ProductGroup::Cereal) ing.massBrutto = roundTo(v, 0);
              else if (boiledEgg)
                ing.massBrutto = std::max(1.0, roundTo(v, 0));
              else ing.massBrutto = roundTo(v, 2);
            }
          }
        }
      }

      // 7.8 Per-person use and the institution's demand.
      Quantities use;
      double cereal = 0, potato = 0, vegetable = 0;
      for (auto* meal : meals) {
        for (const Dish& d : *meal) {
          for (const auto& ing : d.ingredients) {
            if (!ctx.product(ing.productId)) continue;
            const double r = ctx.ratio(ing.productId);
            const auto booked = bookedOn.find(ing.productId);
            if (booked != bookedOn.end()) use[booked->second] += ing.massBrutto * r;
            else use[ing.productId] += ing.massBrutto;
            const ProductGroup g = ctx.group(ing.productId);
            if (g == ProductGroup::Cereal || g == ProductGroup::Macaroni) cereal += ing.massBrutto * r;
            else if (g == ProductGroup::Potato) potato += ing.massBrutto * r;
            else if (g == ProductGroup::Vegetable) vegetable += ing.massBrutto * r;
          }
        }
      }
      for (const auto& [id, q] : use) dayDemand[id] += q * static_cast<double>(people);

      // 7.9 Bread.
      const double R = norm.requirement("Хлеб из смеси муки рж. и 1 сорта") * static_cast<double>(people);
      const double W = norm.requirement("Хлеб из муки 2 сорта") * static_cast<double>(people);
      if (!baking) {
        if (ryeBread) dayDemand[ryeBread->id] += R;
        if (wheatBread) dayDemand[wheatBread->id] += W;
      } else {
        if (ryeFlour) dayDemand[ryeFlour->id] += 0.5 * R;
        if (wheatFlour) dayDemand[wheatFlour->id] += 0.3 * R + 0.78 * W;
        if (yeast) dayDemand[yeast->id] += 0.02 * (R + W);
        if (salt) dayDemand[salt->id] += 0.012 * R + 0.01 * W;
        if (oil) dayDemand[oil->id] += 0.002 * (R + W);
      }

      // 7.10 Meal nutrients.
      Nutrients mealN[5];
      for (int m = 0; m < 5; ++m) mealN[m] = nutrientsOf(ctx, *meals[m]);

      // 7.11 Top-up of the norm's products no dish carries enough of; 7.12 bread.
      Nutrients extra;
      for (const auto& [p, qty] : facts.topUps) {
        const auto u = use.find(p->id);
        const double used = u == use.end() ? 0 : u->second;
        if (used >= qty) continue;
        const double gap = qty - used;
        dayDemand[p->id] += gap * static_cast<double>(people);
        extra.protein += gap * p->protein / 100;
        extra.fat += gap * p->fat / 100;
        extra.carb += gap * p->carb / 100;
      }
      const auto breadNutrients = [&](const Product* p, double grams) {
        if (!p) return;
        extra.protein += grams * p->protein / 100;
        extra.fat += grams * p->fat / 100;
        extra.carb += grams * p->carb / 100;
      };
      breadNutrients(ryeBread, norm.requirement("Хлеб из смеси муки рж. и 1 сорта"));
      breadNutrients(wheatBread, norm.requirement("Хлеб из муки 2 сорта"));
      extra.calories = caloriesOf(extra.protein, extra.fat, extra.carb);

      // 7.13 Day totals, and the extra shared over the meals.
      Nutrients total;
      for (const auto& n : mealN) addNutrients(total, n);
      addNutrients(total, extra);
      std::vector<int> mealIdx = juvenile ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 2, 4};
      std::vector<double> shares = juvenile ? std::vector<double>{0.25, 0.10, 0.35, 0.10, 0.20}
                                            : std::vector<double>{0.325, 0.425, 0.25};
      if (extra.calories > 0) {
        std::vector<double> gaps;
        double sum = 0;
        bool allPositive = true;
        for (std::size_t i = 0; i < mealIdx.size(); ++i) {
          double g = shares[i] * total.calories - mealN[mealIdx[i]].calories;
          if (juvenile) g = std::max(0.0, g);
          allPositive = allPositive && g > 0;
          gaps.push_back(g);
          sum += g;
        }
        if (juvenile ? sum > 0 : allPositive) {
          for (std::size_t i = 0; i < gaps.size(); ++i) shares[i] = gaps[i] / sum;
        }
      }
      for (std::size_t i = 0; i < mealIdx.size(); ++i) addNutrients(mealN[mealIdx[i]], extra, shares[i]);
      menu.breakfastNutrients = rounded(mealN[0]);
      menu.secondBreakfastNutrients = rounded(mealN[1]);
      menu.lunchNutrients = rounded(mealN[2]);
      menu.afternoonSnackNutrients = rounded(mealN[3]);
      menu.dinnerNutrients = rounded(mealN[4]);
      menu.nutrients = rounded(total);

      // 7.14 The vegetable-and-cereal index.
      const double Cn = facts.cereal, Pn = facts.potato, Vn = facts.vegetable;
      const double okg = 5 * std::max(cereal, Cn) + std::max(potato, Pn) + std::max(vegetable, Vn);
      const double normOkg = 5 * Cn + Pn + Vn;
      if (std::abs(okg - normOkg) > 50) {
        warn("День " + dayLabel + ": ОКГ = " + wholeText(okg) + " г (норма по приказу " + wholeText(normOkg) +
             " г, отклонение " + wholeText(okg - normOkg) + " г) — " + nn);
      }
      menu.okgGrams = roundTo(okg, 0);
      result.menus[ni].second.push_back(std::move(menu));
    }

    // The day's demand through the substitution pass, against the running stock.
    SubstitutionRules::DayContext dayCtx;
    static_cast<SubstitutionRules::RunSwitches&>(dayCtx) = ctx.run;
    dayCtx.date = date;
    dayCtx.dayNumber = day + 1;
    const Quantities finalDemand = ctx.rules.dailyPass(dayDemand, running, dayCtx, result.appliedSubstitutions);
    for (const auto& [id, q] : finalDemand) result.weeklyUsage[id] += q;
    result.stockTimeline.push_back({date, running});

    // Products that ran out, once per generation, in key order so the same inputs give the same list.
    std::vector<long long> negative;
    for (const auto& [id, q] : running) {
      if (q < -1e-9 && !reported.count(id) && !deliveredBread.count(id)) negative.push_back(id);
    }
    std::sort(negative.begin(), negative.end());
    for (long long id : negative) {
      const Product* p = ctx.product(id);
      if (p && ctx.isPerishableProduct(id) && !in.allowPerishableSubstitutions) continue;
      reported.insert(id);
      const auto initialIt = in.stock.find(id);
      const double initial = initialIt == in.stock.end() ? 0 : initialIt->second;
      const auto deliveredIt = deliveredSoFar.find(id);
      const double delivered = deliveredIt == deliveredSoFar.end() ? 0 : deliveredIt->second;
      const std::string name = p ? p->name : "ID " + std::to_string(id);
      if (initial > 0 || delivered > 0) {
        // What was there: the initial stock and what had been delivered by that day.
        const double had = initial + delivered;
        result.warnings.push_back({"error",
                                   "Заканчивается на складе: \"" + name + "\" (было " +
                                       decimalComma(fmt("%.1f", roundTo(inUnit(p, had), 1))) + " " + unitWord(p) + ", закончится " +
                                       date + ")",
                                   std::nullopt, id, true, false});
      } else if (const std::string next = nextDelivery(id, date); !next.empty()) {
        // Not on stock yet, but a delivery of it is planned later in the week.
        result.warnings.push_back({"warning",
                                   "Не хватает до поставки: \"" + name + "\" (нехватка с " + date +
                                       ", плановая поставка " + next + ")",
                                   date, id, true, false});
      } else {
        result.warnings.push_back({"info", "Не числится в ТЫЛ-15: \"" + name + "\" (требуется по нормам питания)",
                                   std::nullopt, id, false, true});
      }
    }
  }

  dishShortages.report(ctx, result.warnings, *start);

  // 8. Success unless a general error was raised.
  result.success = std::none_of(result.warnings.begin(), result.warnings.end(),
                                [](const Warning& w) { return w.type == "error" && !w.productId; });

  // 9. Weekly sufficiency, counting the week's planned deliveries.
  Quantities weekDeliveries;
  std::set<std::string> weekDates;
  for (int day = 0; day < 7; ++day) weekDates.insert(formatIsoDate(addDays(*start, day)));
  for (const Delivery& d : in.deliveries) {
    if (weekDates.count(d.date)) weekDeliveries[d.productId] += d.quantity;
  }
  std::set<long long> ids;
  for (const auto& [id, q] : result.weeklyUsage) ids.insert(id);
  for (const auto& [id, q] : in.stock) ids.insert(id);
  for (const auto& [id, q] : weekDeliveries) ids.insert(id);
  const auto valueOf = [](const Quantities& q, long long id) {
    const auto it = q.find(id);
    return it == q.end() ? 0.0 : it->second;
  };
  for (long long id : ids) {
    const double usage = valueOf(result.weeklyUsage, id);
    const double initial = std::max(0.0, valueOf(in.stock, id));
    const double delivered = valueOf(weekDeliveries, id);
    if (usage == 0 && initial == 0 && delivered == 0) continue;
    const Product* p = ctx.product(id);
    SufficiencyRow row;
    row.productId = id;
    row.productName = p ? p->name : "ID " + std::to_string(id);
    row.unit = unitWord(p);
    row.totalWeeklyDemand = roundTo(inUnit(p, usage), 2);
    row.initialStock = roundTo(inUnit(p, initial), 2);
    row.weeklyDeliveries = roundTo(inUnit(p, delivered), 2);
    row.balance = roundTo(inUnit(p, initial + delivered - usage), 2);
    row.isPerishable = p && ctx.isPerishableProduct(id);
    row.isFromWarehouseStock = initial > 0;
    if (row.balance >= 0) row.status = "sufficient";
    else if (row.isPerishable) row.status = "perishable_delivery_needed";
    else if (initial > 0 || delivered > 0) row.status = "stock_exhaustion";
    else row.status = "not_stocked";
    result.weeklySufficiency.push_back(std::move(row));
  }
  const auto rank = [](const std::string& s) {
    if (s == "stock_exhaustion") return 0;
    if (s == "perishable_delivery_needed") return 1;
    if (s == "sufficient") return 2;
    return 3;
  };
  std::stable_sort(result.weeklySufficiency.begin(), result.weeklySufficiency.end(),
                   [&](const SufficiencyRow& a, const SufficiencyRow& b) {
                     const int ra = rank(a.status), rb = rank(b.status);
                     if (ra != rb) return ra < rb;
                     return foldName(a.productName) < foldName(b.productName);
                   });
  return result;
}

}  // namespace velort::mealplan
