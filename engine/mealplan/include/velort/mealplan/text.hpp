// Name handling shared by every rule that finds products or dishes by name. All rules test a folded name:
// lower-cased (Cyrillic and Latin) with "ё" read as "е", so "Рыба запечённая" meets a rule written "запеченная".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velort::mealplan {

// Lower-cases Cyrillic and Latin letters and reads "ё" as "е"; other bytes pass unchanged.
std::string foldName(std::string_view text);

// The catalogue's normalised name: folded, apostrophes and quotation marks (" « » “ ” „) removed, white-space
// runs collapsed to one space, trimmed.
std::string normalizeProductName(std::string_view name);

// The matching variant: as normalizeProductName, and also without , . - ( ).
std::string normalizeForMatching(std::string_view name);

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (auto p : parts) {
    if (contains(text, p)) return true;
  }
  return false;
}

}  // namespace velort::mealplan
