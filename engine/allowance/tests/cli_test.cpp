// velort-allowance as a user runs it: streams and exit codes of the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

CliRun runCli(const std::string& args, const std::string& stdinText) {
  const fs::path dir = fs::temp_directory_path() / ("velort-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "in.json") << stdinText;
  const std::string cmd = std::string("'") + VELORT_ALLOWANCE_CLI + "' " + args + " < '" + (dir / "in.json").string() + "' > '" +
                          (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  CliRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"), slurp(dir / "err")};
  fs::remove_all(dir);
  return r;
}

const char* kArgs = R"({"periods":[{"id":1,"start":"2022-01-01","end":"2023-03-31","norm":2}],"gender":"M","climateZone":"2",
  "itemTotals":{"m_bruki":3},"customPrices":{},"dismissalGroup":"V","dismissalDate":null})";

}  // namespace

TEST(Cli, PrintsTheResultOfEitherRuleSet) {
  const CliRun native = runCli("--rules native --today 2024-01-01", kArgs);
  ASSERT_EQ(native.code, 0) << native.err;
  EXPECT_TRUE(native.err.empty());
  const auto n = nlohmann::ordered_json::parse(native.out);
  EXPECT_TRUE(n.contains("total_comp"));

  const CliRun screen = runCli("--rules screen --today 2024-01-01", kArgs);
  ASSERT_EQ(screen.code, 0) << screen.err;
  const auto s = nlohmann::ordered_json::parse(screen.out);
  EXPECT_TRUE(s.contains("totalComp"));
  EXPECT_EQ(s["processedPeriods"][0]["start"], "2022-01-01");
}

TEST(Cli, TodayFixesTheFallbackDate) {
  // No dismissal date and an unreadable last period end: the issue dates are anchored on "today".
  const char* args = R"({"periods":[{"start":"2022-01-01","end":"2023-03-31","norm":2},{"start":"2024-01-01","end":"x","norm":2}],
    "gender":"M","climateZone":"2","itemTotals":{"m_bruki":3},"customPrices":{},"dismissalGroup":"V","dismissalDate":""})";
  const auto a = nlohmann::json::parse(runCli("--rules screen --today 2030-05-20", args).out);
  for (const auto& x : a["results"])
    if (x["id"] == "m_bruki") EXPECT_EQ(x["deductionLines"][0]["issueDateStr"].get<std::string>().substr(0, 4), "2030");
}

TEST(Cli, BadInputExitsWithTwoAndPrintsNothing) {
  struct Case {
    const char* args;
    const char* input;
    const char* mentions;
  } cases[] = {
      {"--rules native", "{not json", "JSON"},
      {"--rules native", R"({"periods":[{"end":"2020-01-01","norm":2}],"gender":"M"})", "periods[0].start"},
      {"--rules screen", "[1,2]", "объектом"},
      {"--rules sideways", kArgs, "sideways"},
      {"--today 2024-13-01", kArgs, "--today"},
      {"--today", kArgs, "--today"},
      {"--verbose", kArgs, "--verbose"},
  };
  for (const auto& c : cases) {
    const CliRun r = runCli(c.args, c.input);
    EXPECT_EQ(r.code, 2) << c.args << " " << c.input;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}
