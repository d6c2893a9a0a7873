// The frame every engine's command-line tool shares: one JSON object on standard input, the answer on standard
// output. Bad input (any exception the computation throws) is one line on standard error and exit code 2, with
// nothing on standard output, so a caller can tell an answer from a refusal by the exit code alone.
#pragma once

#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "velort/engine/cli_streams.hpp"

namespace velort::engine {

// `compute` maps the input text to the answer text and throws on input it cannot read.
template <typename Compute>
int runJsonCli(std::string_view tool, std::string_view usage, int argc, char** argv, Compute&& compute) {
  useByteStreams();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "Использование: " << usage << '\n';
      return 0;
    }
    std::cerr << tool << ": неизвестный параметр «" << arg << "»\nИспользование: " << usage << '\n';
    return 2;
  }
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  std::string answer;
  try {
    answer = compute(input);
  } catch (const std::exception& e) {
    std::cerr << tool << ": " << e.what() << '\n';
    return 2;
  }
  std::cout << answer << '\n';
  return std::cout.good() ? 0 : 1;
}

}  // namespace velort::engine
