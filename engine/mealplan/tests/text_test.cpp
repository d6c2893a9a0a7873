/*
 * Checks that differently typed product names fold to one form, that the matching variant folds
 * them further, and that broken UTF-8 does not throw.
 */
#include <gtest/gtest.h>

#include "velort/mealplan/text.hpp"

using namespace velort::mealplan;

TEST(Names, NormalisedForTheCatalogue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  Картофель   свежий ", "картофель свежий"},
      {"КАРТОФЕЛЬ\tСВЕЖИЙ", "картофель свежий"},
      {"Рыба запечённая порциями", "рыба запеченная порциями"},
      {"ЁЖИК", "ежик"},
      {"Консервы овощные \"Морковь гарнирная\"", "консервы овощные морковь гарнирная"},
      {"Суп «Домашний»", "суп домашний"},
      {"Щи “По-старорусски”", "щи по-старорусски"},
      {"Чай 'Байховый'", "чай байховый"},
      {"Рыба сельдь с/м (1,5 кг)", "рыба сельдь с/м (1,5 кг)"},
      {"Milk\u00a0Powder", "milk powder"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizeProductName(in), out) << in;
}

TEST(Names, MatchingVariantDropsPunctuation) {
  // The comma goes without leaving a space, so "1,5" turns into "15", while the slash stays.
  EXPECT_EQ(normalizeForMatching("Рыба сельдь с/м (1,5 кг)."), "рыба сельдь с/м 15 кг");
  EXPECT_EQ(normalizeForMatching("Суп-лапша домашняя"), "суплапша домашняя");
}

TEST(Names, MalformedBytesDoNotBreakFolding) {
  // The 3 counts bytes: two for "К" and the first of "а", which cuts that letter in half. 0xFF is
  // not valid anywhere in UTF-8.
  const std::string broken = std::string("Ка\xD0", 3) + "\xFF" + "Ша";
  EXPECT_NO_THROW(foldName(broken));
  EXPECT_EQ(foldName("ПРОДУКТ Ё"), "продукт е");
}
