// Writes the layout sheets into a workbook: the head with the approval block and the period, the two-row table
// head of product columns, the days with their meals, subtotals and day totals, and the signatures.
import type { Fill } from 'exceljs';
import type { ZarnOfficials } from '../../shell/settings/officials';
import { HEAD_ROW8, HEAD_ROW9, YELLOW_COLUMNS } from './layoutTables';
import type { LayoutRow, LayoutSheet } from './layoutModel';
import { addDaysIso, longRussianDate } from './russianDates';
import { SheetModel } from '../../shell/documents/xlsxSheet';
import { FONT, THIN, approvalLines, mergedText, put, signatureLine, trimmed } from './sheetCells';

const YELLOW: Fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFFFFF00' } };
const GREY: Fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFA6A6A6' } };
const FIRST_DAY_ROW = 10;

/** A sheet name from the norm's name: without : \ / ? * [ ], at most 30 characters, unique in the workbook. */
export function layoutSheetName(normName: string, taken: Set<string>): string {
  const base = Array.from(normName.replace(/[:\\/?*[\]]/g, '')).slice(0, 30).join('').trim() || 'Норма';
  let name = base;
  // Norms for men and women share a long common start; the second keeps its place with a number.
  for (let k = 2; taken.has(name.toLowerCase()); k++) {
    const suffix = ` (${k})`;
    name = Array.from(base).slice(0, 30 - suffix.length).join('') + suffix;
  }
  taken.add(name.toLowerCase());
  return name;
}

/** The four signature lines under the table. */
export function layoutSignatures(o: ZarnOfficials): string[] {
  const line = signatureLine;
  return [
    line('Заместитель начальника по тылу', trimmed(o.deputySupplyRank) || 'подполковник внутренней службы', trimmed(o.deputySupplyName)),
    line('Начальник ОКБИ и ХО', trimmed(o.okbRank) || 'майор внутренней службы', trimmed(o.okbName)),
    line('Заведующий столовой', trimmed(o.canteenRank), trimmed(o.canteenName)),
    line('Начальник филиала «Медицинская часть» ФКУЗ МСЧ', trimmed(o.medRank), trimmed(o.medName)),
  ];
}

function writeHead(ws: SheetModel, sheet: LayoutSheet, startDate: string, o: ZarnOfficials) {
  const last = sheet.columns.output;
  ws.getRow(1).height = 14;
  ws.getRow(2).height = 24;
  ws.getRow(3).height = 20;
  ws.getRow(4).height = 20;
  [5, 6].forEach((r) => (ws.getRow(r).height = 12));
  ws.getRow(7).height = 18;
  ws.getRow(8).height = 28;
  ws.getRow(9).height = 36;

  mergedText(ws, 2, 9, 17, 'РАСКЛАДКА ПРОДУКТОВ', { size: 14, bold: true });
  const approval = approvalLines(o);
  mergedText(ws, 1, 28, 38, approval[0], { size: 9.5, bold: true });
  mergedText(ws, 2, 28, 38, approval[1], { size: 9 });
  mergedText(ws, 3, 28, 38, approval[2], { size: 8.5 });
  mergedText(ws, 4, 28, 38, approval[3], { size: 9 });

  mergedText(ws, 3, 5, 23, sheet.title, { size: 10.5, bold: true });
  const period = { size: 10, italic: true };
  mergedText(ws, 4, 15, 18, longRussianDate(startDate), period);
  mergedText(ws, 4, 20, 20, 'по', period);
  mergedText(ws, 4, 23, 26, longRussianDate(addDaysIso(startDate, 6)), period);

  // Table head, rows 7-9.
  const headFont = { size: 8, bold: true };
  const headCell = (row: number, col: number, text: string | null) => {
    const cell = put(ws, row, col, text, headFont);
    cell.alignment = { horizontal: 'center', vertical: 'middle', wrapText: true };
  };
  for (let r = 7; r <= 9; r++) for (let c = 1; c <= last; c++) headCell(r, c, null);
  ['Дата', 'Дни недели', 'Приемы пищи', 'Наименование блюд'].forEach((text, i) => {
    ws.mergeCells(7, i + 1, 9, i + 1);
    headCell(7, i + 1, text);
  });
  ws.mergeCells(7, 5, 7, last - 1);
  headCell(7, 5, 'Наименование продуктов и масса их в граммах на 1 человека');
  const columns8 = [...HEAD_ROW8, ...sheet.columns.extra.map((e) => ({ from: e.column, to: e.column, label: e.label }))];
  for (let c = 46; c < last; c++) {
    if (!columns8.some((g) => g.from === c)) columns8.push({ from: c, to: c, label: '' });
  }
  for (const group of columns8) {
    if (group.to > group.from) ws.mergeCells(8, group.from, 8, group.to);
    else ws.mergeCells(8, group.from, 9, group.from);
    headCell(8, group.from, group.label || null);
  }
  for (const [col, label] of HEAD_ROW9) headCell(9, col, label);
  ws.mergeCells(8, last, 9, last);
  headCell(8, last, 'общая масса готового блюда');
  for (let r = 7; r <= 9; r++) for (let c = 1; c <= last; c++) ws.getCell(r, c).border = THIN;
  // Yellow marks the column alone: where the column's head cell is merged with its neighbours (the title over
  // all products in row 7, the "мясо-рыба" group in row 8) a fill would colour the whole merged head.
  for (const c of YELLOW_COLUMNS) {
    for (let r = 7; r <= 9; r++) {
      if (headCellOwnsColumn(r, c, last)) ws.getCell(r, c).fill = YELLOW;
    }
  }
}

