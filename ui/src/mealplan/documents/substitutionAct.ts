// The substitution act of a week ("Акт замены продуктов"): the approved substitutions change what the storekeeper
// issues, so they are written down with the week's head block, one row per substitution, the totals of each
// product pair, and the signatures of the canteen, the storekeeper and the medical officer. Laid out as a sheet
// and written by the shared workbook writer (text is a plain value, never a formula), loaded on first export.
import type { SubstitutionRecord } from '../../engine/mealplan';
import { pointsOfCharWidth, type CellStyle, type SheetCell, type SheetRow, type Worksheet } from '../../shell/documents/worksheet';
import { worksheetXlsx } from '../../shell/documents/worksheetXlsx';
import { getZarnOfficials, type ZarnOfficials } from '../../shell/settings/officials';
import { showAlert } from '../../shell/ui/dialogs';
import { saveWorkbook, WORKBOOK_AUTHOR, type ExportOutcome } from './exportOutcome';
import { addDaysIso, longRussianDate } from './russianDates';
import { approvalLines, signatureLine, trimmed } from './sheetCells';

export const SUBSTITUTION_ACT_EMPTY_MESSAGE = 'В этой неделе нет замен продуктов: акт замены не составляется.';
export const SUBSTITUTION_ACT_FAILED_MESSAGE = 'Не удалось сформировать акт замены продуктов. Подробности в консоли разработчика.';

export interface SubstitutionActInput {
  /** "YYYY-MM-DD", the week's first day. */
  startDate: string;
  records: readonly SubstitutionRecord[];
}

/** "Акт_замены_YYYY-MM-DD.xlsx". */
export function substitutionActFileName(startDate: string): string {
  return `Акт_замены_${startDate}.xlsx`;
}

const REASONS: Readonly<Record<string, string>> = {
  forced_surplus: 'Расход излишков / сроков',
  stock_shortage: 'Дефицит на складе',
  seasonal_dried: 'Безовощной период',
};
export const reasonText = (reason: string) => REASONS[reason] ?? reason;

/** An amount in the unit the storekeeper issues: grams as kilograms, millilitres as litres, pieces as they are. */
export function issuedQuantity(amount: number, unit: string): { value: number; unit: string } {
  const u = unit.trim().toLowerCase();
  if (u === 'г' || u === '') return { value: amount / 1000, unit: 'кг' };
  if (u === 'мл') return { value: amount / 1000, unit: 'л' };
  return { value: amount, unit: unit.trim() };
}

export interface ActPairTotal {
  fromName: string;
  fromUnit: string;
  fromTotal: number;
  toName: string;
  toUnit: string;
  toTotal: number;
  days: number[];
}

/** The totals of each pair of replaced and given product, in the order the pairs first occur. */
export function pairTotals(records: readonly SubstitutionRecord[]): ActPairTotal[] {
  const pairs = new Map<string, ActPairTotal>();
  for (const r of records) {
    const key = `${r.fromProductId}→${r.toProductId}`;
    let pair = pairs.get(key);
    if (!pair) {
      pair = { fromName: r.fromProductName, fromUnit: r.fromUnit, fromTotal: 0, toName: r.toProductName, toUnit: r.toUnit, toTotal: 0, days: [] };
      pairs.set(key, pair);
    }
    pair.fromTotal += Number(r.fromAmount) || 0;
    pair.toTotal += Number(r.toAmount) || 0;
    if (!pair.days.includes(r.dayIndex)) pair.days.push(r.dayIndex);
  }
  for (const pair of pairs.values()) pair.days.sort((a, b) => a - b);
  return [...pairs.values()];
}

const dotted = (iso: string) => (/^\d{4}-\d{2}-\d{2}/.test(iso) ? `${iso.slice(8, 10)}.${iso.slice(5, 7)}.${iso.slice(0, 4)}` : iso);

const COLUMNS: ReadonlyArray<{ head: string; width: number }> = [
  { head: '№ п/п', width: 5 },
  { head: 'Дата', width: 11 },
  { head: 'Заменяемый продукт', width: 30 },
  { head: 'Количество', width: 11 },
  { head: 'Ед. изм.', width: 7 },
  { head: 'Выданный взамен продукт', width: 30 },
  { head: 'Количество', width: 11 },
  { head: 'Ед. изм.', width: 7 },
  { head: 'Норма пересчета', width: 34 },
  { head: 'Основание замены', width: 19 },
  { head: 'Правило', width: 19 },
];
const LAST = COLUMNS.length;

/** The three signature lines under the act. */
export function actSignatures(o: ZarnOfficials): string[] {
  const line = signatureLine;
  return [
    line(trimmed(o.canteenTitle) || 'Заведующий столовой', trimmed(o.canteenRank), trimmed(o.canteenName)),
    line('Кладовщик', '', ''),
    line(trimmed(o.medTitle) || 'Начальник филиала «Медицинская часть» ФКУЗ МСЧ', trimmed(o.medRank), trimmed(o.medName)),
  ];
}

/** A framed cell of the act's tables in 9 pt. */
function tableCell(value: string | number, opts: { bold?: boolean; numberFormat?: string; left?: boolean } = {}): SheetCell {
  return {
    value,
    style: {
      size: 9, border: true, align: opts.left ? 'left' : 'center', valign: 'center',
      ...(opts.bold ? { bold: true } : {}), ...(opts.numberFormat ? { numberFormat: opts.numberFormat } : {}),
    },
  };
}

