// embind surface of the meal-plan engine for the page: texts in, JSON out as a view of ASCII bytes (see
// velort/engine/wasm_answer.hpp); failures come back as {"error": text}.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "velort/engine/wasm_answer.hpp"
#include "velort/mealplan/categories.hpp"
#include "velort/mealplan/json_io.hpp"
#include "velort/mealplan/text.hpp"

namespace {

using namespace velort::mealplan;

// The catalogue text is built on the first call and kept in a function-local static. answerView
// hands out a view of bytes, so the string behind it has to outlive this call; a local string
// would be destroyed on return.
emscripten::val catalogueJsonBinding() {
  static const std::string catalogue = catalogueJson();
  return velort::engine::answerView(catalogue);
}

std::string normalizeProductNameBinding(const std::string& name) { return normalizeProductName(name); }
std::string normalizeForMatchingBinding(const std::string& name) { return normalizeForMatching(name); }
std::string productCategoryIdBinding(const std::string& name) { return std::string(productCategory(name).id); }

emscripten::val describeDishesBinding(const std::string& input) {
  // The work goes in as a lambda so that it runs under guardedAnswer, where a throw becomes the
  // error object.
  return velort::engine::guardedAnswer([&] { return describeDishesJson(input); });
}

emscripten::val buildTechCardsBinding(const std::string& input) {
  return velort::engine::guardedAnswer([&] { return buildTechCardsJson(input); });
}

emscripten::val generateWeeklyMenuBinding(const std::string& input) {
  return velort::engine::guardedAnswer([&] { return generateWeeklyMenuJson(input); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(velort_mealplan) {
  // The quoted names are what JavaScript calls, so renaming one breaks its callers. Those ending
  // in Bytes answer with a byte view, the others with a string that embind converts.
  emscripten::function("catalogueJsonBytes", &catalogueJsonBinding);
  emscripten::function("normalizeProductName", &normalizeProductNameBinding);
  emscripten::function("normalizeForMatching", &normalizeForMatchingBinding);
  emscripten::function("productCategoryId", &productCategoryIdBinding);
  emscripten::function("describeDishesBytes", &describeDishesBinding);
  emscripten::function("buildTechCardsBytes", &buildTechCardsBinding);
  emscripten::function("generateWeeklyMenuBytes", &generateWeeklyMenuBinding);
}
