/*
 * Builds the item table once, on first use, and answers questions about it: the wear period and
 * price of an item for a norm and decree, its display category, and its periods in a climate zone.
 * A date picks the decree, and decree and norm together pick a wear field, with the item's base
 * column as the fallback. Callers get pointers and spans into the static table, and an item's
 * index is its position there, which ties the category list and the per-item arrays of other code
 * to it. Climate changes are made on a copy, so the shared table stays as built.
 */
#include "velort/allowance/catalogue.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace velort::allowance {
namespace {

constexpr int kNone = kWearAbsent;        // "—" in a base column
// Lookups treat both markers as no period, since wearValue accepts only positive months. They
// differ in the screen's JSON: an override field set to kDash is written as null, an absent one is
// left out.
constexpr int kDash = kWearExplicitNone;  // "—" inside a per-norm override

// Months for one norm under one decree, written into the item's wear array after the base columns.
struct Override {
  WearField field;
  int months;
};

// A price that replaces the item's general price for one norm. The builder stores only two such
// prices, so the norm here has to be 1 or 21.
struct NormPrice {
  int norm;
  double price;
};

// One table row as typed in, turned into an Item by the builder. The initializer_list members only
// refer to arrays that live as long as the rows do, so a row must be fully consumed before the
// builder lambda returns.
struct ItemRow {
  std::string_view id;
  std::string_view name;
  char gender;
  std::initializer_list<int> norms;
  int w789, w150, w720;
  std::initializer_list<Override> overrides;
  double price;
  std::initializer_list<NormPrice> normPrices;
  bool noCompensation;
};

// Names for the last column of a row. In the table NC goes exactly with a price of 0.
constexpr bool NC = true;  // noCompensation
constexpr bool PAID = false;

// The catalogue, in its order. Columns: id, name, sex, norms, wear 789 / 150 / 720, per-norm wear
// overrides, price, per-norm prices, noCompensation.
const std::vector<Item>& buildCatalogue() {
  // A function-local static is initialized once even when several threads arrive together, and
  // later calls only return the reference. The vector is const, so pointers to its elements stay
  // valid.
  static const std::vector<Item> catalogue = [] {
    // The order of the rows is data: it sets each item's index and the order in which items are
    // listed. Inserting or moving a row shifts the index of the rows after it.
    const ItemRow rows[] = {
        {"m_shapka_karakul",
         "Шапка-ушанка меховая из каракуля (полковники)",
         'M',
         {21},
         48,
         48,
         60,
         {},
         3017,
         {},
         PAID},
        {"m_shapka_gen", "Шапка из каракуля с козырьком", 'M', {1}, 60, 48, 48, {}, 0, {}, NC},
        {"m_shapka_ovchina", "Шапка-ушанка меховая из овчины", 'M', {2, 3, 6}, 36, 36, 36, {}, 695, {}, PAID},
        {"m_furazhka_gen", "Фуражка (высший начсостав)", 'M', {1}, 36, 36, 24, {}, 11264, {}, PAID},
        {"m_furazhka", "Фуражка", 'M', {21, 2, 3}, 48, 48, 48, {}, 551, {}, PAID},
        {"m_furazhka_parad", "Фуражка парадная", 'M', {1}, 60, 60, 60, {}, 13772, {}, PAID},
        {"m_furazhka_let",
         "Фуражка летняя (в т.ч. облегченная и повседневная)",
         'M',
         {1, 21, 2, 3, 6},
         24,
         18,
         36,
         {{kWear789N3, 12}, {kWear150N3, 12}, {kWear150N6, 12}, {kWear720N1, 24}, {kWear720N3, 24}},
         160,
         {},
         PAID},
        {"m_pilotka_beret", "Пилотка (берет)", 'M', {1, 21, 2, 3}, 48, 48, 36, {}, 168, {}, PAID},
        {"m_vorotnik", "Воротник съемный из каракуля", 'M', {1}, 72, 60, kNone, {}, 0, {}, NC},
        {"m_plash_kozha", "Плащ демисезонный кожаный", 'M', {1}, 60, 60, 60, {}, 14000, {}, PAID},
        {"m_kurtka_kozha", "Куртка утепленная кожаная", 'M', {1, 21}, 60, 60, 60, {}, 16532, {}, PAID},
        {"Palto", "Пальто шерстяное зимнее", 'M', {1}, 72, 60, 60, {}, 0, {}, NC},
        {"m_kurtka_zim", "Куртка зимняя", 'M', {21, 2, 3}, kNone, 60, kNone, {{kWear150N3, 72}}, 2435, {}, PAID},
        {"m_kurtka_demi",
         "Куртка демисезонная",
         'M',
         {21, 2, 3},
         kNone,
         60,
         kNone,
         {{kWear789N3, kDash}},
         1955,
         {},
         PAID},
        {"m_kostum_zim",
         "Костюм (куртка и брюки) зимний",
         'M',
         {1, 21, 2, 3, 6},
         36,
         36,
         48,
         {{kWear789N21, 48}, {kWear720N1, 36}},
         2787,
         {},
         PAID},
        {"m_kostum_let",
         "Костюм летний (в т.ч. облегченный и повседневный)",
         'M',
         {1, 21, 2, 3, 6},
         24,
         18,
         36,
         {{kWear789N3, 12}, {kWear150N3, 12}, {kWear150N6, 12}, {kWear720N1, 24}, {kWear720N3, 24}},
         1040,
         {},
         PAID},
        {"m_plash_nakidka", "Плащ-накидка", 'M', {1, 21, 2, 3}, 120, 120, kNone, {}, 1320, {}, PAID},
        {"m_kitel_gen", "Китель (высший начсостав)", 'M', {1}, 18, 36, 18, {}, 28000, {}, PAID},
        {"m_kitel", "Китель", 'M', {21, 2, 3}, 18, 36, 24, {{kWear789N3, 36}, {kWear720N3, 36}}, 1642, {}, PAID},
        {"m_kitel_vihod", "Китель выходной", 'M', {21, 2}, kNone, 60, kNone, {}, 1642, {}, PAID},
        {"m_kitel_parad", "Китель парадный (генералы)", 'M', {1}, 60, 60, 60, {}, 32080, {}, PAID},
        {"m_bruki_gen", "Брюки (высший начсостав)", 'M', {1}, 12, 12, 12, {}, 2880, {}, PAID},
        {"m_bruki",
         "Брюки (в т.ч. летние)",
         'M',
         {21, 2, 3},
         12,
         12,
         12,
         {{kWear789N3, 18}, {kWear150N3, 18}, {kWear720N3, 18}},
         872,
         {},
         PAID},
        {"m_kurtka", "Куртка", 'M', {1, 21, 2, 3}, 36, 36, 36, {}, 1335, {}, PAID},
        {"m_rubashka",
         "Рубашка (с длинным или корот. рукавом, белая или серая)",
         'M',
         {1, 21, 2, 3},
         6,
         6,
         8,
         {{kWear720N1, 6}, {kWear720N3, 18}},
         457,
         {},
         PAID},
        {"m_galstuk", "Галстук", 'M', {1, 21, 2, 3}, 6, 6, 12, {{kWear720N1, 6}, {kWear720N3, 6}}, 60, {}, PAID},
        {"m_zakrepka", "Закрепка для галстука", 'M', {1, 21, 2, 3}, 120, 120, 120, {}, 24, {}, PAID},
        {"m_kashne", "Кашне (серо-синее или белое)", 'M', {1, 21, 2, 3}, 30, 30, 30, {}, 59, {}, PAID},
        {"m_perchatki",
         "Перчатки",
         'M',
         {1, 21, 2, 3},
         36,
         36,
         24,
         {{kWear720N3, 12}},
         54,
         {{1, 628}, {21, 628}},
         PAID},
        {"m_belie_natelnoe",
         "Белье нательное (или 2 компл. маек и трусов, или 2 футболки)",
         'M',
         {1, 21, 2, 3},
         6,
         6,
         6,
         {},
         272,
         {},
         PAID},
        {"m_belie_zimnee", "Белье зимнее", 'M', {1, 21, 2, 3}, 24, 24, 24, {}, 329, {}, PAID},
        {"m_sviter", "Свитер (джемпер)", 'M', {1, 21, 2, 3}, 36, 36, 36, {}, 842, {}, PAID},
        {"m_noski_hb",
         "Носки хлопчатобумажные",
         'M',
         {1, 21, 2, 3},
         6,
         6,
         6,
         {{kWear789N3, 6}, {kWear150N3, 3}, {kWear720N3, 6}},
         25,
         {},
         PAID},
        {"m_noski_psh",
         "Носки полушерстяные",
         'M',
         {1, 21, 2, 3},
         12,
         12,
         12,
         {{kWear789N3, 12}, {kWear150N3, 6}},
         37,
         {},
         PAID},
        {"m_polubotinki",
         "Полуботинки (туфли)",
         'M',
         {1, 21, 2, 3},
         12,
         12,
         12,
         {{kWear789N3, 18}, {kWear150N3, 18}, {kWear720N3, 18}},
         1247,
         {},
         PAID},
        {"m_bercy",
         "Ботинки с высокими берцами",
         'M',
         {1, 21, 2, 3, 6},
         24,
         24,
         36,
         {{kWear789N1, 36}, {kWear789N21, 36}, {kWear789N3, 12}, {kWear150N1, 36}, {kWear150N21, 36}, {kWear720N3, 24}},
         1076,
         {},
         PAID},
        {"m_bercy_light", "Ботинки с высокими берцами облегченные", 'M', {3}, kNone, 24, kNone, {}, 904, {}, PAID},
        {"m_polusapogi",
         "Полусапоги зимние или демисезонные (в т.ч. ботинки)",
         'M',
         {1, 21, 2, 3},
         36,
         36,
         36,
         {{kWear789N3, 24}, {kWear720N3, 24}},
         1272,
         {},
         PAID},
        {"m_remen_poasnoy", "Ремень поясной", 'M', {1, 21, 2, 3}, 120, 120, 120, {}, 405, {}, PAID},
        {"m_remen_bruchnoy", "Ремень брючный", 'M', {1, 21, 2, 3}, 60, 60, 72, {}, 144, {}, PAID},
        {"f_shapka_karakul", "Шапка-ушанка меховая из каракуля", 'F', {1, 21}, 48, 48, 60, {}, 3017, {}, PAID},
        {"f_shapka_gen", "Шапка из каракуля (генеральская)", 'F', {1}, 60, 48, 60, {}, 0, {}, NC},
        {"f_shapka_ovchina", "Шапка-ушанка меховая из овчины", 'F', {2, 4, 6}, 36, 36, 36, {}, 695, {}, PAID},
        {"f_furazhka_let",
         "Фуражка летняя (в т.ч. облегченная и повседневная)",
         'F',
         {1, 21, 2, 4, 6},
         24,
         18,
         36,
         {{kWear789N4, 12}, {kWear150N4, 12}, {kWear150N6, 12}},
         160,
         {},
         PAID},
        {"f_shlyapa", "Шляпа фетровая", 'F', {1}, 36, 36, 36, {}, 5366, {}, PAID},
        {"f_pilotka", "Пилотка", 'F', {1, 21, 2, 4}, 36, 36, 36, {}, 168, {}, PAID},
        {"f_beret", "Берет", 'F', {1, 21, 2, 4}, 48, 48, 36, {{kWear720N4, 24}}, 170, {}, PAID},
        {"f_vorotnik", "Воротник съемный из каракуля", 'F', {1}, 72, 60, kNone, {}, 0, {}, NC},
        {"f_kostum_zim",
         "Костюм (куртка и брюки) зимний",
         'F',
         {1, 21, 2, 4, 6},
         36,
         36,
         60,
         {{kWear789N21, 48}},
         2787,
         {},
         PAID},
        {"f_kostum_let",
         "Костюм летний (в т.ч. облегченный и повседневный)",
         'F',
         {1, 21, 2, 4, 6},
         24,
         18,
         36,
         {{kWear789N4, 12}, {kWear150N4, 12}, {kWear150N6, 12}, {kWear720N4, 24}},
         1040,
         {},
         PAID},
        {"f_plash_kozha", "Плащ демисезонный кожаный", 'F', {1}, 60, 60, 60, {}, 14000, {}, PAID},
        {"f_kurtka_zim", "Куртка зимняя", 'F', {21, 2, 4}, kNone, 60, 60, {}, 2297, {}, PAID},
        {"f_kurtka_kozha", "Куртка утепленная кожаная", 'F', {1, 21}, 60, 60, 60, {}, 16532, {}, PAID},
        {"f_kurtka_demi", "Куртка демисезонная", 'F', {21, 2, 4}, kNone, 60, 60, {}, 1789, {}, PAID},
        {"f_palto", "Пальто шерстяное", 'F', {1}, 72, 60, 60, {}, 0, {}, NC},
        {"f_plash_nakidka", "Плащ-накидка", 'F', {1, 21, 2, 4}, 120, 120, 120, {}, 1320, {}, PAID},
        {"f_zhaket_gen", "Жакет (высший начсостав)", 'F', {1}, 36, 36, 36, {}, 17067, {}, PAID},
        {"f_zhaket", "Жакет", 'F', {21, 2, 4}, 18, 36, 18, {{kWear789N4, 24}, {kWear720N4, 18}}, 1269, {}, PAID},
        {"f_zhaket_vihod", "Жакет выходной", 'F', {21, 2}, kNone, 60, 60, {}, 1269, {}, PAID},
        {"f_zhaket_parad", "Жакет парадный (генералы)", 'F', {1}, 60, 60, 60, {}, 18133, {}, PAID},
        {"f_yubka", "Юбка (в т.ч. летняя)", 'F', {1, 21, 2, 4}, 18, 18, 18, {}, 445, {}, PAID},
        {"f_kurtka", "Куртка", 'F', {1, 21, 2, 4}, 36, 36, 36, {}, 1109, {}, PAID},
        {"f_bruki",
         "Брюки (в т.ч. летние)",
         'F',
         {1, 21, 2, 4},
         36,
         36,
         36,
         {{kWear789N4, 42}, {kWear150N4, 42}, {kWear720N4, 36}},
         809,
         {{1, 1587}},
         PAID},
        {"f_plate", "Платье летнее", 'F', {1, 21, 2, 4}, 36, 36, 36, {}, 816, {}, PAID},
        {"f_bluzka",
         "Блузка (с длинным или корот. рукавом, белая или серая)",
         'F',
         {1, 21, 2, 4},
         6,
         6,
         6,
         {},
         388,
         {},
         PAID},
        {"f_galstuk_bant", "Галстук-бант", 'F', {1, 21, 2, 4}, 6, 6, 6, {}, 41, {}, PAID},
        {"f_zakolka", "Заколка для галстука-банта", 'F', {1, 21, 2, 4}, 120, 120, 120, {}, 24, {}, PAID},
        {"f_kashne", "Кашне (серо-синее или белое)", 'F', {1, 21, 2, 4}, 30, 30, 30, {}, 59, {}, PAID},
        {"f_perchatki",
         "Перчатки",
         'F',
         {1, 21, 2, 4},
         36,
         36,
         24,
         {{kWear789N4, 24}, {kWear720N4, 12}},
         54,
         {{1, 628}, {21, 628}},
         PAID},
        {"f_belie_natelnoe",
         "Белье нательное (или 2 компл. маек и трусов, или 2 футболки)",
         'F',
         {1, 21, 2, 4},
         6,
         6,
         6,
         {},
         272,
         {},
         PAID},
        {"f_belie_zimnee", "Белье зимнее", 'F', {1, 21, 2, 4}, 24, 24, 24, {}, 329, {}, PAID},
        {"f_sviter", "Свитер (джемпер)", 'F', {1, 21, 2, 4}, 36, 36, 36, {}, 760, {}, PAID},
        {"f_noski_hb",
         "Носки х/б (колготки)",
         'F',
         {1, 21, 2, 4},
         6,
         6,
         6,
         {{kWear789N4, 6}, {kWear150N4, 3}, {kWear720N4, 6}},
         25,
         {},
         PAID},
        {"f_noski_psh",
         "Носки п/ш (колготки)",
         'F',
         {1, 21, 2, 4},
         12,
         12,
         12,
         {{kWear789N4, 12}, {kWear150N4, 6}},
         37,
         {},
         PAID},
        {"f_sapogi",
         "Сапоги зимние/демисезонные (в т.ч. ботинки)",
         'F',
         {1, 21, 2, 4},
         36,
         36,
         36,
         {{kWear720N4, 36}},
         1330,
         {},
         PAID},
        {"f_tufli", "Туфли", 'F', {1, 21, 2, 4}, 24, 24, 24, {}, 674, {}, PAID},
        {"f_bercy",
         "Ботинки с высокими берцами",
         'F',
         {1, 21, 2, 4, 6},
         24,
         24,
         48,
         {{kWear789N1, 36}, {kWear789N21, 36}, {kWear150N1, 36}, {kWear150N21, 36}},
         1072,
         {},
         PAID},
        {"f_bercy_light", "Ботинки с высокими берцами облегченные", 'F', {4}, kNone, 24, kNone, {}, 904, {}, PAID},
        {"f_remen_poasnoy", "Ремень поясной", 'F', {1, 21, 2, 4}, 120, 120, 120, {}, 405, {}, PAID},
    };
    std::vector<Item> out;
    out.reserve(std::size(rows));
    for (const ItemRow& r : rows) {
      Item it;
      it.id = r.id;
      it.name = r.name;
      it.gender = r.gender;
      // Keeps the row's order and counts as it goes. There is no bounds check, so a row must not
      // list more norms than Item::norms holds (the longest rows have five), and each norm must
      // fit in an int8_t.
      for (int n : r.norms) it.norms[it.normCount++] = static_cast<std::int8_t>(n);
      it.wear[kWear789] = r.w789;
      it.wear[kWear150] = r.w150;
      it.wear[kWear720] = r.w720;
      // Runs for the norm fields only; a field that no override names keeps Item's default. For
      // m_furazhka_let the 720 column is 36 and overrides give norms 1 and 3 a period of 24, so
      // norm 2 still gets 36.
      for (const Override& o : r.overrides) it.wear[o.field] = o.months;
      it.price = r.price;
      // The conditional picks which member to assign: norm 1 goes to priceNorm1 and any other norm
      // to priceNorm21.
      for (const NormPrice& p : r.normPrices) (p.norm == 1 ? it.priceNorm1 : it.priceNorm21) = p.price;
      it.noCompensation = r.noCompensation;
      // Taken before push_back, so the first item gets 0 and the index equals the position in the
      // vector. The uint8_t limits the table to 256 items.
      it.index = static_cast<std::uint8_t>(out.size());
      out.push_back(it);
    }
    return out;
  }();
  return catalogue;
}

// Ids 21 and 2 are separate norms although both names say № 2. The text in parentheses is what
// shortNormName cuts out, so each name needs one pair of them.
constexpr NormEntry kNormsM[] = {
    {1, "Норма № 1 (Генералы)"},
    {21, "Норма № 2 (Полковники)"},
    {2, "Норма № 2 (От мл. лейтенанта до подполковника)"},
    {3, "Норма № 3 (Младший начсостав)"},
    {6, "Норма № 6 (Стажеры / Испытательный срок)"},
};
// Norm 4 stands here where the men's list has norm 3. The rows follow this: no 'F' row lists norm
// 3 and no 'M' row lists norm 4.
constexpr NormEntry kNormsF[] = {
    {1, "Норма № 1 (Генералы - женщины)"},
    {21, "Норма № 2 (Полковники - женщины)"},
    {2, "Норма № 2 (Офицеры до подполковника)"},
    {4, "Норма № 4 (Младший начсостав - женщины)"},
    {6, "Норма № 6 (Стажеры / Испытательный срок - женщины)"},
};

// Indexed by WearField, so the order must match the enum exactly. These strings are also the JSON
// keys of the wear fields.
constexpr std::string_view kWearFieldNames[kWearFieldCount] = {
    "wear_789",       "wear_150",       "wear_720",       "wear_150_norm1", "wear_150_norm21",
    "wear_150_norm3", "wear_150_norm4", "wear_150_norm6", "wear_789_norm1", "wear_789_norm21",
    "wear_789_norm3", "wear_789_norm4", "wear_720_norm1", "wear_720_norm3", "wear_720_norm4",
};

// The base column together with its norm fields, so that a climate rule reaches a period wherever
// it is stored. There is no such list for decree 720, whose fields applyClimateZone leaves alone.
constexpr WearField k150Fields[] = {kWear150, kWear150N1, kWear150N21, kWear150N3, kWear150N4, kWear150N6};
constexpr WearField k789Fields[] = {kWear789, kWear789N1, kWear789N21, kWear789N3, kWear789N4};

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Lower-cases ASCII and the Russian alphabet in UTF-8 (the item names use nothing else).
std::string lowerRussian(std::string_view s) {
  // Every branch writes as many bytes as it reads, so the result has the length of the input and
  // the reserve is exact.
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out.push_back(static_cast<char>(c + 32));
    } else if (c == 0xD0 && i + 1 < s.size()) {
      // Capital Russian letters all start with byte 0xD0, so the second byte decides the case. The
      // bounds check above lets a lone 0xD0 at the end pass through unchanged.
      const auto n = static_cast<unsigned char>(s[i + 1]);
      if (n >= 0x90 && n <= 0x9F) {  // А..П -> а..п
        out.push_back(static_cast<char>(0xD0));
        out.push_back(static_cast<char>(n + 0x20));
      } else if (n >= 0xA0 && n <= 0xAF) {  // Р..Я -> р..я
        // The lower-case alphabet crosses into lead byte 0xD1 after п, so both bytes change here:
        // Р is D0 A0 and becomes р, D1 80.
        out.push_back(static_cast<char>(0xD1));
        out.push_back(static_cast<char>(n - 0x20));
      } else if (n == 0x81) {  // Ё -> ё
        out.push_back(static_cast<char>(0xD1));
        out.push_back(static_cast<char>(0x91));
      } else {
        // а..п are already lower case and are copied as they are.
        out.push_back(static_cast<char>(c));
        out.push_back(static_cast<char>(n));
      }
      // Skips the second byte, which has been handled together with the first.
      ++i;
    } else {
      // Takes spaces, digits, punctuation and the bytes of р..я and ё, which need no change.
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// True if at least one part occurs anywhere in s. The comparison is by bytes, so the parts must be
// lower case when s comes from lowerRussian.
bool containsAny(std::string_view s, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return contains(s, p); });
}

}  // namespace

