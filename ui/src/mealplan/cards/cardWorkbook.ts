// Card workbooks: one technological card per sheet, laid out as the official form (approval block, ingredient
// table with the process text beside it, yield, nutrition, signatures) and set up to print on A4 portrait, one
// page wide. Each sheet is laid out in a small model and written into the package at once, so a collection of
// hundreds of cards never holds more than one card's cells.
//
//   const bytes = await buildCardWorkbook([{ card }, { card: other, sheetName: 'Норма 1 М' }], getZarnOfficials());
import type { Alignment, Borders, Font } from 'exceljs';
import type { TechCard } from '../../engine/mealplan';
import type { ZarnOfficials } from '../../shell/settings/officials';
import { WORKBOOK_AUTHOR } from '../documents/exportOutcome';
import { SheetModel } from '../../shell/documents/xlsxSheet';
import { textLineMeasure, uniqueSheetName } from './cardNames';

export { XLSX_MIME_TYPE as XLSX_MIME } from '../../shell/documents/worksheetXlsx';
const FONT = 'Times New Roman';
const SHORT_LINE = '________________';
const LONG_LINE = '_________________________';
const THIN: Partial<Borders> = {
  top: { style: 'thin', color: { argb: 'FF000000' } },
  left: { style: 'thin', color: { argb: 'FF000000' } },
  bottom: { style: 'thin', color: { argb: 'FF000000' } },
  right: { style: 'thin', color: { argb: 'FF000000' } },
};
/** Sheets written between two yields to the page, so a long collection keeps the progress moving. */
const SHEETS_PER_SLICE = 10;

export interface CardSheetInput {
  card: TechCard;
  /** Wanted sheet name; "ТТК № {number}" when absent. Made safe and unique when written. */
  sheetName?: string;
}

export interface CardWorkbookProgress {
  done: number;
  total: number;
  /** "sheets" while sheets are laid out, then "file" while the file is packed. */
  phase: 'sheets' | 'file';
}

const trimmed = (v: string | undefined) => (v ?? '').trim();

/** The approval line under "УТВЕРЖДАЮ". */
export function approvalLine(o: ZarnOfficials): string {
  const name = trimmed(o.bossName);
  if (!name) return `${LONG_LINE} / ${LONG_LINE} /`;
  const rank = trimmed(o.bossRank);
  return `${rank ? `${rank} ` : ''}   ${SHORT_LINE} / ${name} /`;
}

function signatureLine(title: string, rank: string, name: string): string {
  if (!name) return `${title}:   ${LONG_LINE} / ${LONG_LINE} /`;
  return `${title}:   ${rank ? `${rank} ` : ''}   ${SHORT_LINE} / ${name} /`;
}

export function supplySignature(o: ZarnOfficials): string {
  return signatureLine(trimmed(o.deputySupplyTitle) || 'Начальник отдела тылового обеспечения', trimmed(o.deputySupplyRank), trimmed(o.deputySupplyName));
}

export function canteenSignature(o: ZarnOfficials): string {
  return signatureLine(trimmed(o.canteenTitle) || 'Начальник (заведующий) столовой', trimmed(o.canteenRank), trimmed(o.canteenName));
}

/** Mass as a number of grams with at most three decimals. */
const mass = (v: number) => (Number.isFinite(v) ? Math.round(v * 1000) / 1000 : 0);
const fmt = (v: number) => String(Math.round(v * 10) / 10).replace('.', ',');

function mergeText(ws: SheetModel, range: string, text: string, font: Partial<Font>, alignment: Partial<Alignment> = {}) {
  ws.mergeCells(range);
  const cell = ws.getCell(range.split(':')[0]!);
  cell.value = text;
  cell.font = { name: FONT, ...font };
  cell.alignment = { vertical: 'middle', wrapText: true, ...alignment };
}

