// Product categories of the catalogue page, chosen by the first rule that matches the folded name.
#pragma once

#include <string_view>
#include <vector>

namespace velort::mealplan {

struct ProductCategory {
  std::string_view id;
  std::string_view label;
  std::string_view color;
};

// The eight categories in rule order (the last, `grocery`, takes everything else).
const std::vector<ProductCategory>& productCategories();
const ProductCategory& productCategory(std::string_view productName);

struct Tab {
  std::string_view id;
  std::string_view label;
};

// The catalogue page's tabs, `all` first.
const std::vector<Tab>& productCategoryTabs();

}  // namespace velort::mealplan
