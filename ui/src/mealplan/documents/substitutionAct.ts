// The substitution act of a week ("Акт замены продуктов"): the approved substitutions change what the storekeeper
// issues, so they are written down with the week's head block, one row per substitution, the totals of each
// product pair, and the signatures of the canteen, the storekeeper and the medical officer. Written with the
// layout's cell rules (text is a plain value, never a formula); the workbook writer is loaded on first export.
import type { Worksheet } from 'exceljs';
import type { SubstitutionRecord } from '../../engine/mealplan';
import { getZarnOfficials, type ZarnOfficials } from '../../shell/settings/officials';
import { showAlert } from '../../shell/ui/dialogs';
import { newWorkbook, saveWorkbook, type ExportOutcome } from './exportOutcome';
import { addDaysIso, longRussianDate } from './russianDates';
import { THIN, approvalLines, mergedText, put, signatureLine, trimmed } from './sheetCells';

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

function tableCell(ws: Worksheet, row: number, col: number, value: string | number | null, opts: { bold?: boolean; numFmt?: string; left?: boolean } = {}) {
  const cell = put(ws, row, col, value, { size: 9, bold: !!opts.bold });
  cell.border = THIN;
  cell.alignment = { horizontal: opts.left ? 'left' : 'center', vertical: 'middle', wrapText: true };
  if (opts.numFmt) cell.numFmt = opts.numFmt;
}

const numFmtOf = (unit: string) => (unit === 'кг' || unit === 'л' ? '0.000' : '0');

function writeAct(ws: Worksheet, input: SubstitutionActInput, o: ZarnOfficials) {
  ws.columns = COLUMNS.map((c) => ({ width: c.width }));
  const approval = approvalLines(o);
  mergedText(ws, 1, 8, LAST, approval[0], { size: 10, bold: true });
  mergedText(ws, 2, 8, LAST, approval[1], { size: 9.5 });
  mergedText(ws, 3, 8, LAST, approval[2], { size: 9 });
  mergedText(ws, 4, 8, LAST, approval[3], { size: 9.5 });
  mergedText(ws, 6, 1, LAST, 'АКТ ЗАМЕНЫ ПРОДУКТОВ ПИТАНИЯ', { size: 14, bold: true });
  mergedText(ws, 7, 1, LAST, trimmed(o.institution) || 'учреждения УИС', { size: 11 });
  mergedText(ws, 8, 1, LAST, `за неделю с ${longRussianDate(input.startDate)} по ${longRussianDate(addDaysIso(input.startDate, 6))}`, { size: 10.5, italic: true });
  ws.getRow(6).height = 22;

  let r = 10;
  COLUMNS.forEach((c, i) => tableCell(ws, r, i + 1, c.head, { bold: true }));
  ws.getRow(r).height = 28;
  r++;
  input.records.forEach((rec, i) => {
    const from = issuedQuantity(Number(rec.fromAmount) || 0, rec.fromUnit);
    const to = issuedQuantity(Number(rec.toAmount) || 0, rec.toUnit);
    tableCell(ws, r, 1, i + 1);
    tableCell(ws, r, 2, dotted(rec.date));
    tableCell(ws, r, 3, rec.fromProductName, { left: true });
    tableCell(ws, r, 4, from.value, { numFmt: numFmtOf(from.unit) });
    tableCell(ws, r, 5, from.unit);
    tableCell(ws, r, 6, rec.toProductName, { left: true });
    tableCell(ws, r, 7, to.value, { numFmt: numFmtOf(to.unit) });
    tableCell(ws, r, 8, to.unit);
    tableCell(ws, r, 9, rec.ratioDescription, { left: true });
    tableCell(ws, r, 10, reasonText(rec.reason));
    tableCell(ws, r, 11, rec.ruleId);
    r++;
  });

  r++;
  mergedText(ws, r, 1, LAST, 'Итого по парам продуктов за неделю', { size: 10.5, bold: true });
  r++;
  ['', 'Дни недели', 'Заменяемый продукт', 'Количество', 'Ед. изм.', 'Выданный взамен продукт', 'Количество', 'Ед. изм.']
    .forEach((text, i) => tableCell(ws, r, i + 1, text, { bold: true }));
  ws.getRow(r).height = 28;
  r++;
  pairTotals(input.records).forEach((pair, i) => {
    const from = issuedQuantity(pair.fromTotal, pair.fromUnit);
    const to = issuedQuantity(pair.toTotal, pair.toUnit);
    tableCell(ws, r, 1, i + 1);
    tableCell(ws, r, 2, pair.days.join(', '));
    tableCell(ws, r, 3, pair.fromName, { left: true, bold: true });
    tableCell(ws, r, 4, from.value, { numFmt: numFmtOf(from.unit), bold: true });
    tableCell(ws, r, 5, from.unit);
    tableCell(ws, r, 6, pair.toName, { left: true, bold: true });
    tableCell(ws, r, 7, to.value, { numFmt: numFmtOf(to.unit), bold: true });
    tableCell(ws, r, 8, to.unit);
    r++;
  });

  r += 2;
  for (const text of actSignatures(o)) {
    ws.getRow(r).height = 22;
    ws.mergeCells(r, 2, r, LAST);
    put(ws, r, 2, text, { size: 10, italic: true });
    r++;
  }
}

/** The act's bytes; throws when the week has no substitutions. */
export async function buildSubstitutionAct(input: SubstitutionActInput, officials: ZarnOfficials, now: Date = new Date()): Promise<Uint8Array> {
  if (!input.records?.length) throw new Error(SUBSTITUTION_ACT_EMPTY_MESSAGE);
  const wb = await newWorkbook(now);
  const ws = wb.addWorksheet('Акт замены', {
    pageSetup: {
      orientation: 'landscape', paperSize: 9, fitToPage: true, fitToWidth: 1, fitToHeight: 0,
      margins: { left: 0.4, right: 0.3, top: 0.4, bottom: 0.4, header: 0.2, footer: 0.2 },
    },
  });
  writeAct(ws, input, officials);
  return new Uint8Array(await wb.xlsx.writeBuffer());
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
