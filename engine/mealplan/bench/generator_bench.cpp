// Speed of one weekly generation: all 13 norms with 350 people each on the full seed catalogue, with stock on
// every product so that the substitution pass works too. In memory, and through the JSON boundary the page and
// velort-menu use.
//   cmake --build build --target velort_mealplan_bench && build/engine/mealplan/velort_mealplan_bench
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/generator.hpp"
#include "velort/mealplan/json_io.hpp"

using namespace velort::mealplan;

namespace {

// The seed catalogue as a freshly seeded database holds it, as JSON records.
nlohmann::json weekInput() {
  nlohmann::json products = nlohmann::json::array();
  std::map<std::string, long long> keys;
  long long id = 0;
  for (const auto& p : seedProducts()) {
    keys[p.name] = ++id;
    products.push_back({{"id", id},
                        {"name", p.name},
                        {"unit", p.unit},
                        {"protein_100g", p.protein},
                        {"fat_100g", p.fat},
                        {"carb_100g", p.carb},
                        {"yield_viscous", p.yieldViscous},
                        {"yield_loose", p.yieldLoose},
                        {"yield_soup", p.yieldSoup},
                        // A stock that runs out of some products during the week.
                        {"stock_grams", id % 3 == 0 ? 0 : 100000 * (id % 5 + 1)}});
  }
  nlohmann::json dishes = nlohmann::json::array();
  long long dishId = 0;
  for (const auto& d : seedDishes()) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& i : d.ingredients)
      rows.push_back({{"productId", keys[i.productName]}, {"mass_brutto", i.massBrutto}});
    dishes.push_back(
        {{"id", ++dishId}, {"name", d.name}, {"type", std::string(dishTypeKey(d.type))}, {"ingredients", rows}});
  }
  nlohmann::json headcount = nlohmann::json::object();
  for (const auto& n : zarnNorms()) headcount[n.id] = 350;
  return {
      {"startDate", "2026-12-14"},
      {"headcount", headcount},
      {"products", products},
      {"dishes", dishes},
      {"allowPerishableSubstitutions", true},
      {"deliveries", {{{"date", "2026-12-16"}, {"productId", keys["Картофель свежий"]}, {"quantity_grams", 2000000}}}}};
}

void BM_WeekInMemory(benchmark::State& state) {
  // Read once, as the page reads its records once; the generation itself is what is measured.
  const std::string text = weekInput().dump();
  const velort::engine::JsonDoc doc(text);
  const JsonRef in = doc.root();
  GenerationInput input;
  input.startDate = "2026-12-14";
  for (const auto& n : zarnNorms()) {
    input.headcount[n.id] = 350;
    input.activeNormIds.push_back(n.id);
  }
  const ProductIndex products = readProducts(in["products"]);
  for (const auto& [id, p] : products) {
    input.products.push_back(p);
    if (p.stock != 0) input.stock[id] = p.stock;
  }
  input.dishes = readDishes(in["dishes"]);
  input.allowPerishableSubstitutions = true;
  for (auto _ : state) benchmark::DoNotOptimize(generateWeeklyMenu(input));
}
BENCHMARK(BM_WeekInMemory)->Unit(benchmark::kMillisecond);

void BM_WeekJsonRoundTrip(benchmark::State& state) {
  const std::string text = weekInput().dump();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = generateWeeklyMenuJson(text);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["answer_kB"] = static_cast<double>(bytes) / 1024;
  state.counters["input_kB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_WeekJsonRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
