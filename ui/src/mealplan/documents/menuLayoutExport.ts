// The weekly menu layout workbook ("РАСКЛАДКА ПРОДУКТОВ", one sheet per norm) as the screens ask for it.
import type { DayMenu, Norm, ProductsInput } from '../../engine/mealplan';
import type { ZarnOfficials } from '../../shell/settings/officials';
import type { ExportOutcome } from './exportOutcome';

export const MENU_LAYOUT_EMPTY_MESSAGE = 'Нет данных раскладки для экспорта. Сначала сгенерируйте недельное меню.';
export const MENU_LAYOUT_FAILED_MESSAGE =
  'Произошла ошибка при экспорте в Excel. Подробности в консоли разработчика.';

export interface MenuLayoutInput {
  /** Norm id -> the seven day menus (a generated week's `menus`, or an archived week's). */
  menus: Readonly<Record<string, readonly DayMenu[]>>;
  /** The catalogue the dishes' ingredients refer to (by product key). */
  products: ProductsInput;
  /** "YYYY-MM-DD", the first day of the week. */
  startDate: string;
  /** The food norms (the engine's ZARN_NORMS): names, codes and requirements. */
  norms: readonly Norm[];
}

/** "Menu_Raskladka_YYYY-MM-DD.xlsx". */
export function menuLayoutFileName(startDate: string): string {
  return `Menu_Raskladka_${startDate}.xlsx`;
}

/** The workbook's bytes; throws when there is nothing to lay out. */
export async function buildMenuLayoutWorkbook(input: MenuLayoutInput, officials: ZarnOfficials): Promise<Uint8Array> {
  void input;
  void officials;
  throw new Error('not built yet');
}

/** Builds the workbook with the current officials and saves it; shows its own message on empty input or failure. */
export async function exportMenuLayout(input: MenuLayoutInput): Promise<ExportOutcome> {
  void input;
  return 'failed';
}
