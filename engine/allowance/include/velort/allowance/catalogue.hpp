#pragma once
// The norm catalogue: 79 uniform items with their wear periods under decrees 720, 789 and 150, prices,
// norms, the norm lists and the decree split dates. Constant data, compiled in.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "velort/allowance/date.hpp"

namespace velort::allowance {

enum class Decree : std::uint8_t { D720, D789, D150 };
std::string_view decreeKey(Decree d);  // "720", "789", "150"

// The 15 wear fields, in the order the native command writes them.
enum WearField : std::uint8_t {
  kWear789,
  kWear150,
  kWear720,
  kWear150N1,
  kWear150N21,
  kWear150N3,
  kWear150N4,
  kWear150N6,
  kWear789N1,
  kWear789N21,
  kWear789N3,
  kWear789N4,
  kWear720N1,
  kWear720N3,
  kWear720N4,
  kWearFieldCount
};
std::string_view wearFieldName(WearField f);

// Value of a wear field: months > 0, or one of these.
inline constexpr int kWearAbsent = 0;         // not given in the catalogue
inline constexpr int kWearExplicitNone = -1;  // given as an explicit dash; behaves like absent

struct Item {
  std::string_view id;
  std::string_view name;
  char gender = 'M';  // 'M', 'F' (the item filter also admits "both", which no catalogue item carries)
  std::array<std::int8_t, 6> norms{};
  std::uint8_t normCount = 0;
  std::array<int, kWearFieldCount> wear{};
  double price = 0;
  double priceNorm1 = 0;   // 0 = none
  double priceNorm21 = 0;  // 0 = none
  bool noCompensation = false;
  std::uint8_t index = 0;  // position in the catalogue

  std::span<const std::int8_t> normList() const { return {norms.data(), normCount}; }
  bool hasNorm(int norm) const;
  // A wear field counts only when it is a positive number of months.
  std::optional<int> wearValue(WearField f) const;
};

inline constexpr std::size_t kItemCount = 79;
std::span<const Item> items();
const Item* findItem(std::string_view id);  // nullptr for an unknown id

struct NormEntry {
  int id;
  std::string_view name;
};
std::span<const NormEntry> normsM();
std::span<const NormEntry> normsF();
std::span<const NormEntry> normsFor(std::string_view gender);  // "F" -> women's list, else men's
// Text inside the first pair of parentheses of the norm's name in the list, or none.
std::optional<std::string_view> shortNormName(std::span<const NormEntry> list, int norm);

inline constexpr Date kSplitDate720{2006, 12, 22};  // decree 789 from this day
inline constexpr Date kSplitDate{2021, 2, 10};      // decree 150 from this day

Decree decreeForDate(const Date& d);

// The override field of a decree for a norm, if the catalogue has such a field.
std::optional<WearField> overrideField(Decree d, int norm);

// The decree's own period for the norm: its per-norm override, else its base field; none when neither counts.
std::optional<int> decreeWear(const Item& item, Decree decree, int norm);
// decreeWear, except that an item without a decree-720 period takes its decree-789 period.
std::optional<int> resolveWear(const Item& item, Decree decree, int norm);
double resolvePrice(const Item& item, int norm);

std::string getItemCategory(std::string_view name);
// Category of a catalogue item, computed once.
const std::string& itemCategory(const Item& item);

enum class ClimateRules { Screen, Native };
// A changed copy; the catalogue itself never changes. The native command's rules also change the
// decree-789 fields of the winter suit, hats, winter underwear and half-wool socks.
Item applyClimateZone(const Item& item, std::string_view zone, ClimateRules rules = ClimateRules::Screen);

}  // namespace velort::allowance
