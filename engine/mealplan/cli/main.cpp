// velort-menu: the meal-plan engine on the command line. One JSON object on standard input, the answer on
// standard output; bad input is one line on standard error and exit code 2, with nothing on standard output.
//   velort-menu < week.json            every input of the weekly generator -> the generated week
//   velort-menu --catalogue            norms, tab metadata, categories and the seed tables (input ignored)
//   velort-menu --dishes < in.json     {dishes, products, lossByProduct} -> class and estimate of each dish
//   velort-menu --cards < in.json      {dishes, products, normId} -> the technological card of each dish
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "velort/engine/cli_streams.hpp"
#include "velort/mealplan/json_io.hpp"

namespace {

constexpr std::string_view kUsage = "velort-menu [--catalogue | --dishes | --cards] < входные-данные.json";

int usage(const std::string& message) {
  std::cerr << "velort-menu: " << message << "\nИспользование: " << kUsage << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  velort::engine::useByteStreams();
  using namespace velort::mealplan;
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << "Использование: " << kUsage << '\n';
    return 0;
  }
  if (argc > 2) return usage("нужен не более чем один режим");
  const std::string_view mode = argc == 2 ? std::string_view(argv[1]) : std::string_view("--week");
  if (mode != "--week" && mode != "--catalogue" && mode != "--dishes" && mode != "--cards") {
    return usage("неизвестный параметр «" + std::string(mode) + "»");
  }
  std::string answer;
  try {
    if (mode == "--catalogue") {
      answer = catalogueJson();
    } else {
      const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
      answer = mode == "--week"     ? generateWeeklyMenuJson(input)
               : mode == "--dishes" ? describeDishesJson(input)
                                    : buildTechCardsJson(input);
    }
  } catch (const std::exception& e) {
    std::cerr << "velort-menu: " << e.what() << '\n';
    return 2;
  }
  std::cout << answer << '\n';
  return std::cout.good() ? 0 : 1;
}
