/*
 * Looks up static reference data for the meal planner: text keys for dish types, feeding norms by
 * id, tab captions, and the ids of the standard active norms. The lookups are linear scans over
 * small tables, and a miss comes back as a plain fallback value, not an exception. normTabMeta
 * goes through findNorm first and builds a caption from the name only when the id is unknown.
 */
#include "velort/mealplan/catalogue.hpp"

#include <array>

namespace velort::mealplan {

namespace {

// Both directions of the key conversion read this one table, so a new dish type needs a single row
// here and a larger array size.
constexpr std::array<std::pair<DishType, std::string_view>, 7> kTypeKeys{{
    {DishType::ViscousPorridge, "viscous_porridge"},
    {DishType::LoosePorridge, "loose_porridge"},
    {DishType::Soup, "soup"},
    {DishType::SecondCourse, "second_course"},
    {DishType::Salad, "salad"},
    {DishType::Drink, "drink"},
    {DishType::Other, "other"},
}};

}  // namespace

std::string_view dishTypeKey(DishType type) {
  for (const auto& [t, key] : kTypeKeys) {
    if (t == type) return key;
  }
  return "other";
}

std::optional<DishType> parseDishType(std::string_view key) {
  for (const auto& [t, k] : kTypeKeys) {
    if (k == key) return t;
  }
  return std::nullopt;
}

// Matches the product name exactly, with no folding. An absent product gives 0, which callers read
// as "the norm does not ask for it".
double Norm::requirement(std::string_view productName) const {
  for (const auto& [name, qty] : requirements) {
    if (name == productName) return qty;
  }
  return 0;
}

const Norm* findNorm(std::string_view id) {
  for (const auto& n : zarnNorms()) {
    if (n.id == id) return &n;
  }
  return nullptr;
}

NormTabMeta normTabMeta(std::string_view id, std::string_view normName) {
  if (const Norm* n = findNorm(id)) return n->tab;
  NormTabMeta meta;
  // Without a bracket find returns npos, and substr then keeps the whole name. "Норма 5 (летняя)"
  // becomes "Норма 5 " here and loses its trailing space below.
  std::string_view head = normName.substr(0, normName.find('('));
  while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.remove_suffix(1);
  while (!head.empty() && (head.front() == ' ' || head.front() == '\t')) head.remove_prefix(1);
  meta.shortTitle = head.empty() ? "Норма" : std::string(head);
  meta.subtitle = normName.empty() ? "Рацион" : std::string(normName);
  meta.genderOrCat = "Общая";
  meta.badgeColor = "slate";
  return meta;
}

const std::vector<std::string>& standardActiveNormIds() {
  static const std::vector<std::string> ids = {"norm_205_1_ik", "norm_app_4", "norm_app_5", "norm_app_5_2a",
                                               "norm_app_5_pr2v"};
  return ids;
}

}  // namespace velort::mealplan
