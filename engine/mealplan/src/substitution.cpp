/*
 * Replaces products that are short or in surplus with equivalents, for one day at a time, and
 * records each replacement. ProductCatalog finds products by id or normalised name;
 * SubstitutionRules resolves the products it needs once, in its constructor, and keeps pointers to
 * them. dailyPass copies the demand into a Ledger, which also works directly on the caller's
 * stock, then applies forced replacements, vegetables, other shortages and the final withdrawal in
 * that order. availability answers a separate question, how much of a product could be supplied,
 * and must use the same ratios and switches as the pass.
 */
#include "velort/mealplan/substitution.hpp"

#include <algorithm>
#include <cmath>

#include "velort/mealplan/dishes.hpp"
#include "velort/mealplan/text.hpp"

namespace velort::mealplan {

// Sorting by id makes name lookup repeatable: when two products normalise to one name, emplace
// keeps the first, which is the one with the lower id. products_ and matchNames_ share their
// positions, and both maps store such positions, so the vectors must not be reordered afterwards.
ProductCatalog::ProductCatalog(std::vector<Product> productsInKeyOrder) : products_(std::move(productsInKeyOrder)) {
  std::sort(products_.begin(), products_.end(), [](const Product& a, const Product& b) { return a.id < b.id; });
  matchNames_.reserve(products_.size());
  for (std::size_t i = 0; i < products_.size(); ++i) {
    index_.emplace(products_[i].id, i);
    matchNames_.push_back(normalizeForMatching(products_[i].name));
    byName_.emplace(matchNames_.back(), i);
  }
}

const Product* ProductCatalog::byId(long long id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &products_[it->second];
}

// The names are alternatives in order of preference: the first one found wins, even if a later one
// is in the catalogue too. The result points into products_ and lives no longer than the
// catalogue.
const Product* ProductCatalog::byName(std::initializer_list<std::string_view> names) const {
  for (auto n : names) {
    const auto it = byName_.find(normalizeForMatching(n));
    if (it != byName_.end()) return &products_[it->second];
  }
  return nullptr;
}

const std::string& ProductCatalog::matchName(long long id) const {
  // The method returns a reference, so an unknown id needs an empty string that outlives the call.
  static const std::string none;
  const auto it = index_.find(id);
  return it == index_.end() ? none : matchNames_[it->second];
}

namespace {

// A null product and a product without an entry both count as 0, and find is used so that reading
// adds no entry.
double stockOf(const Quantities& q, const Product* p) {
  if (!p) return 0;
  const auto it = q.find(p->id);
  return it == q.end() ? 0 : it->second;
}

std::string unitOr(const Product* p, std::string_view fallback) {
  return p && !p->unit.empty() ? p->unit : std::string(fallback);
}

// The day's demand and the running stock, with what has already been taken from stock for each product.
class Ledger {
 public:
  // The demand is copied and the stock is held by reference: the caller's demand stays as it was,
  // while each withdrawal changes the caller's stock at once.
  Ledger(const Quantities& demand, Quantities& stock) : demand_(demand), stock_(stock) {}

