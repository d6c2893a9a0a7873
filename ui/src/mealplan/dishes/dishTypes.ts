// Dish types as the editor names them.
import type { DishType } from '../../engine/mealplan';

export const DISH_TYPE_OPTIONS: ReadonlyArray<{ value: DishType; label: string }> = [
  { value: 'viscous_porridge', label: 'Вязкая каша' },
  { value: 'loose_porridge', label: 'Рассыпчатая каша' },
  { value: 'soup', label: 'Суп' },
  { value: 'second_course', label: 'Второе блюдо' },
  { value: 'salad', label: 'Салат' },
  { value: 'drink', label: 'Напиток' },
  { value: 'other', label: 'Прочее' },
];
