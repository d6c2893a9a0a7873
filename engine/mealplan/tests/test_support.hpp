// The seed catalogue as a database would hold it right after seeding: products keyed 1..61 in seed order and
// the seed dishes with their ingredients resolved to those keys.
#pragma once

#include <stdexcept>
#include <string>

#include "velort/mealplan/catalogue.hpp"
#include "velort/mealplan/records.hpp"

namespace velort::mealplan::testing {

inline ProductIndex seededProducts() {
  ProductIndex out;
  long long id = 0;
  for (const auto& s : seedProducts()) {
    Product p;
    p.id = ++id;
    p.name = s.name;
    p.unit = s.unit;
    p.protein = s.protein;
    p.fat = s.fat;
    p.carb = s.carb;
    p.yieldViscous = s.yieldViscous;
    p.yieldLoose = s.yieldLoose;
    p.yieldSoup = s.yieldSoup;
    out.emplace(p.id, p);
  }
  return out;
}

inline long long productKey(const std::string& name) {
  long long id = 0;
  for (const auto& s : seedProducts()) {
    ++id;
    if (s.name == name) return id;
  }
  throw std::runtime_error("no seed product " + name);
}

inline Dish seededDish(const std::string& name) {
  long long id = 0;
  for (const auto& s : seedDishes()) {
    ++id;
    if (s.name != name) continue;
    Dish d;
    d.id = id;
    d.name = s.name;
    d.type = s.type;
    for (const auto& i : s.ingredients) d.ingredients.push_back({productKey(i.productName), i.massBrutto});
    return d;
  }
  throw std::runtime_error("no seed dish " + name);
}

}  // namespace velort::mealplan::testing
