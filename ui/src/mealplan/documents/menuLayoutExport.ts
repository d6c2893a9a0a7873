// The weekly menu layout workbook ("РАСКЛАДКА ПРОДУКТОВ", one sheet per norm) as the screens ask for it. Each
// norm's sheet is written into the package as soon as it is laid out, so a week for every norm holds only one.
import type { DayMenu, Norm, ProductsInput } from '../../engine/mealplan';
import { getZarnOfficials, type ZarnOfficials } from '../../shell/settings/officials';
import { showAlert } from '../../shell/ui/dialogs';
import { WORKBOOK_AUTHOR, saveWorkbook, type ExportOutcome } from './exportOutcome';
import { buildLayoutSheet } from './layoutModel';
import { layoutSheetName, writeLayoutSheet } from './menuLayoutWorkbook';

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

const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Norm ids with at least one day, in the order of the menus. */
function normsWithDays(menus: MenuLayoutInput['menus']): string[] {
  return Object.keys(menus ?? {}).filter((id) => Array.isArray(menus[id]) && menus[id]!.length > 0);
}

export function hasMenuLayout(menus: MenuLayoutInput['menus'] | null | undefined): boolean {
  return !!menus && normsWithDays(menus).length > 0;
}

/** The workbook's bytes; throws when there is nothing to lay out. */
export async function buildMenuLayoutWorkbook(
  input: MenuLayoutInput, officials: ZarnOfficials, now: Date = new Date(),
): Promise<Uint8Array> {
  const normIds = normsWithDays(input.menus);
  if (normIds.length === 0) throw new Error(MENU_LAYOUT_EMPTY_MESSAGE);
  // The writer is fetched with the first workbook: the meal plan's screens do not carry it.
  const { XlsxStreamWriter } = await import('../../shell/documents/xlsxStreamWriter');
  const writer = new XlsxStreamWriter({ author: WORKBOOK_AUTHOR, created: now });
  const taken = new Set<string>();
  for (const normId of normIds) {
    const norm = input.norms.find((n) => n.id === normId);
    const sheet = buildLayoutSheet(normId, input.menus[normId]!, norm, input.products);
    writer.addSheet(writeLayoutSheet(sheet, layoutSheetName(sheet.normName, taken), input.startDate, officials));
    // A week for every norm takes seconds to lay out: give the page a turn between sheets so it stays responsive.
    await nextTurn();
  }
  return writer.finish();
}

/** Builds the workbook with the current officials and saves it; shows its own message on empty input or failure. */
export async function exportMenuLayout(input: MenuLayoutInput): Promise<ExportOutcome> {
  if (!hasMenuLayout(input?.menus)) {
    await showAlert(MENU_LAYOUT_EMPTY_MESSAGE, { tone: 'warning' });
    return 'empty';
  }
  return saveWorkbook({
    what: 'Menu layout',
    fileName: menuLayoutFileName(input.startDate),
    failedMessage: MENU_LAYOUT_FAILED_MESSAGE,
    build: () => buildMenuLayoutWorkbook(input, getZarnOfficials()),
  });
}
