// The JSON boundary as the page and the tool use it: the catalogue record, the screen's loose inputs and
// what bad input does.
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "test_support.hpp"
#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;
using namespace velort::allowance::testing;
using ojson = nlohmann::ordered_json;

namespace {

// Returns a reference into cat, so the caller must keep the parsed catalogue alive while using it.
// An unknown id throws, which ends the test at once.
const ojson& catalogueItem(const ojson& cat, std::string_view id) {
  for (const auto& it : cat["items"])
    if (it["id"] == id) return it;
  throw std::runtime_error("missing item");
}

// Runs the screen's rules with a fixed default for today, so results don't depend on the day the
// tests run.
ojson screen(const std::string& args, Date today = d(2024, 6, 1)) {
  return ojson::parse(calculateJson(args, Rules::Screen, today));
}

}  // namespace

// The record tells two cases apart: a dash in the table is written as null, while a field the
// table doesn't have is left out. Readers must check for presence as well as for null. The same
// holds for noCompensation, which appears just on the items that have it.
TEST(CatalogueJson, KeepsTheTableAsItStands) {
  const ojson cat = ojson::parse(catalogueJson());
  ASSERT_EQ(cat["items"].size(), 79u);
  EXPECT_EQ(cat["splitDate"], "2021-02-10");
  EXPECT_EQ(cat["splitDate720"], "2006-12-22");
  EXPECT_EQ(cat["maxIssuedCount"], kMaxIssuedCount);
  EXPECT_EQ(cat["normsM"][1], (ojson{{"id", 21}, {"name", "Норма № 2 (Полковники)"}}));

  const ojson& demi = catalogueItem(cat, "m_kurtka_demi");
  ASSERT_TRUE(demi.contains("wear_789_norm3")) << "an explicit dash is kept as null";
  EXPECT_TRUE(demi["wear_789_norm3"].is_null());
  EXPECT_TRUE(demi["wear_789"].is_null());
  EXPECT_EQ(demi["wear_150"], 60);
  EXPECT_FALSE(demi.contains("wear_150_norm3"));

  const ojson& gloves = catalogueItem(cat, "m_perchatki");
  EXPECT_EQ(gloves["price_norm1"], 628);
  EXPECT_EQ(gloves["price_norm21"], 628);
  EXPECT_EQ(gloves["wear_720_norm3"], 12);
  EXPECT_EQ(catalogueItem(cat, "Palto")["noCompensation"], true);
  EXPECT_FALSE(gloves.contains("noCompensation"));
  EXPECT_FALSE(gloves.contains("category"));
}

TEST(ScreenJson, ReadsInputsAsTheScreenHoldsThem) {
  // One input mixes the forms the screen allows: a dotted date, a norm as text, counts with spaces
  // or a decimal comma, and text that is no number. The id «nope» is not in the catalogue and must
  // not stop the calculation.
  const ojson r = screen(R"({"periods":[{"id":7,"start":"01.01.2022","end":"2023-03-31","norm":"2"}],
    "gender":"M","climateZone":"2","itemTotals":{"m_bruki":" 3 ","m_kitel":"abc","m_furazhka":"1,5","nope":4},
    "customPrices":{"m_bruki":""},"dismissalGroup":"V","dismissalDate":"2023-03-31"})");
  std::map<std::string, double> issued;
  for (const auto& x : r["results"]) issued[x["id"]] = x["issuedCount"].get<double>();
  EXPECT_EQ(issued["m_bruki"], 3);
  EXPECT_EQ(issued["m_kitel"], 0);
  EXPECT_EQ(issued["m_furazhka"], 1.5);
  // The processed period keeps its input fields, with the piece's own dates.
  const ojson& p = r["processedPeriods"][0];
  // The id comes back untouched, while the dotted start date comes back in ISO form. pIndex counts
  // from 1.
  EXPECT_EQ(p["id"], 7);
  EXPECT_EQ(p["start"], "2022-01-01");
  EXPECT_EQ(p["type"], "150");
  EXPECT_EQ(p["pIndex"], 1);
  EXPECT_EQ(p["isTail"], false);
  // Grouped items: categories in order of first appearance.
  std::vector<std::string> categories;
  // The order of the keys is part of the result, which is why these tests parse with ordered_json:
  // the plain json type would sort the categories by name.
  for (auto it = r["groupedItems"].begin(); it != r["groupedItems"].end(); ++it) categories.push_back(it.key());
  EXPECT_EQ(categories.front(), "Головные уборы");
  EXPECT_EQ(r["activeItemsList"][0]["category"], "Головные уборы");
}

