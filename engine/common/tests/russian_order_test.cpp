// The engines' order of names against the table the UI's test checks with Intl.Collator('ru') itself
// (names_in_russian_order.json): both sides must give that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "velort/engine/russian_order.hpp"

using velort::engine::compareRussian;
using velort::engine::russianSortKey;

namespace {

std::vector<std::string> namesInOrder() {
  std::ifstream in(VELORT_NAMES_IN_RUSSIAN_ORDER);
  return nlohmann::json::parse(in).at("names").get<std::vector<std::string>>();
}

}  // namespace

TEST(RussianOrder, SortsTheSharedTableAsTheCollator) {
  const auto expected = namesInOrder();
  ASSERT_GT(expected.size(), 10u);
  // From the reverse order and from a rotation, so neither the input order nor a stable sort hides a fault.
  for (int start : {0, 1}) {
    std::vector<std::string> names = expected;
    if (start == 0)
      std::reverse(names.begin(), names.end());
    else
      std::rotate(names.begin(), names.begin() + static_cast<long>(names.size() / 2), names.end());
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const auto& n : names) keyed.emplace_back(russianSortKey(n), n);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> byKey;
    for (const auto& [key, n] : keyed) byKey.push_back(n);
    EXPECT_EQ(byKey, expected);

    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareRussian(a, b) < 0; });
    EXPECT_EQ(names, expected);
  }
}

TEST(RussianOrder, ComparesLevelByLevel) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"Ёжиков Иван", "Ежов Пётр", -1},  // letters first: и before о, ё and е alike
      {"ежов", "ёжов", -1},              // then е before ё
      {"Ёж", "еж", 1},                   // the diacritic outweighs the case
      {"иванов", "Иванов", -1},          // then lower case first
      {"Яблоки", "Xylitol", -1},         // Cyrillic before Latin
      {"Иванов", "Иванов", 0},
      {"Ива\u00ADнов", "Иванов", 0},  // a soft hyphen is not a letter
      {"Иванов\xFF", "Иванов", 1},    // a broken byte sorts, as U+FFFD, after the name without it
      {"Ωмега", "Zorin", 1},          // outside the table: after every letter the table knows
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareRussian(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(compareRussian(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}
