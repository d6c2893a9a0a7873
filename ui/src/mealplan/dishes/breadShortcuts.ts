// The bakery shortcuts of the dishes page: the card of the institution's own rye-wheat or wheat bread. They show
// the catalogue's bread dish when there is one; otherwise an unsaved dish is composed from the catalogue's flour,
// yeast, salt and oil so that the card can still be viewed.
import type { Dish, Product } from '../../engine/mealplan';

export interface BreadShortcut {
  key: 'rye' | 'wheat';
  label: string;
  dishName: string;
  /** Product name fragments (lower case, preferred first) and gross grams per portion, in row order. */
  recipe: ReadonlyArray<readonly [readonly string[], number]>;
}

export const BREAD_SHORTCUTS: readonly BreadShortcut[] = [
  {
    key: 'rye',
    label: 'ТТК: Хлеб ржано-пшеничный',
    dishName: 'Хлеб из смеси муки ржаной обдирной и пшеничной 1 сорта (серый)',
    recipe: [
      [['мука ржаная'], 50], [['мука пшеничная 1 сорта', 'мука пшеничная'], 30], [['дрожжи'], 2], [['соль'], 1.2],
      [['растительное масло'], 0.2],
    ],
  },
  {
    key: 'wheat',
    label: 'ТТК: Хлеб пшеничный 2с',
    dishName: 'Хлеб пшеничный из муки 2 сорта (белый)',
    recipe: [[['мука пшеничная 2 сорта', 'мука пшеничная'], 78], [['дрожжи'], 2], [['соль'], 1], [['растительное масло'], 0.2]],
  },
];

/** The first catalogue dish whose name contains the shortcut's name, or the composed unsaved dish. */
export function breadDish(shortcut: BreadShortcut, dishes: readonly Dish[], products: readonly Product[]): Dish {
  const wanted = shortcut.dishName.toLowerCase();
  const found = dishes.find((d) => String(d.name ?? '').toLowerCase().includes(wanted));
  if (found) return found;
  const named = (fragment: string) => products.find((p) => String(p.name ?? '').toLowerCase().includes(fragment));
  const ingredients = shortcut.recipe.flatMap(([fragments, mass]) => {
    // The flour of the bread's grade when the catalogue has it, so wheat bread of grade 2 is not made of grade 1.
    const product = fragments.map(named).find((p) => p !== undefined);
    return product?.id !== undefined ? [{ productId: product.id, mass_brutto: mass }] : [];
  });
  return { name: shortcut.dishName, type: 'other', ingredients };
}
