/*
 * Turns parsed JSON into Product and Dish values, stopping at the first bad record with an
 * InputError. The list readers call the record readers, which build a label such as "блюдо №2"
 * first and pass it down, so that a message names the record, the row and the field. Null lists
 * and absent optional fields give empty results or defaults, whereas a field that is present but
 * malformed throws.
 */
#include "velort/mealplan/records.hpp"

#include <cmath>
#include <cstdlib>

namespace velort::mealplan {

namespace {

using nlohmann::json;

// Quotes a rejected value for a message: strings without their JSON quotes, other kinds as dumped
// JSON, cut after 60 bytes.
std::string describe(const json& value) {
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  if (text.size() > 60) text = text.substr(0, 60) + "…";
  return text;
}

// Works for records of any kind, because it runs before the caller has checked that the record is
// an object. Numbering starts at 1, so index 0 reads "продукт №1".
std::string productLabel(const json& record, std::size_t index) {
  std::string label = "продукт №" + std::to_string(index + 1);
  // contains() has to come first: operator[] on a const json must not be given a missing key.
  if (record.is_object() && record.contains("name") && record["name"].is_string()) {
    label += " («" + record["name"].get<std::string>() + "»)";
  }
  return label;
}

std::string dishLabel(const json& record, std::size_t index) {
  std::string label = "блюдо №" + std::to_string(index + 1);
  if (record.is_object() && record.contains("name") && record["name"].is_string()) {
    label += " («" + record["name"].get<std::string>() + "»)";
  }
  return label;
}

// Accepts what readNumber accepts, so the string "12" is a valid key and "12,5" is refused. The
// limits are ±(2^53 − 1), within which a double holds integers exactly and the cast loses nothing.
long long readKey(const json& value, const std::string& what) {
  const double v = readNumber(value, what);
  if (v != std::floor(v) || v < -9007199254740991.0 || v > 9007199254740991.0) {
    throw InputError(what + ": ожидается целый ключ, получено «" + describe(value) + "»");
  }
  return static_cast<long long>(v);
}

}  // namespace

// Takes a JSON number or a string holding one; booleans, null, lists and objects fall through to
// the throw, as do blank strings.
double readNumber(const json& value, const std::string& what) {
  if (value.is_number()) {
    const double v = value.get<double>();
    if (std::isfinite(v)) return v;
  } else if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (auto& c : text) {
      // A comma is read as the decimal point, not as a thousands mark: " +3,5 " gives 3.5, while
      // "1,234.5" becomes "1.234.5" and is refused.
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
      // strtod stops at the first character it can't use, so the end check rejects strings that
      // are numeric only at the start, such as "12-3".
      if (plain && end == text.c_str() + text.size() && std::isfinite(v)) return v;
    }
  }
  throw InputError(what + ": не число: «" + describe(value) + "»");
}

// The fallback stands in for a missing field, null or a blank string. Any other text that is not a
// number still throws, so a typing error does not turn silently into a default.
double readOptionalNumber(const json& record, const char* field, double fallback, const std::string& what) {
  if (!record.is_object()) return fallback;
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return fallback;
  if (it->is_string() && it->get<std::string>().find_first_not_of(" \t") == std::string::npos) return fallback;
  return readNumber(*it, what + ", поле «" + field + "»");
}

// Numbers are accepted as text, so a name given as 12 becomes "12"; booleans, lists and objects
// throw.
std::string readText(const json& record, const char* field, const std::string& what) {
  if (!record.is_object()) return {};
  const auto it = record.find(field);
  if (it == record.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  throw InputError(what + ", поле «" + field + "»: ожидается текст");
}

Product readProduct(const json& record, std::size_t index) {
  const std::string what = productLabel(record, index);
  if (!record.is_object()) throw InputError(what + ": ожидается объект");
  Product p;
  if (!record.contains("id") || record["id"].is_null()) throw InputError(what + ": нет поля «id»");
  p.id = readKey(record["id"], what + ", поле «id»");
  p.name = readText(record, "name", what);
  const std::string unit = readText(record, "unit", what);
  // An empty unit leaves the default of Product in place.
  if (!unit.empty()) p.unit = unit;
  p.protein = readOptionalNumber(record, "protein_100g", 0, what);
  p.fat = readOptionalNumber(record, "fat_100g", 0, what);
  p.carb = readOptionalNumber(record, "carb_100g", 0, what);
  p.yieldViscous = readOptionalNumber(record, "yield_viscous", 1, what);
  p.yieldLoose = readOptionalNumber(record, "yield_loose", 1, what);
  p.yieldSoup = readOptionalNumber(record, "yield_soup", 1, what);
  p.stock = readOptionalNumber(record, "stock_grams", 0, what);
  return p;
}

Dish readDish(const json& record, std::size_t index) {
  const std::string what = dishLabel(record, index);
  if (!record.is_object()) throw InputError(what + ": ожидается объект");
  Dish d;
  // The id is optional here, unlike a product's; without it d.id stays unset, and a present but
  // malformed one still throws.
  if (record.contains("id") && !record["id"].is_null()) d.id = readKey(record["id"], what + ", поле «id»");
  d.name = readText(record, "name", what);
  // A type that parseDishType does not recognise becomes Other and is not an error.
  d.type = parseDishType(readText(record, "type", what)).value_or(DishType::Other);
  if (record.contains("ingredients") && !record["ingredients"].is_null()) {
    const json& rows = record["ingredients"];
    if (!rows.is_array()) throw InputError(what + ", поле «ingredients»: ожидается список");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The row label extends the dish label, so an error can read "блюдо №2, ингредиент №3, поле
      // «productId»: …".
      const std::string row = what + ", ингредиент №" + std::to_string(i + 1);
      if (!rows[i].is_object()) throw InputError(row + ": ожидается объект");
      if (!rows[i].contains("productId") || rows[i]["productId"].is_null()) throw InputError(row + ": нет поля «productId»");
      Ingredient ing;
      // The key is not looked up among the products here; a dish may refer to a product that does
      // not exist.
      ing.productId = readKey(rows[i]["productId"], row + ", поле «productId»");
      ing.massBrutto = readOptionalNumber(rows[i], "mass_brutto", 0, row);
      d.ingredients.push_back(ing);
    }
  }
  return d;
}

ProductIndex readProducts(const json& list) {
  ProductIndex out;
  if (list.is_null()) return out;
  if (!list.is_array()) throw InputError("products: ожидается список продуктов");
  for (std::size_t i = 0; i < list.size(); ++i) {
    Product p = readProduct(list[i], i);
    out.emplace(p.id, std::move(p));  // of two records with one key the first is kept
  }
  return out;
}

// Order and duplicates are kept, unlike in readProducts, where records are merged by key.
std::vector<Dish> readDishes(const json& list) {
  std::vector<Dish> out;
  if (list.is_null()) return out;
  if (!list.is_array()) throw InputError("dishes: ожидается список блюд");
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(readDish(list[i], i));
  return out;
}

}  // namespace velort::mealplan
