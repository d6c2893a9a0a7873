/*
 * Pins the clothing catalogue and the small rules built on it: categories, wear periods, prices,
 * decree dates, month counting, climate zones and money text. Expected values are written out as
 * literals, so a change to the table or to a lookup shows up here. Lookups start from an item and
 * a norm and fall back from the norm's own value to the base one. Climate changes are made on
 * copies, so the tests can share one catalogue and run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "test_support.hpp"
#include "velort/allowance/catalogue.hpp"
#include "velort/allowance/calculation.hpp"

using namespace velort::allowance;
using namespace velort::allowance::testing;

// A set drops duplicates, so 79 distinct ids from 79 records prove that no id repeats. The price
// check ties the flag to the data both ways: a flagged item costs exactly 0, an unflagged one more
// than 0. The first and last ids fix the ends of the table's order.
TEST(Catalogue, HasTheSeventyNineItemsWithUniqueIdsAndTheSixUnpaidOnes) {
  const auto all = items();
  ASSERT_EQ(all.size(), 79u);
  std::set<std::string_view> ids;
  int men = 0;
  std::set<std::string_view> unpaid;
  for (const Item& it : all) {
    ids.insert(it.id);
    men += it.gender == 'M';
    if (it.noCompensation) {
      unpaid.insert(it.id);
      EXPECT_EQ(it.price, 0) << it.id;
    } else {
      EXPECT_GT(it.price, 0) << it.id;
    }
  }
  EXPECT_EQ(ids.size(), 79u);
  EXPECT_EQ(men, 40);
  EXPECT_EQ(unpaid, (std::set<std::string_view>{"m_shapka_gen", "m_vorotnik", "Palto", "f_shapka_gen", "f_vorotnik",
                                                "f_palto"}));
  EXPECT_EQ(all.front().id, "m_shapka_karakul");
  EXPECT_EQ(all.back().id, "f_remen_poasnoy");
}

TEST(Catalogue, CategoriesOfTheCatalogue) {
  std::map<std::string, int> counts;
  // The expected counts add up to 16 + 15 + 15 + 13 + 10 + 8 + 2 = 79, so no item falls into the
  // catch-all «Прочее». A new item has to raise one of them.
  for (const Item& it : items()) ++counts[itemCategory(it)];
  EXPECT_EQ(counts, (std::map<std::string, int>{{"Верхняя одежда", 16},
                                                {"Головные уборы", 15},
                                                {"Форменная одежда", 15},
                                                {"Аксессуары и фурнитура", 13},
                                                {"Белье и чулочно-носочные изделия", 10},
                                                {"Обувь", 8},
                                                {"Рубашки и блузки", 2}}));
  // Rule order: the winter suit is outer wear although it contains "брюки".
  EXPECT_EQ(getItemCategory("Костюм (куртка и брюки) зимний"), "Верхняя одежда");
  EXPECT_EQ(getItemCategory("Костюм летний (в т.ч. облегченный и повседневный)"), "Форменная одежда");
  EXPECT_EQ(getItemCategory("Воротник съемный из каракуля"), "Аксессуары и фурнитура");
  EXPECT_EQ(getItemCategory("ШАПКА"), "Головные уборы");  // upper case Cyrillic is lowered
  EXPECT_EQ(getItemCategory("Фляга"), "Прочее");
}

// The lookup tries the norm's own field of the decree, then the decree's base field; decree 720
// goes on to 789 when it has no period itself. If nothing is found the answer is nullopt, not 0
// months.
TEST(Catalogue, ResolveWear) {
  struct Case {
    const char* id;
    Decree decree;
    int norm;
    std::optional<int> months;
  } cases[] = {
      {"m_kitel", Decree::D720, 3, 36},                  // wear_720_norm3
      {"m_kitel", Decree::D720, 2, 24},                  // base
      {"m_kitel_vihod", Decree::D720, 2, std::nullopt},  // neither a 720 nor a 789 period
      {"m_kitel_vihod", Decree::D150, 21, 60},
      {"m_kurtka_demi", Decree::D789, 3, std::nullopt},  // explicit dash, then no base
      {"m_bercy", Decree::D789, 21, 36},
      {"m_bercy", Decree::D789, 2, 24},
      {"m_plash_nakidka", Decree::D720, 2, 120},  // no 720 period: falls back to 789
      {"m_kostum_zim", Decree::D720, 21, 48},     // no 720 override field for norm 21: base 720
      {"m_furazhka_let", Decree::D150, 6, 12},
      {"m_noski_hb", Decree::D150, 3, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveWear(item(c.id), c.decree, c.norm), c.months)
        << c.id << " " << decreeKey(c.decree) << "/" << c.norm;
  // decreeWear keeps to the decree asked for: no 789 period stands in for a missing 720 one.
  EXPECT_EQ(decreeWear(item("m_plash_nakidka"), Decree::D720, 2), std::nullopt);
  // The norm's own field still counts here: norm 3 gives 36, not the base 24.
  EXPECT_EQ(decreeWear(item("m_kitel"), Decree::D720, 3), 36);
}

// A price held for the norm wins, otherwise the base price applies. Norms do not borrow from each
// other: trousers at norm 21 take the base 809, not the 1587 of norm 1.
TEST(Catalogue, ResolvePrice) {
  EXPECT_EQ(resolvePrice(item("m_perchatki"), 21), 628);
  EXPECT_EQ(resolvePrice(item("m_perchatki"), 1), 628);
  EXPECT_EQ(resolvePrice(item("m_perchatki"), 2), 54);
  EXPECT_EQ(resolvePrice(item("f_bruki"), 21), 809);  // only a norm-1 price
  EXPECT_EQ(resolvePrice(item("f_bruki"), 1), 1587);
}

// Each boundary day already belongs to the newer decree, so a period running across it must be cut
// on the day before.
TEST(Catalogue, DecreeBoundaries) {
  EXPECT_EQ(decreeForDate(d(2006, 12, 21)), Decree::D720);
  EXPECT_EQ(decreeForDate(d(2006, 12, 22)), Decree::D789);
  EXPECT_EQ(decreeForDate(d(2021, 2, 9)), Decree::D789);
  EXPECT_EQ(decreeForDate(d(2021, 2, 10)), Decree::D150);
}

// Both date forms carry impossible days and months over: month 13 of 2021 becomes January 2022,
// and day 0 of March becomes the last day of February. Text of another shape gives nullopt.
TEST(Catalogue, ParseDate) {
  struct Case {
    const char* text;
    std::optional<Date> date;
  } cases[] = {
      {"2021-02-10", d(2021, 2, 10)},
      {"10.02.2021", d(2021, 2, 10)},
      {"10.02.21", std::nullopt},  // two-digit year
      {"", std::nullopt},
      {"2021-04-31", d(2021, 5, 1)},  // rolls over
      {"31.04.2021", d(2021, 5, 1)},
      {"2021-13-01", d(2022, 1, 1)},
      {"2021-03-00", d(2021, 2, 28)},
      {"2021-ab-01", std::nullopt},
      {"2021-02", std::nullopt},
      {"20210210", std::nullopt},
      {"99999-01-01", std::nullopt},  // far outside any career
      {"2021-02-99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDate(c.text), c.date) << '"' << c.text << '"';

  EXPECT_EQ(parseIsoDateStrict("2021-02-10"), d(2021, 2, 10));
  // The strict reader wants the exact YYYY-MM-DD shape and a real calendar day, so 30 February is
  // refused here although parseDate would roll it into March.
  for (const char* bad : {"2021-02-30", "10.02.2021", "2021-2-10", "2021-02-10T00:00", "0000-01-01"})
    EXPECT_EQ(parseIsoDateStrict(bad), std::nullopt) << bad;
}

// Both end days count, and 15 leftover days make a month: 1 to 14 January gives 0, 1 to 15 January
// gives 1. From 10 February to 31 December 2021 there are ten whole months and 22 days, hence 11.
TEST(Catalogue, RoundedMonths) {
  struct Case {
    Date s, e;
    int months;
  } cases[] = {
      {d(2020, 1, 10), d(2020, 2, 9), 1},    {d(2020, 1, 1), d(2020, 1, 14), 0},
      {d(2020, 1, 1), d(2020, 1, 15), 1},    {d(2020, 1, 1), d(2021, 2, 9), 13},
      {d(2021, 2, 10), d(2021, 12, 31), 11}, {d(2021, 3, 31), d(2021, 3, 1), 0},  // reversed: never negative
      {d(2020, 1, 31), d(2020, 3, 1), 1},                                         // borrow from February of a leap year
  };
  for (const auto& c : cases)
    EXPECT_EQ(getRoundedMonths(c.s, c.e), c.months) << formatIso(c.s) << ".." << formatIso(c.e);
}

TEST(Catalogue, ClimateZones) {
  const Item hotHat = applyClimateZone(item("m_shapka_ovchina"), "hot");
  EXPECT_EQ(hotHat.wear[kWear150], 48);
  EXPECT_EQ(hotHat.wear[kWear789], 36);
  EXPECT_EQ(hotHat.wear[kWear720], 36);
  EXPECT_EQ(item("m_shapka_ovchina").wear[kWear150], 36) << "the catalogue itself never changes";

  const Item coldSocks = applyClimateZone(item("m_noski_psh"), "very_cold");
  EXPECT_EQ(coldSocks.wear[kWear150N3], 6);
  EXPECT_EQ(coldSocks.wear[kWear150], 6);
  EXPECT_EQ(coldSocks.wear[kWear789N3], 12);

  const Item coldJacket = applyClimateZone(item("m_kurtka_zim"), "very_cold");
  EXPECT_EQ(coldJacket.wear[kWear150N3], 60);
  EXPECT_EQ(coldJacket.wear[kWear150], 60);
  EXPECT_EQ(applyClimateZone(item("m_kurtka_demi"), "very_cold").wear[kWear150], 72);
  EXPECT_EQ(applyClimateZone(item("m_kostum_zim"), "very_cold").wear[kWear150], 24);
  EXPECT_EQ(applyClimateZone(item("m_kostum_zim"), "hot").wear[kWear150], 48);
  EXPECT_EQ(applyClimateZone(item("m_belie_zimnee"), "very_cold").wear[kWear150], 12);
  EXPECT_EQ(applyClimateZone(item("m_shapka_karakul"), "very_cold").wear[kWear150], 36);

  const Item womenSocks = applyClimateZone(item("f_noski_psh"), "very_cold");
  for (WearField f : {kWear150, kWear150N1, kWear150N21, kWear150N3, kWear150N4, kWear150N6})
    EXPECT_EQ(womenSocks.wear[f], 4) << wearFieldName(f);

  // An unknown zone is no error: every wear field stays as the catalogue has it.
  for (const char* zone : {"2", "", "arctic"})
    EXPECT_EQ(applyClimateZone(item("m_shapka_ovchina"), zone).wear, item("m_shapka_ovchina").wear) << zone;

  // The native command's rules also change the 789 fields of hats, and a hat never drops below 12.
  const Item nativeHot = applyClimateZone(item("m_shapka_ovchina"), "hot", ClimateRules::Native);
  EXPECT_EQ(nativeHot.wear[kWear789], 48);
  EXPECT_EQ(nativeHot.wear[kWear720], 36);
  // The catalogue's 36 months would not reach the floor, so a copy is cut to 18. The very cold
  // zone takes off 12 and leaves 6, which the native rules raise to 12.
  Item shortHat = item("m_shapka_ovchina");
  shortHat.wear[kWear150] = 18;
  EXPECT_EQ(applyClimateZone(shortHat, "very_cold", ClimateRules::Native).wear[kWear150], 12);
  EXPECT_EQ(applyClimateZone(shortHat, "very_cold", ClimateRules::Screen).wear[kWear150], 6);
}

// Rounding comes before grouping and the sign: 999.999 first becomes 1000.00 and then needs a
// separator, while -0.001 becomes zero and loses its minus.
TEST(Catalogue, FormatCurrency) {
  const std::string nb = "\u00A0";
  EXPECT_EQ(formatCurrency(1234.5), "1" + nb + "234,50" + nb + "₽");
  EXPECT_EQ(formatCurrency(0), "0,00" + nb + "₽");
  EXPECT_EQ(formatCurrency(1234567.891), "1" + nb + "234" + nb + "567,89" + nb + "₽");
  EXPECT_EQ(formatCurrency(999.999), "1" + nb + "000,00" + nb + "₽");
  EXPECT_EQ(formatCurrency(-654), "-654,00" + nb + "₽");
  EXPECT_EQ(formatCurrency(-0.001), "0,00" + nb + "₽");
}

// The lists differ in their fourth entry, 3 for men and 4 for women. An id from the other list has
// no short name and gives nullopt.
TEST(Catalogue, NormLists) {
  ASSERT_EQ(normsM().size(), 5u);
  ASSERT_EQ(normsF().size(), 5u);
  EXPECT_EQ(normsM()[3].id, 3);
  EXPECT_EQ(normsF()[3].id, 4);
  EXPECT_EQ(shortNormName(normsM(), 21), "Полковники");
  EXPECT_EQ(shortNormName(normsF(), 21), "Полковники - женщины");
  EXPECT_EQ(shortNormName(normsM(), 4), std::nullopt);
}