  double demand(const Product* p) const { return stockOf(demand_, p); }
  double stock(const Product* p) const { return stockOf(stock_, p); }
  // Stock left for substitutions: the running stock less the product's own demand not yet taken from it.
  double free(const Product* p) const {
    if (!p) return 0;
    // With stock 500, demand 200 and nothing taken, 300 is free. After take(p, 100) the stock is
    // 400, demand 300 and taken 100, so 200 is still pending and 200 is free.
    const double pending = demand(p) - stockOf(taken_, p);
    return std::max(0.0, stock(p) - pending);
  }
  // The floor at 0 absorbs small negative remainders from conversions such as x * 100 / 85. The
  // product must not be null.
  void setDemand(const Product* p, double v) { demand_[p->id] = std::max(0.0, v); }
  // Takes x of the product: its demand grows by x and its stock falls by x.
  void take(const Product* p, double x) {
    // Demand and taken_ must grow together, otherwise settle would withdraw the same amount again.
    demand_[p->id] += x;
    stock_[p->id] -= x;
    taken_[p->id] += x;
  }
  // Covers up to `amount` of the product's existing demand from its own stock; returns what was covered.
  double coverFromOwnStock(const Product* p, double amount) {
    // A negative stock covers nothing. amount must not be negative, because clamp needs its lower
    // bound not above its upper one; coverShortage returns before that can happen.
    const double covered = std::clamp(stock(p), 0.0, amount);
    stock_[p->id] -= covered;
    taken_[p->id] += covered;
    return covered;
  }
  // Step 4: whatever demand is still untaken comes out of stock.
  void settle() {
    // Uncovered demand is withdrawn too, so stock can go below zero: with demand 100 and stock 60,
    // 60 is taken earlier and the last 40 leave the stock at -40.
    for (const auto& [id, d] : demand_) stock_[id] -= d - stockOf(taken_, id);
  }
  Quantities result() const { return demand_; }

 private:
  // Members named stockOf hide the free function of that name inside the class, so both forms, by
  // id and by pointer, are given here.
  static double stockOf(const Quantities& q, long long id) {
    const auto it = q.find(id);
    return it == q.end() ? 0 : it->second;
  }
  static double stockOf(const Quantities& q, const Product* p) { return p ? stockOf(q, p->id) : 0; }