/** Whether the head cell at (row, col) spans that column only. */
function headCellOwnsColumn(row: number, col: number, last: number): boolean {
  if (row === 7) return col < 5 || col === last;
  if (row === 8) return !HEAD_ROW8.some((g) => g.to > g.from && col >= g.from && col <= g.to);
  return true;
}

const printed = (v: number | undefined) => (v === undefined || v === 0 ? null : v);

/** Writes one row's figures; returns nothing, the caller styles the row. */
function writeFigures(ws: SheetModel, rowNo: number, row: LayoutRow, last: number) {
  for (let c = 5; c < last; c++) ws.getCell(rowNo, c).value = printed(row.values.get(c));
  ws.getCell(rowNo, last).value = printed(row.output);
}

function writeDays(ws: SheetModel, sheet: LayoutSheet): number {
  const last = sheet.columns.output;
  let r = FIRST_DAY_ROW;
  for (const day of sheet.days) {
    const dayFirst = r;
    const styled: Array<{ row: number; bold: boolean; grey: boolean }> = [];
    for (const meal of day.meals) {
      const mealFirst = r;
      for (const dish of meal.dishes) {
        ws.getCell(r, 3).value = meal.name;
        ws.getCell(r, 4).value = dish.label;
        writeFigures(ws, r, dish, last);
        styled.push({ row: r, bold: false, grey: false });
        r++;
      }
      ws.getCell(mealFirst, 3).value = meal.name;
      ws.getCell(r, 4).value = meal.subtotal.label;
      writeFigures(ws, r, meal.subtotal, last);
      styled.push({ row: r, bold: true, grey: false });
      if (r > mealFirst) ws.mergeCells(mealFirst, 3, r, 3);
      r++;
    }
    ws.getCell(r, 3).value = day.total.label;
    ws.mergeCells(r, 3, r, 4);
    writeFigures(ws, r, day.total, last);
    styled.push({ row: r, bold: true, grey: true });
    r++;
    ws.getCell(dayFirst, 1).value = day.dateText;
    ws.getCell(dayFirst, 2).value = day.weekday;
    if (r - 1 > dayFirst) {
      ws.mergeCells(dayFirst, 1, r - 1, 1);
      ws.mergeCells(dayFirst, 2, r - 1, 2);
    }
    for (const { row, bold, grey } of styled) {
      ws.getRow(row).height = 20;
      for (let c = 1; c <= last; c++) {
        const cell = ws.getCell(row, c);
        cell.font = { name: FONT, size: 9, bold: bold && c >= 3 };
        cell.border = THIN;
        cell.alignment = c === 4
          ? { horizontal: 'left', vertical: 'middle', wrapText: true }
          : { horizontal: 'center', vertical: 'middle', wrapText: c <= 3 };
        // Date and weekday are one merged cell over the whole day: a fill there would grey the day's label.
        if (grey && c >= 3) cell.fill = GREY;
      }
      for (const c of YELLOW_COLUMNS) if (!grey) ws.getCell(row, c).fill = YELLOW;
    }
  }
  return r;
}

/** One layout sheet. */
export function writeLayoutSheet(sheet: LayoutSheet, name: string, startDate: string, o: ZarnOfficials): SheetModel {
  const last = sheet.columns.output;
  const ws = new SheetModel(name, {
    orientation: 'landscape', paperSize: 9, fitToWidth: 1, fitToHeight: 0,
    margins: { left: 0.3, right: 0.3, top: 0.4, bottom: 0.4, header: 0.2, footer: 0.2 },
  });
  const widths = [8.5, 12, 9.5, 46];
  // At 7.5 "яйцо куриное" (8 pt bold) is judged to fit on one line, and LibreOffice then draws it wider than
  // the column and cuts it: the egg column is made wide enough for the line.
  const EGG_COLUMN_WIDTH = 9;
  ws.columns = Array.from({ length: last }, (_, i) => ({
    width: widths[i] ?? (i + 1 === last ? 11.5 : i + 1 === 44 ? EGG_COLUMN_WIDTH : 7.5),
  }));
  writeHead(ws, sheet, startDate, o);
  let r = writeDays(ws, sheet) + 2;
  for (const text of layoutSignatures(o)) {
    ws.getRow(r).height = 20;
    put(ws, r, 4, text, { size: 10, italic: true });
    r++;
  }
  return ws;
}
