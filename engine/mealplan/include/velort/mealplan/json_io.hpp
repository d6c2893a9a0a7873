// The engine's JSON boundary, shared by the command-line tool and the WebAssembly bindings. Answers are ASCII
// JSON (non-ASCII escaped) with the stored records' field names; unreadable input throws JsonError.
#pragma once

#include <string>
#include <string_view>

namespace velort::mealplan {

// Norms, tab metadata, categories, tabs and the seed tables.
std::string catalogueJson();
// {dishes, products, lossByProduct} -> [{dishId, dishClass: {id, label}, estimate}] in the dishes' order.
std::string describeDishesJson(std::string_view input);
// {dishes, products, normId} -> [TechCard] in the dishes' order.
std::string buildTechCardsJson(std::string_view input);

}  // namespace velort::mealplan

namespace velort::mealplan {

// Every input of the weekly generator as one object (see generator_json.cpp) -> the generation result.
std::string generateWeeklyMenuJson(std::string_view input);

}  // namespace velort::mealplan