/** One card as a sheet. */
export function writeCardSheet(card: TechCard, o: ZarnOfficials, name: string): SheetModel {
  const ws = new SheetModel(name, {
    orientation: 'portrait', paperSize: 9, fitToWidth: 1, fitToHeight: 0,
    margins: { left: 0.5, right: 0.5, top: 0.5, bottom: 0.5, header: 0.3, footer: 0.3 },
  });
  ws.columns = [{ width: 38 }, { width: 16 }, { width: 16 }, { width: 16 }, { width: 68 }];

  const institution = trimmed(o.institution) || 'учреждения УИС';
  mergeText(ws, 'D1:E1', 'УТВЕРЖДАЮ', { size: 11, bold: true }, { horizontal: 'center' });
  mergeText(ws, 'D2:E2', `Начальник ${institution}`, { size: 10 }, { horizontal: 'center' });
  mergeText(ws, 'D3:E3', approvalLine(o), { size: 10 }, { horizontal: 'center' });
  mergeText(ws, 'D4:E4', '"____" ________________ 20___ г.', { size: 10 }, { horizontal: 'center' });

  mergeText(ws, 'A6:E6', `ТЕХНОЛОГИЧЕСКАЯ КАРТА № ${card.number}`, { size: 13, bold: true }, { horizontal: 'center' });
  mergeText(ws, 'A8:E8', `Наименование блюда (изделия): ${card.dishName}`, { size: 11, bold: true });
  mergeText(ws, 'A9:E9', `Источник рецептуры: ${card.sourceRecipe}`, { size: 10 });
  mergeText(ws, 'A10:E10', `Категория: ${card.categoryLabel}   |   Норма питания: ${card.normName}`, { size: 10, italic: true });

  const head = ws.getRow(12);
  head.height = 55;
  [
    'Наименование сырья, пищевых продуктов',
    'Масса брутто на 1 порцию (г)',
    'Масса нетто или полуфабриката (г)',
    'Масса готового продукта (г)',
    'Технологический процесс изготовления, оформления и подачи блюда (изделия), органолептические показатели, условия и сроки выдачи',
  ].forEach((text, i) => {
    const cell = head.getCell(i + 1);
    cell.value = text;
    cell.font = { name: FONT, size: 10, bold: true };
    cell.alignment = { horizontal: 'center', vertical: 'middle', wrapText: true };
    cell.fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFF2F2F2' } };
    cell.border = THIN;
  });

  // A card without ingredients still gets one (empty) row, so the process text has a place.
  const rows = card.ingredients.length > 0 ? card.ingredients : [null];
  const processText = `Технологический процесс:\n${card.techProcess}`;
  const rowHeight = Math.max(26, Math.ceil(Math.max(130, 15 * textLineMeasure(processText) + 20) / rows.length));
  const first = 13;
  const last = first + rows.length - 1;
  rows.forEach((ingredient, i) => {
    const row = ws.getRow(first + i);
    row.height = rowHeight;
    const values = ingredient
      ? [`${ingredient.productName}${ingredient.unit && ingredient.unit !== 'г' ? `, ${ingredient.unit}` : ''}`,
        mass(ingredient.massBrutto), mass(ingredient.massNetto), mass(ingredient.massFinished)]
      : ['', '', '', ''];
    values.forEach((v, c) => {
      const cell = row.getCell(c + 1);
      cell.value = v;
      cell.font = { name: FONT, size: 10, bold: c === 0 };
      cell.alignment = c === 0 ? { vertical: 'middle', wrapText: true } : { horizontal: 'center', vertical: 'middle' };
      cell.border = THIN;
    });
    row.getCell(5).border = THIN;
  });
  ws.mergeCells(`E${first}:E${last}`);
  const processCell = ws.getCell(`E${first}`);
  processCell.value = processText;
  processCell.font = { name: FONT, size: 9.5 };
  processCell.alignment = { horizontal: 'left', vertical: 'top', wrapText: true };

  const yieldRow = last + 1;
  const organoleptic = `Органолептические показатели:\n${card.organoleptic}`;
  ws.getRow(yieldRow).height = Math.max(65, 15 * textLineMeasure(organoleptic) + 18);
  const yieldLabel = ws.getCell(`A${yieldRow}`);
  yieldLabel.value = 'Расчетный выход блюда на 1 порцию (г):';
  yieldLabel.font = { name: FONT, size: 10, bold: true };
  yieldLabel.alignment = { vertical: 'middle', wrapText: true };
  ws.mergeCells(`B${yieldRow}:D${yieldRow}`);
  const yieldCell = ws.getCell(`B${yieldRow}`);
  yieldCell.value = `${fmt(card.yieldWeightGrams)} г`;
  yieldCell.font = { name: FONT, size: 12, bold: true };
  yieldCell.alignment = { horizontal: 'center', vertical: 'middle' };
  const orgCell = ws.getCell(`E${yieldRow}`);
  orgCell.value = organoleptic;
  orgCell.font = { name: FONT, size: 9.5 };
  orgCell.alignment = { vertical: 'top', wrapText: true };

  const nutritionRow = yieldRow + 1;
  const serving = `Условия и сроки выдачи:\n${card.servingConditions}`;
  ws.getRow(nutritionRow).height = Math.max(55, 15 * textLineMeasure(serving) + 18);
  const n = card.nutrition;
  ws.mergeCells(`A${nutritionRow}:D${nutritionRow}`);
  const nutritionCell = ws.getCell(`A${nutritionRow}`);
  nutritionCell.value = 'Информация о пищевой и энергетической ценности на 1 порцию:\n'
    + `Белки: ${fmt(n.protein)} г,   Жиры: ${fmt(n.fat)} г,   Углеводы: ${fmt(n.carb)} г,   Калорийность: ${fmt(n.calories)} ккал`;
  nutritionCell.font = { name: FONT, size: 9.5 };
  nutritionCell.alignment = { vertical: 'middle', wrapText: true };
  const servingCell = ws.getCell(`E${nutritionRow}`);
  servingCell.value = serving;
  servingCell.font = { name: FONT, size: 9.5 };
  servingCell.alignment = { vertical: 'top', wrapText: true };
  for (let r = yieldRow; r <= nutritionRow; r++) for (let c = 1; c <= 5; c++) ws.getRow(r).getCell(c).border = THIN;

  mergeText(ws, `A${nutritionRow + 2}:E${nutritionRow + 2}`, supplySignature(o), { size: 10 });
  mergeText(ws, `A${nutritionRow + 4}:E${nutritionRow + 4}`, canteenSignature(o), { size: 10 });
  return ws;
}