const numberFormatOf = (unit: string) => (unit === 'кг' || unit === 'л' ? '0.000' : '0');

/** A line across the columns `from`..the last, centred (the approval block, the titles). */
function line(from: number, text: string, style: CellStyle, height?: number): SheetRow {
  const cells: SheetCell[] = Array.from({ length: from - 1 }, () => ({ value: null }));
  cells.push({ value: text, colSpan: LAST - from + 1, style: { align: 'center', valign: 'center', overflow: true, ...style } });
  return height ? { cells, height } : { cells };
}
const EMPTY_ROW: SheetRow = { cells: [] };

/** The act as a sheet. */
export function substitutionActSheet(input: SubstitutionActInput, o: ZarnOfficials): Worksheet {
  const approval = approvalLines(o);
  const rows: SheetRow[] = [
    line(8, approval[0], { size: 10, bold: true }),
    line(8, approval[1], { size: 9.5 }),
    line(8, approval[2], { size: 9 }),
    line(8, approval[3], { size: 9.5 }),
    EMPTY_ROW,
    line(1, 'АКТ ЗАМЕНЫ ПРОДУКТОВ ПИТАНИЯ', { size: 14, bold: true }, 22),
    line(1, trimmed(o.institution) || 'учреждения УИС', { size: 11 }),
    line(1, `за неделю с ${longRussianDate(input.startDate)} по ${longRussianDate(addDaysIso(input.startDate, 6))}`, { size: 10.5, italic: true }),
    EMPTY_ROW,
    { cells: COLUMNS.map((c) => tableCell(c.head, { bold: true })), height: 28 },
  ];
  input.records.forEach((rec, i) => {
    const from = issuedQuantity(Number(rec.fromAmount) || 0, rec.fromUnit);
    const to = issuedQuantity(Number(rec.toAmount) || 0, rec.toUnit);
    rows.push({
      cells: [
        tableCell(i + 1), tableCell(dotted(rec.date)), tableCell(rec.fromProductName, { left: true }),
        tableCell(from.value, { numberFormat: numberFormatOf(from.unit) }), tableCell(from.unit),
        tableCell(rec.toProductName, { left: true }), tableCell(to.value, { numberFormat: numberFormatOf(to.unit) }), tableCell(to.unit),
        tableCell(rec.ratioDescription, { left: true }), tableCell(reasonText(rec.reason)), tableCell(rec.ruleId),
      ],
    });
  });
  rows.push(EMPTY_ROW, line(1, 'Итого по парам продуктов за неделю', { size: 10.5, bold: true }));
  rows.push({
    cells: ['', 'Дни недели', 'Заменяемый продукт', 'Количество', 'Ед. изм.', 'Выданный взамен продукт', 'Количество', 'Ед. изм.']
      .map((text) => tableCell(text, { bold: true })),
    height: 28,
  });
  pairTotals(input.records).forEach((pair, i) => {
    const from = issuedQuantity(pair.fromTotal, pair.fromUnit);
    const to = issuedQuantity(pair.toTotal, pair.toUnit);
    rows.push({
      cells: [
        tableCell(i + 1), tableCell(pair.days.join(', ')), tableCell(pair.fromName, { left: true, bold: true }),
        tableCell(from.value, { numberFormat: numberFormatOf(from.unit), bold: true }), tableCell(from.unit),
        tableCell(pair.toName, { left: true, bold: true }), tableCell(to.value, { numberFormat: numberFormatOf(to.unit), bold: true }), tableCell(to.unit),
      ],
    });
  });
  rows.push(EMPTY_ROW, EMPTY_ROW);
  for (const text of actSignatures(o)) {
    rows.push(line(2, text, { size: 10, italic: true, align: 'left', valign: 'bottom' }, 22));
  }
  return {
    name: 'Акт замены',
    columns: COLUMNS.map((c) => pointsOfCharWidth(c.width)),
    // Landscape, one page wide; margins of 0.4 inch, 0.3 inch on the right.
    page: { landscape: true, margins: { left: 1.016, right: 0.762, top: 1.016, bottom: 1.016 } },
    rows,
  };
}

/** The act's bytes; throws when the week has no substitutions. */
export async function buildSubstitutionAct(input: SubstitutionActInput, officials: ZarnOfficials, now: Date = new Date()): Promise<Uint8Array> {
  if (!input.records?.length) throw new Error(SUBSTITUTION_ACT_EMPTY_MESSAGE);
  return worksheetXlsx(substitutionActSheet(input, officials), { creator: WORKBOOK_AUTHOR, now, modified: true });
}

/** Builds the act with the current officials and saves it; shows its own message when empty or on failure. */
export async function exportSubstitutionAct(input: SubstitutionActInput): Promise<ExportOutcome> {
  if (!input.records?.length) {
    await showAlert(SUBSTITUTION_ACT_EMPTY_MESSAGE, { tone: 'warning' });
    return 'empty';
  }
  return saveWorkbook({
    what: 'Substitution act',
    fileName: substitutionActFileName(input.startDate),
    failedMessage: SUBSTITUTION_ACT_FAILED_MESSAGE,
    build: () => buildSubstitutionAct(input, getZarnOfficials()),
  });
}