  Quantities demand_;
  Quantities& stock_;
  Quantities taken_;
};

// A substitute gives `to` of itself for every `from` of the replaced product. Both stay the rule's written
// figures (85 per 100, 1 per 5) so that a cover worked back from what was taken rounds as the decimal
// figures say: 61.1 g of dried carrot cover 61.1 × 5 = 305.5 g, not 305.4999… from a division by 0.2.
struct Substitute {
  // May be null when the catalogue lacks the product; coverShortage skips such an entry.
  const Product* product;
  double to;
  double from;
  std::string_view ruleId;
  std::string text;
  std::string_view fromUnitFallback = "г";
  std::string_view toUnitFallback = "г";
};

}  // namespace

// A product that the catalogue lacks leaves a null pointer, and the rules that need it are passed
// over. The pointers lead into the catalogue given here, so it must outlive this object.
SubstitutionRules::SubstitutionRules(const ProductCatalog& catalog)
    : catalog_(catalog),
      milk_(catalog.byName({"молоко коровье", "молоко"})),
      egg_(catalog.byName({"яйцо куриное"})),
      cottage_(catalog.byName({"творог"})),
      beef_(catalog.byName({"мясо говядина блочная", "мясо говядина"})),
      cannedBeef_(catalog.byName({"Консервы мясные \"Говядина тушеная\""})),
      poultry_(catalog.byName({"мясо птицы"})),
      margarine_(catalog.byName({"маргарин"})),
      butter_(catalog.byName({"масло коровье (сливочное)"})),
      herring_(catalog.byName({"рыба сельдь с/м"})),
      fillet_(catalog.byName({"филе рыбное с/м (тресковых пород)"})),
      cannedFish_(catalog.byName({"консервы рыбные"})),
      driedFruit_(catalog.byName({"фрукты сушеные", "сухофрукты"})),
      juice_(catalog.byName({"соки плодовые"})),
      kissel_(catalog.byName({"кисель сухой"})),
      vitaminKissel_(catalog.byName({"кисель сухой витаминизированный"})) {
  // The order of this list is the order in which the fish are used up in place of herring.
  for (auto name : {"рыба минтай с/м", "рыба хек с/м", "рыба треска с/м (тресковых пород)", "рыба путассу с/м"}) {
    if (const Product* p = catalog.byName({name})) otherFish_.push_back(p);
  }
  // ratio is the amount of fresh product that one part of dried replaces: at 5, 1000 g of fresh
  // needs 200 g of dried, at 20 only 50 g. The preserved forms are used in the order listed.
  const auto pair = [&](std::initializer_list<std::string_view> fresh, std::initializer_list<std::string_view> dried,
                        double ratio, std::initializer_list<std::string_view> preserved) {
    VegetablePair v;
    v.fresh = catalog.byName(fresh);
    v.dried = catalog.byName(dried);
    v.ratio = ratio;
    for (auto n : preserved) {
      if (const Product* p = catalog.byName({n})) v.preserved.push_back(p);
    }
    vegetables_.push_back(std::move(v));
  };
  pair({"картофель свежий", "картогель свежий"}, {"картофель сушеный", "картогель сушеный"}, 5, {});
  pair({"капуста свежая"}, {"капуста сушеная"}, 5,
       {"капуста квашеная", "Консервы, маринады овощные \"Капуста белокочанная маринованная\"",
        "Консервы, маринады овощные \"Капуста белокочанная с морковью\""});
  pair({"морковь свежая"}, {"морковь сушеная"}, 5, {"Консервы овощные \"Морковь гарнирная\""});
  pair({"лук свежий"}, {"лук сушеный"}, 20, {"Консервы, маринады овощные \"Лук репчатый маринованный\""});
  pair({"свекла столовая свежая", "свекла свежая"}, {"свекла сушеная"}, 5,
       {"Консервы, маринады овощные \"Свекла столовая маринованная\""});
}

// The ids must stay the same strings that dailyPass and availability pass to enabled().
// catalogueJson publishes this list too, so a new rule has to be added here as well.
const std::vector<std::string_view>& SubstitutionRules::ruleIds() {
  static const std::vector<std::string_view> ids = {"egg_to_milk",
                                                    "cottage_cheese_to_milk",
                                                    "meat_to_canned",
                                                    "meat_to_poultry",
                                                    "margarine_to_butter",
                                                    "vegetables_to_dried",
                                                    "vegetables_to_pickled",
                                                    "milk_to_egg",
                                                    "milk_to_cottage_cheese",
                                                    "fish_to_alt_fish",
                                                    "fish_to_fillet",
                                                    "fish_to_canned",
                                                    "fish_to_meat",
                                                    "fruit_to_juice",
                                                    "kissel_to_vitaminized"};
  return ids;
}

// Returns an amount in the product's own unit. Substitutes count only when none of the product
// itself is left, and they count with their whole stock, without deducting demand of their own,
// unlike free() in the pass. An unknown product gives 0.
double SubstitutionRules::availability(long long productId, const Quantities& stock, const RunSwitches& run) const {
  const Product* p = catalog_.byId(productId);
  if (!p) return 0;
  const auto positive = [&](const Product* q) { return std::max(0.0, stockOf(stock, q)); };
  const double own = positive(p);

  for (const auto& v : vegetables_) {
    // Comparing addresses works because both pointers come from the same catalogue, where a
    // product has one place.
    if (v.fresh != p) continue;
    if (run.seasonal()) {
      // The pass hands out the dried form for the whole demand and never touches the fresh stock.
      if (v.dried && run.enabled("vegetables_to_dried")) return v.ratio * positive(v.dried);
      return own;
    }
    if (own > 0) return own;
    double sum = 0;
    if (run.enabled("vegetables_to_pickled")) {
      for (const Product* q : v.preserved) sum += positive(q);
    }
    if (v.dried && run.enabled("vegetables_to_dried")) sum += v.ratio * positive(v.dried);
    return sum;
  }
  if (own > 0) return own;
  // Equivalents at the ratios, and under the switches, with which the pass covers this product's shortage.
  const auto via = [&](std::string_view rule, double amount) { return run.enabled(rule) ? amount : 0.0; };
  if (p == milk_) {
    if (!run.allowPerishable) return 0;  // the pass lets milk run short rather than replace it
    // Eggs count whole, as in the pass: 10.7 eggs give 10 × 150 = 1500 ml. 30 g of cottage cheese
    // add 30 × 100 / 15 = 200 ml.
    return via("milk_to_egg", 150 * std::floor(positive(egg_))) +
           via("milk_to_cottage_cheese", positive(cottage_) * 100 / 15);
  }
  if (p == beef_) return via("meat_to_poultry", positive(poultry_)) + via("meat_to_canned", positive(cannedBeef_));
  if (p == herring_) {
    double fish = 0;
    for (const Product* f : otherFish_) fish += positive(f);
    // The factors turn substitute into herring, the reverse of the pass: 150 g of fillet stand for
    // 150 × 100 / 75 = 200 g.
    return via("fish_to_alt_fish", fish) + via("fish_to_fillet", positive(fillet_) * 100 / 75) +
           via("fish_to_canned", positive(cannedFish_) * 100 / 70) + via("fish_to_meat", positive(beef_) * 100 / 67);
  }
  if (p == driedFruit_) return via("fruit_to_juice", positive(juice_) / 3);
  if (p == kissel_) return via("kissel_to_vitaminized", positive(vitaminKissel_));
  if (p == margarine_) return via("margarine_to_butter", positive(butter_) * 100 / 85);
  return 0;
}

// Returns the demand after substitution, lowers stock in place and appends to records. The demand
// passed in is not changed. Steps 1 to 3 only move demand and take part of the stock; settle then
// withdraws the rest, so it has to come last.
Quantities SubstitutionRules::dailyPass(const Quantities& demand, Quantities& stock, const DayContext& day,
                                        std::vector<SubstitutionRecord>& records) const {
  Ledger ledger(demand, stock);
  const auto enabled = [&](std::string_view rule) { return day.enabled(rule); };
  const auto record = [&](const Product* from, const Product* to, double fromAmount, double toAmount,
                          std::string_view fromUnitFallback, std::string_view toUnitFallback, std::string text,
                          std::string_view reason, std::string_view rule) {
    SubstitutionRecord r;
    r.date = day.date;
    r.dayIndex = day.dayNumber;
    r.fromProductId = from->id;
    r.fromProductName = from->name;
    r.toProductId = to->id;
    r.toProductName = to->name;
    // Only the record is rounded to whole units; the ledger goes on with the exact amounts, so
    // rounding does not add up over the steps.
    r.fromAmount = roundTo(fromAmount, 0);
    r.toAmount = roundTo(toAmount, 0);
    r.fromUnit = unitOr(from, fromUnitFallback);
    r.toUnit = unitOr(to, toUnitFallback);
    r.ratioDescription = std::move(text);
    r.reason = std::string(reason);
    r.ruleId = std::string(rule);
    records.push_back(std::move(r));
  };

  // 1. Forced substitutions, to use up surpluses.
  const auto forcedToMilk = [&](const Product* from, double milkPerUnit, std::string_view rule, const char* text,
                                std::string_view fromUnit) {
    if (!from || !milk_ || !enabled(rule)) return;
    const double amount = ledger.demand(from);
    if (amount <= 0) return;
    const double milk = amount * milkPerUnit;
    // All or nothing: with perishables allowed, 2 eggs need 300 ml, and at 250 ml in stock the
    // eggs stay on the menu.
    if (day.allowPerishable && ledger.stock(milk_) < milk) return;
    ledger.setDemand(from, 0);
    ledger.setDemand(milk_, ledger.demand(milk_) + milk);  // taken from stock with the rest of the milk below
    record(from, milk_, amount, milk, fromUnit, "мл", text, "forced_surplus", rule);
  };
  const auto forcedOneToOne = [&](const Product* substitute, std::string_view rule, const char* text) {
    if (!beef_ || !substitute || !enabled(rule)) return;
    // Beef's own stock is not consulted, since the aim is to use up the substitute. A partial swap
    // is allowed, and canned beef goes first, so poultry sees only the beef demand left after it.
    const double x = std::min(ledger.demand(beef_), ledger.free(substitute));
    if (x <= 0) return;
    ledger.take(substitute, x);
    ledger.setDemand(beef_, ledger.demand(beef_) - x);
    record(beef_, substitute, x, x, "г", "г", text, "forced_surplus", rule);
  };
  if (day.forced.milkForEggs) forcedToMilk(egg_, 150, "egg_to_milk", "1 яйцо = 150 мл молока (расход молока)", "шт");
  if (day.forced.milkForCottageCheese)
    forcedToMilk(cottage_, 100.0 / 15, "cottage_cheese_to_milk", "15 г творога = 100 мл молока (расход молока)", "г");
  if (day.forced.cannedForMeat) forcedOneToOne(cannedBeef_, "meat_to_canned", "100 г говядины = 100 г тушенки (1:1)");
  if (day.forced.poultryForMeat) forcedOneToOne(poultry_, "meat_to_poultry", "100 г говядины = 100 г мяса птицы (1:1)");
  if (day.forced.butterForMargarine && margarine_ && butter_ && enabled("margarine_to_butter")) {
    // x is in grams of butter: 200 g of margarine call for 170 g. If only 85 g are free, x is 85
    // and margarine demand falls by 100 g.
    const double x = std::min(ledger.demand(margarine_) * 85 / 100, ledger.free(butter_));
    if (x > 0) {
      ledger.take(butter_, x);
      ledger.setDemand(margarine_, ledger.demand(margarine_) - x * 100 / 85);
      record(margarine_, butter_, x * 100 / 85, x, "г", "г",
             "100 г маргарина = 85 г сливочного масла (улучшение рациона)", "forced_surplus", "margarine_to_butter");
    }
  }

  // Own stock first, then each substitute in order; what nothing covers stays on the product's demand.
  const auto coverShortage = [&](const Product* p, const std::vector<Substitute>& substitutes) {
    const double d = ledger.demand(p);
    if (d <= 0) return;
    double n = d - ledger.coverFromOwnStock(p, d);
    if (n <= 0) return;
    ledger.setDemand(p, d - n);
    for (const Substitute& s : substitutes) {
      // A remainder this small is floating-point residue; without the limit it would draw on the
      // next substitute and leave a record of zero amounts.
      if (n <= 1e-9) break;
      if (!s.product || !enabled(s.ruleId)) continue;
      double taken = std::min(n * s.to / s.from, ledger.free(s.product));
      // Eggs are taken whole: 400 ml of milk ask for ceil(400 / 150) = 3 eggs, and 2.5 free eggs
      // allow 2.
      if (s.ruleId == "milk_to_egg") taken = std::min(std::ceil(n / 150), std::floor(ledger.free(s.product)));
      if (taken <= 0) continue;
      // Rounding up can cover more than is missing: 3 eggs stand for 450 ml when 400 is needed.
      // The cap keeps n from going negative.
      const double covered = std::min(n, taken * s.from / s.to);
      ledger.take(s.product, taken);
      n -= covered;
      record(p, s.product, covered, taken, s.fromUnitFallback, s.toUnitFallback, s.text, "stock_shortage", s.ruleId);
    }
    if (n > 0) ledger.setDemand(p, ledger.demand(p) + n);
  };

  // 2. Vegetables.
  const bool seasonal = day.seasonal();
  // Knows just the two ratios set in the constructor; a pair with another ratio would need a text
  // of its own here.
  const auto driedText = [](double ratio) {
    return ratio == 20 ? std::string("1 кг свежего = 50 г сушеного (1:20)")
                       : std::string("1 кг свежего = 200 г сушеного (1:5)");
  };
  for (const auto& v : vegetables_) {
    if (!v.fresh) continue;
    const double f = ledger.demand(v.fresh);
    if (f <= 0) continue;
    if (seasonal) {
      // Only the vegetable's own dried form replaces it.
      if (!v.dried || !enabled("vegetables_to_dried")) continue;
      ledger.setDemand(v.fresh, 0);
      // The whole demand moves to the dried form whatever its stock is: 1000 g of fresh cabbage
      // become 200 g of dried.
      ledger.take(v.dried, f / v.ratio);
      record(v.fresh, v.dried, f, f / v.ratio, "г", "г", driedText(v.ratio), "seasonal_dried", "vegetables_to_dried");
      continue;
    }
    std::vector<Substitute> subs;
    // Preserved forms are listed before the dried one, so dried stock is touched only for what
    // they leave uncovered.
    for (const Product* q : v.preserved) {
      subs.push_back({q, 1, 1, "vegetables_to_pickled", "1 кг свежего = 1 кг квашеного/маринованного (1:1)"});
    }
    if (v.dried) subs.push_back({v.dried, 1, v.ratio, "vegetables_to_dried", driedText(v.ratio)});
    coverShortage(v.fresh, subs);
  }

  // 3. Shortages of the other replaceable products.
  if (milk_ && day.allowPerishable) {
    coverShortage(milk_, {{egg_, 1, 150, "milk_to_egg", "150 мл коровьего молока = 1 куриное яйцо", "мл", "шт"},
                          {cottage_, 15, 100, "milk_to_cottage_cheese", "100 мл молока = 15 г творога", "мл", "г"}});
  }
  // Beef has to be covered before herring, which may take beef. coverShortage compares the full
  // demand with the stock left: at stock 200 and demand 100, an earlier 67 g for fish would make
  // it 167 against 133 and show a shortage that does not exist.
  if (beef_) {
    coverShortage(beef_, {{poultry_, 1, 1, "meat_to_poultry", "100 г мяса говядины = 100 г мяса птицы (1:1)"},
                          {cannedBeef_, 1, 1, "meat_to_canned", "100 г говядины = 100 г тушенки (1:1)"}});
  }
  if (herring_) {
    std::vector<Substitute> subs;
    for (const Product* f : otherFish_) {
      std::string name = f->name;
      // Drops the leading word so that the text names just the kind of fish. The length comes from
      // the string itself because size() counts bytes, and a Cyrillic letter takes two in UTF-8.
      if (name.rfind("Рыба ", 0) == 0) name = name.substr(std::string("Рыба ").size());
      subs.push_back({f, 1, 1, "fish_to_alt_fish", "100 г сельди = 100 г " + name + " (1:1)"});
    }
    subs.push_back({fillet_, 75, 100, "fish_to_fillet", "100 г рыбы = 75 г рыбного филе"});
    subs.push_back({cannedFish_, 70, 100, "fish_to_canned", "100 г рыбы = 70 г рыбных консервов"});
    // Beef is the last resort for fish, offered only after the other fish, fillet and canned fish,
    // and free() has already set aside what beef dishes still need.
    subs.push_back({beef_, 67, 100, "fish_to_meat", "100 г рыбы = 67 г мяса (замена в пользу улучшения)"});
    coverShortage(herring_, subs);
  }
  if (driedFruit_) {
    coverShortage(driedFruit_,
                  {{juice_, 3, 1, "fruit_to_juice", "100 г сухофруктов = 300 мл сока плодового (1:3)", "г", "мл"}});
  }
  if (margarine_) {
    coverShortage(margarine_, {{butter_, 85, 100, "margarine_to_butter", "100 г маргарина = 85 г сливочного масла"}});
  }
  if (kissel_) {
    coverShortage(kissel_,
                  {{vitaminKissel_, 1, 1, "kissel_to_vitaminized", "100 г киселя = 100 г витаминизированного (1:1)"}});
  }

  // 4. The rest of the demand comes out of stock.
  ledger.settle();
  return ledger.result();
}

}  // namespace velort::mealplan
