// libFuzzer target for the engine's JSON boundary: any bytes, both rule sets. A crash, a sanitizer report
// or a slow input is a fault; a JsonError is the expected answer to bad input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (Rules rules : {Rules::Screen, Rules::Native}) {
    try {
      (void)calculateJson(text, rules, Date{2024, 6, 1});
    } catch (const JsonError&) {
    }
  }
  // The page's helpers take user text too.
  if (size < 64) {
    (void)parseDate(text);
    (void)getItemCategory(text);
  }
  return 0;
}
