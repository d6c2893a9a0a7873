// Products and dishes as the engine computes with them, read from the records the database stores. Reading is
// tolerant (numbers held as text, with a decimal comma; missing optional fields) and names the record and the
// field of anything it cannot read.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "velort/engine/json_error.hpp"
#include "velort/engine/json_reader.hpp"
#include "velort/mealplan/catalogue.hpp"

namespace velort::mealplan {

// Input the engine cannot read: the message (Russian) names the record and field, the path is the field's.
using engine::JsonError;
using engine::JsonRef;

// Absent or null: a field that is not given.
inline bool isAbsent(JsonRef v) { return !v.exists() || v.isNull(); }

struct Product {
  long long id = 0;
  std::string name;
  std::string unit = "г";
  double protein = 0;
  double fat = 0;
  double carb = 0;
  double yieldViscous = 1;
  double yieldLoose = 1;
  double yieldSoup = 1;
  double stock = 0;  // stock_grams; absent = 0
};

struct Ingredient {
  long long productId = 0;
  double massBrutto = 0;
};

struct Dish {
  std::optional<long long> id;
  std::string name;
  DishType type = DishType::Other;  // an unknown stored type reads as `other`
  std::vector<Ingredient> ingredients;
};

using ProductIndex = std::unordered_map<long long, Product>;

// A number from a JSON value: a number, or text holding one ("12,5" too). `what` names it in the message,
// `path` is its place in the input.
double readNumber(JsonRef value, const std::string& what, const std::string& path);
// As readNumber, with `fallback` for an absent or null field; `path` is the record's.
double readOptionalNumber(JsonRef record, const char* field, double fallback, const std::string& what,
                          const std::string& path);
std::string readText(JsonRef record, const char* field, const std::string& what, const std::string& path);
// A value in messages: a text as it stands, anything else as JSON, cut after 60 bytes.
std::string describe(JsonRef value);

Product readProduct(JsonRef record, std::size_t index);
Dish readDish(JsonRef record, std::size_t index);
ProductIndex readProducts(JsonRef list);
std::vector<Dish> readDishes(JsonRef list);

}  // namespace velort::mealplan