const nextSlice = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** The workbook of the given cards, one sheet each in the given order, as the bytes of an XLSX file. */
export async function buildCardWorkbook(
  sheets: readonly CardSheetInput[],
  officials: ZarnOfficials,
  onProgress?: (progress: CardWorkbookProgress) => void,
  now: Date = new Date(),
): Promise<Uint8Array> {
  if (sheets.length === 0) throw new Error('нет карт для выгрузки');
  // The writer is fetched with the first workbook: the meal plan's screens do not carry it.
  const { XlsxStreamWriter } = await import('../../shell/documents/xlsxStreamWriter');
  const writer = new XlsxStreamWriter({ author: WORKBOOK_AUTHOR, created: now });
  const taken = new Set<string>();
  for (let i = 0; i < sheets.length; i++) {
    const { card, sheetName } = sheets[i]!;
    writer.addSheet(writeCardSheet(card, officials, uniqueSheetName(sheetName ?? `ТТК № ${card.number}`, taken)));
    if (onProgress && ((i + 1) % SHEETS_PER_SLICE === 0 || i + 1 === sheets.length)) {
      onProgress({ done: i + 1, total: sheets.length, phase: 'sheets' });
      await nextSlice();
    }
  }
  onProgress?.({ done: sheets.length, total: sheets.length, phase: 'file' });
  await nextSlice();
  return writer.finish();
}
