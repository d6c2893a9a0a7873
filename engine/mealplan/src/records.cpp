/*
 * Converts JSON records into products and dishes, checking each field on the way. The list readers
 * walk an array and hand every element with its index to the record readers, which in turn use the
 * field readers for numbers, keys and text. The index feeds two strings that travel down the
 * calls: a label for people, counted from 1, and a path for programs, counted from 0. A failure at
 * any depth throws a JsonError carrying both, so no half-read list is returned.
 */
#include "velort/mealplan/records.hpp"

#include <cmath>
#include <cstdlib>

#include "velort/engine/json_writer.hpp"

namespace velort::mealplan {

namespace {

std::string member(const std::string& path, const char* field) { return path + "." + field; }

// Runs before the callers have checked that the record is an object, so that even this error can
// name the record. The name is added only when it is a string.
std::string recordLabel(const char* kind, JsonRef record, std::size_t index) {
  std::string label = std::string(kind) + " №" + std::to_string(index + 1);
  if (record["name"].isString()) label += " («" + std::string(record["name"].text()) + "»)";
  return label;
}

// Keys pass through double, which holds every whole number exactly only up to 2^53 - 1 =
// 9007199254740991. Beyond that two different keys could turn into the same value, so they are
// refused, as are fractions such as 1.5.
long long readKey(JsonRef value, const std::string& what, const std::string& path) {
  const double v = readNumber(value, what, path);
  if (v != std::floor(v) || v < -9007199254740991.0 || v > 9007199254740991.0) {
    throw JsonError(path, what + ": ожидается целый ключ, получено «" + describe(value) + "»");
  }
  return static_cast<long long>(v);
}

}  // namespace

// Shows a rejected value inside an error message: a string as it stands, anything else as JSON.
// The cut at 60 keeps a large array or object from filling the message.
std::string describe(JsonRef value) {
  std::string text;
  if (value.isString()) {
    text = value.text();
  } else {
    engine::JsonWriter w(engine::TextStyle::Utf8);
    w.value(value);
    text = w.take();
  }
  if (text.size() > 60) text = text.substr(0, 60) + "…";
  return text;
}

// Accepts a finite number, or a string that holds one with a comma or a point as the decimal mark:
// " +1,5 " is trimmed, loses its plus and gives 1.5. Whatever does not return a value on the way
// falls through to the throw at the end.
double readNumber(JsonRef value, const std::string& what, const std::string& path) {
  if (value.isNumber()) {
    const double v = value.number();
    if (std::isfinite(v)) return v;
  } else if (value.isString()) {
    std::string text(value.text());
    for (auto& c : text) {
      if (c == ',') c = '.';
    }
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start != std::string::npos) {
      text = text.substr(start, end - start + 1);
      if (!text.empty() && text.front() == '+') text.erase(0, 1);
      // strtod under the "C" locale (neither the tool nor the module changes it); hex and inf are refused.
      const bool plain = text.find_first_not_of("0123456789.-eE") == std::string::npos;
      char* end = nullptr;
      const double v = plain ? std::strtod(text.c_str(), &end) : 0;
      // strtod stops at the first character it cannot use, so the end check refuses "1.2.3", which
      // passes the character test. isfinite refuses overflow such as "1e999".
      if (plain && end == text.c_str() + text.size() && std::isfinite(v)) return v;
    }
  }
  throw JsonError(path, what + ": не число: «" + describe(value) + "»");
}

// Missing, null and blank strings give the fallback, as an unfilled form field would. Text that is
// present but not a number still throws, so a typing error is not mistaken for a default.
double readOptionalNumber(JsonRef record, const char* field, double fallback, const std::string& what,
                          const std::string& path) {
  const JsonRef v = record[field];
  if (isAbsent(v)) return fallback;
  if (v.isString() && v.text().find_first_not_of(" \t") == std::string_view::npos) return fallback;
  return readNumber(v, what + ", поле «" + field + "»", member(path, field));
}

// A number is accepted and kept as its text, so a name given as 7 becomes "7"; objects, arrays and
// booleans throw.
std::string readText(JsonRef record, const char* field, const std::string& what, const std::string& path) {
  const JsonRef v = record[field];
  if (isAbsent(v)) return {};
  if (v.isString() || v.isNumber()) return std::string(v.text());
  throw JsonError(member(path, field), what + ", поле «" + field + "»: ожидается текст");
}

