// velort-allowance: runs the allowance calculation on one JSON argument object read from standard input
// and prints the result as JSON.
//   velort-allowance [--rules screen|native] [--today YYYY-MM-DD] < args.json
// Exit codes: 0 result printed; 2 bad usage, malformed JSON or arguments (message on standard error).
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "velort/engine/cli_streams.hpp"
#include "velort/allowance/json_io.hpp"

using namespace velort::allowance;

namespace {

int usage(const std::string& message) {
  std::cerr << "velort-allowance: " << message << "\n"
            << "Использование: velort-allowance [--rules screen|native] [--today ГГГГ-ММ-ДД] < аргументы.json\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  velort::engine::useByteStreams();
  Rules rules = Rules::Native;
  Date today = localToday();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--rules" || arg == "--today") && i + 1 >= argc)
      return usage("после " + std::string(arg) + " нужно значение");
    if (arg == "--rules") {
      const std::string_view v = argv[++i];
      if (v == "screen")
        rules = Rules::Screen;
      else if (v == "native")
        rules = Rules::Native;
      else
        return usage("неизвестный набор правил «" + std::string(v) + "» (screen или native)");
    } else if (arg == "--today") {
      const auto d = parseIsoDateStrict(argv[++i]);
      if (!d) return usage("дата --today должна быть в виде ГГГГ-ММ-ДД");
      today = *d;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << "Использование: velort-allowance [--rules screen|native] [--today ГГГГ-ММ-ДД] < аргументы.json\n";
      return 0;
    } else {
      return usage("неизвестный параметр «" + std::string(arg) + "»");
    }
  }
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  try {
    const std::string out = calculateJson(input, rules, today);
    std::cout << out << '\n';
    return std::cout.good() ? 0 : 1;
  } catch (const JsonError& e) {
    std::cerr << "velort-allowance: " << e.what() << '\n';
    return 2;
  }
}
