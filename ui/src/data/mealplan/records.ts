// Record layouts of the meal-plan stores `products`, `dishes` and `lossCoefficients`. They are defined once,
// next to the engine that computes with them, and re-exported here for the data layer's callers.
export type {
  Dish,
  DishIngredient,
  DishType,
  LossCoefficient,
  Product,
  ProductUnit,
} from '../../engine/mealplanTypes';
export { DISH_TYPES } from '../../engine/mealplanTypes';