Product readProduct(JsonRef record, std::size_t index) {
  const std::string what = recordLabel("продукт", record, index);
  const std::string path = "products[" + std::to_string(index) + "]";
  if (!record.isObject()) throw JsonError(path, what + ": ожидается объект");
  Product p;
  // A product must have an id, since ingredients refer to it by that key. For a dish the id is
  // optional.
  if (isAbsent(record["id"])) throw JsonError(member(path, "id"), what + ": нет поля «id»");
  p.id = readKey(record["id"], what + ", поле «id»", member(path, "id"));
  p.name = readText(record, "name", what, path);
  const std::string unit = readText(record, "unit", what, path);
  // An empty or missing unit keeps the default that Product sets.
  if (!unit.empty()) p.unit = unit;
  p.protein = readOptionalNumber(record, "protein_100g", 0, what, path);
  p.fat = readOptionalNumber(record, "fat_100g", 0, what, path);
  p.carb = readOptionalNumber(record, "carb_100g", 0, what, path);
  // Yields are factors, so a missing one falls back to 1, while missing nutrients and stock fall
  // back to 0.
  p.yieldViscous = readOptionalNumber(record, "yield_viscous", 1, what, path);
  p.yieldLoose = readOptionalNumber(record, "yield_loose", 1, what, path);
  p.yieldSoup = readOptionalNumber(record, "yield_soup", 1, what, path);
  p.stock = readOptionalNumber(record, "stock_grams", 0, what, path);
  return p;
}

Dish readDish(JsonRef record, std::size_t index) {
  const std::string what = recordLabel("блюдо", record, index);
  const std::string path = "dishes[" + std::to_string(index) + "]";
  if (!record.isObject()) throw JsonError(path, what + ": ожидается объект");
  Dish d;
  if (!isAbsent(record["id"])) d.id = readKey(record["id"], what + ", поле «id»", member(path, "id"));
  d.name = readText(record, "name", what, path);
  // A missing or unknown type is no error: the dish is read as Other.
  d.type = parseDishType(readText(record, "type", what, path)).value_or(DishType::Other);
  const JsonRef rows = record["ingredients"];
  if (!isAbsent(rows)) {
    if (!rows.isArray()) throw JsonError(member(path, "ingredients"), what + ", поле «ingredients»: ожидается список");
    std::size_t i = 0;
    rows.forEachElement([&](JsonRef r) {
      const std::string row = what + ", ингредиент №" + std::to_string(i + 1);
      // i++ must stay in this second string: the label above needs the old i plus 1, the path the
      // old i. The first row is therefore №1 in the text and [0] in the path.
      const std::string at = member(path, "ingredients") + "[" + std::to_string(i++) + "]";
      if (!r.isObject()) throw JsonError(at, row + ": ожидается объект");
      if (isAbsent(r["productId"])) throw JsonError(member(at, "productId"), row + ": нет поля «productId»");
      Ingredient ing;
      ing.productId = readKey(r["productId"], row + ", поле «productId»", member(at, "productId"));
      ing.massBrutto = readOptionalNumber(r, "mass_brutto", 0, row, at);
      d.ingredients.push_back(ing);
    });
  }
  return d;
}

ProductIndex readProducts(JsonRef list) {
  ProductIndex out;
  if (isAbsent(list)) return out;
  if (!list.isArray()) throw JsonError("products", "products: ожидается список продуктов");
  std::size_t i = 0;
  list.forEachElement([&](JsonRef r) {
    Product p = readProduct(r, i++);
    out.emplace(p.id, std::move(p));  // of two records with one key the first is kept
  });
  return out;
}

std::vector<Dish> readDishes(JsonRef list) {
  std::vector<Dish> out;
  if (isAbsent(list)) return out;
  if (!list.isArray()) throw JsonError("dishes", "dishes: ожидается список блюд");
  out.reserve(list.size());
  std::size_t i = 0;
  list.forEachElement([&](JsonRef r) { out.push_back(readDish(r, i++)); });
  return out;
}

}  // namespace velort::mealplan
