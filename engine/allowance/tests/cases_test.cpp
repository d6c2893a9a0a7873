// The shared case files (cases/*.json): the same files run against the WebAssembly build in the UI's tests.
// Each file: {"description", "rules": "screen"|"native", "today": "YYYY-MM-DD", "input": {...},
// "expected": result} or, for an argument error, "expectedError": the argument it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;
using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> caseFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(VELORT_ALLOWANCE_CASES_DIR))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Numbers compare with a relative tolerance of 1e-12 (the two builds share the code, but a compiler may
// contract a multiply-add differently); everything else exactly.
void expectSame(const ojson& actual, const ojson& expected, const std::string& where) {
  if (expected.is_number() && actual.is_number()) {
    const double a = actual.get<double>(), e = expected.get<double>();
    EXPECT_NEAR(a, e, 1e-12 * std::max(1.0, std::fabs(e))) << where;
    return;
  }
  ASSERT_EQ(actual.type(), expected.type()) << where << ": " << actual.dump() << " vs " << expected.dump();
  if (expected.is_object()) {
    std::vector<std::string> ka, ke;
    for (auto it = actual.begin(); it != actual.end(); ++it) ka.push_back(it.key());
    for (auto it = expected.begin(); it != expected.end(); ++it) ke.push_back(it.key());
    ASSERT_EQ(ka, ke) << where << ": fields and their order";
    for (const auto& k : ke) expectSame(actual[k], expected[k], where + "." + k);
  } else if (expected.is_array()) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i)
      expectSame(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(actual, expected) << where;
  }
}

}  // namespace

TEST(SharedCases, NativeLibraryGivesTheExpectedJson) {
  const auto files = caseFiles();
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file);
    const ojson c = ojson::parse(in);
    const Rules rules = c["rules"] == "native" ? Rules::Native : Rules::Screen;
    const Date today = *parseIsoDateStrict(c["today"].get<std::string>());
    if (c.contains("expectedError")) {
      try {
        calculateJson(c["input"].dump(), rules, today);
        ADD_FAILURE() << "no argument error";
      } catch (const JsonError& e) {
        EXPECT_EQ(e.path(), c["expectedError"].get<std::string>());
      }
      continue;
    }
    expectSame(ojson::parse(calculateJson(c["input"].dump(), rules, today)), c["expected"], "result");
  }
}
