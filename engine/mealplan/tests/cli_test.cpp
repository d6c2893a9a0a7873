// velort-menu as a user runs it: streams and exit codes of the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "velort/engine/cli_test_run.hpp"

namespace {

using velort::engine::CliRun;

// The path of the binary comes from a macro set outside this source, so the tests run the program
// that was built and not functions linked into the test.
CliRun runCli(const std::string& args, const std::string& stdinText) {
  return velort::engine::runCli(VELORT_MEALPLAN_CLI, args, stdinText);
}

// Mixed on purpose: one id is a number and the other text, one protein value has a decimal comma,
// and the potato has no fat field. The dishes below refer to both ids as numbers, so the two forms
// must meet.
const char* kProducts = R"([{"id":1,"name":"Картофель свежий","unit":"г","protein_100g":"1,2","carb_100g":14},
  {"id":"2","name":"Крупа горох","unit":"г","protein_100g":19.9,"fat_100g":2.2,"carb_100g":49.8,"yield_soup":2.1}])";

}  // namespace

TEST(Cli, AnswersDishesAndCardsReadingNumbersHeldAsText) {
  // One input serves both modes.
  const std::string in =
      std::string(R"({"products":)") + kProducts +
      R"(,"dishes":[{"id":5,"name":"Суп","type":"soup","ingredients":[{"productId":1,"mass_brutto":"100"},{"productId":2,"mass_brutto":40}]}],
                             "lossByProduct":{"1":30},"normId":"norm_app_4"})";
  const CliRun dishes = runCli("--dishes", in);
  ASSERT_EQ(dishes.code, 0) << dishes.err;
  const auto d = nlohmann::json::parse(dishes.out);
  EXPECT_EQ(d[0]["dishId"], 5);
  EXPECT_EQ(d[0]["dishClass"]["id"], "soup");
  // The 0.7 is what the 30 percent loss for product 1 leaves; the peas use their own soup yield,
  // giving 154 in all.
  EXPECT_DOUBLE_EQ(d[0]["estimate"]["yield_weight"].get<double>(), 70 + 84);  // 100 × 0.7 + 40 × 2.1

  const CliRun cards = runCli("--cards", in);
  ASSERT_EQ(cards.code, 0) << cards.err;
  const auto c = nlohmann::json::parse(cards.out);
  EXPECT_EQ(c[0]["normId"], "norm_app_4");
  // The dish has two ingredients; the third row is the liquid, which the card adds.
  EXPECT_EQ(c[0]["ingredients"].size(), 3u);
  EXPECT_EQ(c[0]["ingredients"][2]["productName"], "Бульон мясной (костный) или вода питьевая");
}

TEST(Cli, AWeekThatCannotBeComposedIsAnAnswerNotARefusal) {
  const CliRun r =
      runCli("", R"({"startDate":"2026-12-14","headcount":{"norm_205_1_ik":"5"},"products":[],"dishes":[]})");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_FALSE(j["success"].get<bool>());
  EXPECT_EQ(j["warnings"][0]["type"], "error");
  // rfind with position 0 is a test for a prefix, so the rest of the message may change freely.
  EXPECT_EQ(j["warnings"][0]["message"].get<std::string>().rfind("База данных ТТК пуста", 0), 0u);
}

TEST(Cli, CatalogueNeedsNoInput) {
  const CliRun r = runCli("--catalogue", "");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["norms"].size(), 13u);
  EXPECT_EQ(j["seedProducts"].size(), 61u);
  EXPECT_EQ(j["seedDishes"].size(), 120u);
  EXPECT_EQ(r.out.find_first_of("\x80\xff"), std::string::npos);  // ASCII only
}

TEST(Cli, BadInputIsOneLineOnStandardErrorAndExitCode2) {
  struct Case {
    std::string args, input, messagePart;
  };
  // Messages count products and dishes from 1, while JSON paths count from 0. An id of 01 is not
  // valid JSON, and the escaped bytes are not valid UTF-8, which is why that input is not a raw
  // string.
  for (const auto& c : std::vector<Case>{
           {"--dishes", "{not json", "JSON"},
           {"--dishes", "[]", "объектом"},
           {"--dishes", R"({"products":[{"id":1,"name":"Соль","fat_100g":"много"}],"dishes":[]})",
            "продукт №1 («Соль»), поле «fat_100g»: не число: «много»"},
           {"--cards", R"({"products":[],"dishes":[{"name":"Щи","ingredients":[{"mass_brutto":5}]}]})",
            "блюдо №1 («Щи»), ингредиент №1: нет поля «productId»"},
           {"--dishes", R"({"products":[],"dishes":[],"lossByProduct":{"x":1}})", "lossByProduct"},
           {"--dishes", R"({"products":[{"id":01}],"dishes":[]})", "«products[0].id»"},
           {"--cards", "{\"products\":[],\"dishes\":[{\"name\":\"\xC0\x80\"}]}", "«dishes[0].name»"},
           {"--bogus", "{}", "неизвестный параметр"},
           {"", "{}", "startDate"},
           {"--dishes --cards", "{}", "режим"},
       }) {
    const CliRun r = runCli(c.args, c.input);
    EXPECT_EQ(r.code, 2) << c.args << " " << c.input;
    // Standard output must stay empty on a refusal, so a caller reading it never gets half an
    // answer.
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("velort-menu: ", 0), 0u) << r.err;
  }
}