std::string_view decreeKey(Decree d) {
  switch (d) {
    case Decree::D720: return "720";
    case Decree::D789: return "789";
    case Decree::D150: return "150";
  }
  // Reached only for a value outside the three cases above.
  return "150";
}

// The field is used as an array index without a check, so it must be below kWearFieldCount.
std::string_view wearFieldName(WearField f) { return kWearFieldNames[f]; }

// Looks only at the first normCount entries, since the rest of the array is not part of the list.
// Norms 2 and 21 do not match each other.
bool Item::hasNorm(int norm) const {
  for (std::uint8_t i = 0; i < normCount; ++i)
    if (norms[i] == norm) return true;
  return false;
}

// Turns the stored number into a period or nothing, so callers never have to compare with the
// marker values themselves.
std::optional<int> Item::wearValue(WearField f) const {
  const int v = wear[f];
  if (v > 0) return v;
  return std::nullopt;
}

std::span<const Item> items() { return buildCatalogue(); }

// A linear search with exact, case-sensitive comparison; the id "Palto" is found only with its
// capital letter. An unknown id gives nullptr, and a found pointer refers to the shared table.
const Item* findItem(std::string_view id) {
  for (const Item& it : buildCatalogue())
    if (it.id == id) return &it;
  return nullptr;
}