// Spaces around a number, a decimal comma, an exponent and a minus sign are accepted. Hexadecimal
// text, infinity, booleans, null and arrays read as 0 without an error.
TEST(ScreenJson, LooseNumbers) {
  struct Case {
    ojson value;
    double number;
  } cases[] = {{3, 3},      {"3", 3},      {" 2.5 ", 2.5},  {"2,5", 2.5}, {"", 0},      {"abc", 0},
               {"0x10", 0}, {"1e3", 1000}, {"Infinity", 0}, {true, 0},    {nullptr, 0}, {ojson::array({1}), 0},
               {"-4", -4}};
  for (const auto& c : cases) {
    // Dumping the value and parsing it again keeps the quotes of the text cases, so "3" arrives as
    // a string and 3 as a number.
    const velort::engine::JsonDoc value(c.value.dump());
    EXPECT_EQ(readLooseNumber(value.root()), c.number) << c.value.dump();
  }
}

// Even the loose screen rules need one complete JSON object with a list of periods. Text after the
// closing brace counts as an error too.
TEST(JsonBoundary, MalformedInputIsAnJsonError) {
  for (const char* text :
       {"", "{", "[]", "null", "42", R"({"periods": 5})", R"({"gender":"M"})", "{\"periods\":[]} x"}) {
    EXPECT_THROW(calculateJson(text, Rules::Screen, d(2024, 1, 1)), JsonError) << text;
    EXPECT_THROW(calculateJson(text, Rules::Native, d(2024, 1, 1)), JsonError) << text;
  }
}

TEST(JsonBoundary, TooManyPeriodsAreRefused) {
  std::string many = R"({"periods":[)";
  // The bound is inclusive, so the loop writes kMaxPeriods + 1 periods, one more than allowed.
  for (std::size_t i = 0; i <= kMaxPeriods; ++i)
    many += std::string(i ? "," : "") + R"({"start":"2020-01-01","end":"2020-12-31","norm":2})";
  // The remaining arguments are complete and valid, so the number of periods is the one reason
  // left for a refusal.
  many +=
      R"(],"gender":"M","climateZone":"2","itemTotals":{},"customPrices":{},"dismissalGroup":"V","dismissalDate":null})";
  EXPECT_THROW(calculateJson(many, Rules::Native, d(2024, 1, 1)), JsonError);
  EXPECT_THROW(calculateJson(many, Rules::Screen, d(2024, 1, 1)), JsonError);
}

// Odd values in every slot never crash and always give a well-formed result or an ArgumentError.
TEST(JsonBoundary, OddValuesNeverBreakTheCalculation) {
  // Besides wrong types, the values hold extremes: 1e308 is near the limit of a double, 2147483648
  // is one above the largest 32-bit int, and 9999-99-99 would roll past the last four-digit year.
  const std::vector<ojson> values = {nullptr,         true,         -1,           0,      1e308,
                                     -1e308,          2.5,          "",           "junk", "9999-99-99",
                                     "0001-01-01",    "2021-02-10", "31.12.9999", "-5",   ojson::array(),
                                     ojson::object(), 2147483648.0};
  const char* slots[] = {"start",          "end",           "norm",  "withWeapon", "gender", "climateZone",
                         "dismissalGroup", "dismissalDate", "count", "price"};
  // The standard fixes the output of mt19937 for a given seed, and the remainder operator is used
  // in place of a library distribution, so every platform runs the same 120 rounds.
  std::mt19937 rng(12345);
  for (int round = 0; round < 120; ++round) {
    // Starting afresh each round keeps changes from piling up. The two periods overlap from 2010
    // to 2022, so overlapping input is part of the mix.
    ojson args = ojson::parse(
        R"({"periods":[{"start":"2000-01-01","end":"2022-12-31","norm":2},{"start":"2010-01-01","end":"2024-01-31","norm":21}],
      "gender":"M","climateZone":"hot","itemTotals":{"m_kitel":2},"customPrices":{},"dismissalGroup":"V","dismissalDate":null})");
    // Three slots are drawn per round; when one slot comes up twice, the later value replaces the
    // earlier.
    for (int k = 0; k < 3; ++k) {
      const std::string slot = slots[rng() % std::size(slots)];
      const ojson& v = values[rng() % values.size()];
      if (slot == "start" || slot == "end" || slot == "norm" || slot == "withWeapon")
        args["periods"][rng() % 2][slot] = v;
      else if (slot == "count")
        args["itemTotals"]["m_rubashka"] = v;
      else if (slot == "price")
        args["customPrices"]["m_kitel"] = v;
      else
        args[slot] = v;
    }
    for (Rules rules : {Rules::Screen, Rules::Native}) {
      // Just JsonError is caught: any other exception leaves the loop and fails the test.
      try {
        const ojson r = ojson::parse(calculateJson(args.dump(), rules, d(2024, 1, 1)));
        EXPECT_TRUE(r.is_object());
      } catch (const JsonError&) {
        EXPECT_EQ(rules, Rules::Native) << "the screen's reader accepts any values: " << args.dump();
      }
    }
  }
}