std::span<const NormEntry> normsM() { return kNormsM; }
std::span<const NormEntry> normsF() { return kNormsF; }
// Anything other than exactly "F", including an empty string, gets the men's list.
std::span<const NormEntry> normsFor(std::string_view gender) { return gender == "F" ? normsF() : normsM(); }

// Gives the text between the first pair of parentheses: norm 21 in the men's list yields
// "Полковники". An unknown id or a name without parentheses yields nothing. The result is a view
// into the entry's name.
std::optional<std::string_view> shortNormName(std::span<const NormEntry> list, int norm) {
  for (const NormEntry& n : list) {
    if (n.id != norm) continue;
    const auto open = n.name.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = n.name.find(')', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return n.name.substr(open + 1, close - open - 1);
  }
  return std::nullopt;
}

// Each split date is the first day of the later decree, so a date equal to kSplitDate already
// gives D150. The earlier split is tested first because dates before it also lie before the later
// one.
Decree decreeForDate(const Date& d) {
  if (d < kSplitDate720) return Decree::D720;
  if (d < kSplitDate) return Decree::D789;
  return Decree::D150;
}

// Names the field that holds a norm's own period under a decree. Norm 2 has none under any decree,
// norm 21 none under 720, and norm 6 only under 150; these cases return nothing and the caller
// uses the base column.
std::optional<WearField> overrideField(Decree d, int norm) {
  switch (d) {
    case Decree::D150:
      switch (norm) {
        case 1: return kWear150N1;
        case 21: return kWear150N21;
        case 3: return kWear150N3;
        case 4: return kWear150N4;
        case 6: return kWear150N6;
      }
      break;
    case Decree::D789:
      switch (norm) {
        case 1: return kWear789N1;
        case 21: return kWear789N21;
        case 3: return kWear789N3;
        case 4: return kWear789N4;
      }
      break;
    case Decree::D720:
      switch (norm) {
        case 1: return kWear720N1;
        case 3: return kWear720N3;
        case 4: return kWear720N4;
      }
      break;
  }
  return std::nullopt;
}

// The norm's own field wins if it holds a period, otherwise the decree's base column answers. For
// m_bercy under decree 789, norm 3 gets 12 from its override and norm 2 gets the base 24.
std::optional<int> decreeWear(const Item& item, Decree decree, int norm) {
  if (auto f = overrideField(decree, norm))
    if (auto v = item.wearValue(*f)) return v;
  switch (decree) {
    case Decree::D720: return item.wearValue(kWear720);
    case Decree::D789: return item.wearValue(kWear789);
    case Decree::D150: return item.wearValue(kWear150);
  }
  return std::nullopt;
}

// For m_vorotnik, which has no 720 period, norm 1 gets the 789 period of 72. m_kurtka_zim has
// neither, so decree 720 gives nothing even though its 150 column holds 60.
std::optional<int> resolveWear(const Item& item, Decree decree, int norm) {
  if (auto v = decreeWear(item, decree, norm)) return v;
  // An item without a decree-720 period falls back to its decree-789 period.
  if (decree == Decree::D720) return decreeWear(item, Decree::D789, norm);
  return std::nullopt;
}

// A norm price of 0 means not set and falls through to the general price. m_perchatki costs 628
// for norms 1 and 21 and 54 for the others.
double resolvePrice(const Item& item, int norm) {
  if (norm == 1 && item.priceNorm1 != 0) return item.priceNorm1;
  if (norm == 21 && item.priceNorm21 != 0) return item.priceNorm21;
  return item.price;
}

// The tests run in order and the first match wins, so their order is part of the result. "Костюм
// (куртка и брюки) зимний" contains both "куртка" and "брюки" and lands in outerwear because that
// test comes first.
std::string getItemCategory(std::string_view name) {
  const std::string n = lowerRussian(name);
  if (containsAny(n, {"шапка", "фуражка", "пилотка", "берет", "шляпа"})) return "Головные уборы";
  if (containsAny(n, {"пальто", "плащ", "куртка"}) || (contains(n, "костюм") && contains(n, "зимний")))
    return "Верхняя одежда";
  // The summer suits get past the outerwear test because their names lack "куртка". The stem
  // "летн" matches any ending.
  if (containsAny(n, {"китель", "жакет", "брюки", "юбка", "платье"}) || (contains(n, "костюм") && contains(n, "летн")))
    return "Форменная одежда";
  if (containsAny(n, {"рубашка", "блузка"})) return "Рубашки и блузки";
  // Matching inside words also covers "полусапоги" through "сапоги".
  if (containsAny(n, {"ботинки", "полуботинки", "сапоги", "туфли", "берцами"})) return "Обувь";
  if (containsAny(n, {"белье", "свитер", "носки", "колготки"})) return "Белье и чулочно-носочные изделия";
  if (containsAny(n, {"воротник", "галстук", "закрепка", "заколка", "кашне", "перчатки", "ремень"}))
    return "Аксессуары и фурнитура";
  return "Прочее";
}

const std::string& itemCategory(const Item& item) {
  // Computed once for the whole table in table order, so item.index finds the entry. The strings
  // stay in place afterwards, which lets callers keep pointers to them.
  static const std::vector<std::string> categories = [] {
    std::vector<std::string> out;
    for (const Item& it : buildCatalogue()) out.push_back(getItemCategory(it.name));
    return out;
  }();
  // An adjusted copy keeps its index and so its category. The index is not checked, so the item
  // must come from the catalogue.
  return categories[item.index];
}

Item applyClimateZone(const Item& item, std::string_view zone, ClimateRules rules) {
  // Only the copy's wear array is changed below. Once it differs from the catalogue row, the JSON
  // writer stops using its cached text for the item.
  Item out = item;
  if (zone != "hot" && zone != "very_cold") return out;
  // The rules search for a part of the id, so one rule covers both the m_ and the f_ item.
  const std::string_view id = item.id;
  const bool native = rules == ClimateRules::Native;
  // The fields a rule changes: the 150 fields, and for the native command's rule set also the 789 ones.
  auto forEach = [&](bool with789, auto&& change) {
    // The 150 fields change under both rule sets. The 789 fields need both with789 and the native
    // rules, so passing false keeps a rule to decree 150 everywhere.
    for (WearField f : k150Fields) change(out.wear[f]);
    if (with789 && native)
      for (WearField f : k789Fields) change(out.wear[f]);
  };
  if (zone == "hot") {
    if (contains(id, "kostum_zim"))
      forEach(true, [](int& v) {
        // Only a period of exactly 36 moves. The norm 21 override of 48 under decree 789 stays as
        // it is.
        if (v == 36) v = 48;
      });
    if (contains(id, "shapka"))
      forEach(true, [](int& v) {
        // The check keeps the markers for a missing period from turning into a real one.
        if (v > 0) v += 12;
      });
    return out;
  }
  // very_cold
  if (contains(id, "kostum_zim"))
    forEach(true, [](int& v) {
      if (v == 36) v = 24;
    });
  if (contains(id, "shapka")) {
    if (native)
      forEach(true, [](int& v) {
        // Shortens by a year but not below 12 months. The shortest hat period in the table is 36,
        // which becomes 24.
        if (v > 0) v = std::max(12, v - 12);
      });
    else
      forEach(false, [](int& v) {
        if (v > 0) v -= 12;
      });
  }
  if (contains(id, "belie_zimnee"))
    forEach(true, [](int& v) {
      if (v > 0) v = 12;
    });
  if (contains(id, "noski_psh"))
    forEach(true, [](int& v) {
      // The lower limit matters for m_noski_psh: its base of 12 becomes 6, and the norm 3 period
      // under decree 150, already 6, stays 6 instead of dropping to 0.
      if (v > 0) v = std::max(6, v - 6);
    });
  if (contains(id, "kurtka_demi"))
    forEach(false, [](int& v) {
      // Passing false leaves the 789 fields alone even under the native rules. The 150 period of
      // 60 becomes 72.
      if (v == 60) v = 72;
    });
  if (contains(id, "kurtka_zim"))
    forEach(false, [](int& v) {
      // Affects the norm 3 override of m_kurtka_zim, which drops from 72 to the 60 that its base
      // column already has.
      if (v == 72) v = 60;
    });
  // Has to come after the general sock rule, whose result it replaces in the 150 fields. It also
  // fills norm fields that were empty, so every norm gets 4 under decree 150.
  if (id == "f_noski_psh")
    for (WearField f : k150Fields) out.wear[f] = 4;
  return out;
}

}  // namespace velort::allowance
