// Reading a warehouse remainder report into import rows. Two layouts are understood: the "ТЫЛ-15" form (a sheet
// named so; name in column A or F, unit in AQ, quantity in AW, tonnes and thousands of pieces) and a simple list
// (any other sheet; the name and quantity columns found by their headers in the first ten rows).
//
// A quantity is never guessed: a negative number or text such as "1,234.5" (is it a thousand or one?) is kept as
// an unreadable row, shown in the preview as such and left out of the stock.

export type Cell = string | number | boolean | Date | null;

export interface SheetRows {
  name: string;
  rows: Cell[][];
}

export type ReportForm = 'tyl15' | 'list';

export interface ImportRow {
  /** The name as read from the file (trimmed). */
  rawName: string;
  /**
   * Kilograms for weight rows, thousands of pieces for the form's piece rows, the number as read for the simple
   * list; null when the quantity cannot be read unambiguously.
   */
  quantityKg: number | null;
  /** The quantity cell as the file shows it, for the preview of an unreadable row. */
  quantityText: string;
  /** The form's unit says pieces ("тыс. шт") or weight ("тонн"); null for the simple list, which has no unit. */
  pieces: boolean | null;
}

export interface ParsedReport {
  form: ReportForm;
  sheetName: string;
  rows: ImportRow[];
}

// Column positions of the form (0-based): A, F, AQ, AW.
const FORM_NAME = 0;
const FORM_NAME_FALLBACK = 5;
const FORM_UNIT = 42;
const FORM_QUANTITY = 48;

const text = (cell: Cell | undefined): string => {
  if (cell === null || cell === undefined) return '';
  if (cell instanceof Date) return cell.toISOString().slice(0, 10);
  return String(cell).trim();
};

/** Lower case, "ё" as "е", without quotes , . - ( ) and with single spaces: how report names are compared. */
export function normalizeReportName(name: string): string {
  return name
    .toLowerCase()
    .replace(/ё/g, 'е')
    .replace(/["'«»“”„,.\-()]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

/** Section letters and total lines of a report are not products. */
function isServiceRow(name: string): boolean {
  const n = normalizeReportName(name);
  return n === 'а' || n === 'б' || n === 'в' || n.includes('всего') || n.includes('итого') || n.includes('в том числе');
}

/** No remainder reaches a million of its unit (tonnes, thousands of pieces, kilograms); a larger figure is an error. */
export const MAX_QUANTITY = 1_000_000;

export type QuantityReading = { kind: 'number'; value: number } | { kind: 'empty' } | { kind: 'unreadable' };

/**
 * A quantity cell: a number cell as it is (negative is unreadable); text with a unit word around it ("12,5 кг")
 * is read with "," or "." as the decimal point and spaces as digit groups ("1 234,5"). Text with a minus sign, with
 * both separators, or with one separator twice is unreadable rather than silently changed, and so is a figure
 * above MAX_QUANTITY.
 */
export function readQuantity(cell: Cell | undefined): QuantityReading {
  if (cell === null || cell === undefined || cell === '') return { kind: 'empty' };
  if (typeof cell === 'number') {
    if (!Number.isFinite(cell) || cell < 0 || cell > MAX_QUANTITY) return { kind: 'unreadable' };
    return { kind: 'number', value: cell };
  }
  if (typeof cell !== 'string') return { kind: 'unreadable' };
  const t = cell.replace(/[\s\u00a0\u202f]+/g, '');
  if (!/\d/.test(t)) return { kind: 'empty' }; // a dash, a header word: no quantity here
  if (/[-–—−]/.test(t)) return { kind: 'unreadable' };
  const core = t.replace(/^[^\d.,]+/, '').replace(/[^\d.,]+$/, '');
  if (!/^[\d.,]+$/.test(core)) return { kind: 'unreadable' };
  const separators = core.replace(/\d/g, '');
  if (separators.length > 1) return { kind: 'unreadable' };
  const value = Number(core.replace(',', '.'));
  return Number.isFinite(value) && value <= MAX_QUANTITY ? { kind: 'number', value } : { kind: 'unreadable' };
}

const displayed = (cell: Cell | undefined): string => (typeof cell === 'number' ? String(cell) : text(cell));

/** The form's unit: tonnes (weight) or thousands of pieces; anything else (such as "кг") is not a form row. */
function formUnit(cell: Cell | undefined): 'tonnes' | 'thousands' | null {
  const u = text(cell).toLowerCase().replace(/\s+/g, ' ');
  if (u === 'тонн' || u === 'тонна' || u === 'тонны' || u === 'т') return 'tonnes';
  if (u.replace(/\s/g, '') === 'тыс.шт') return 'thousands';
  return null;
}

function readForm(rows: Cell[][]): ImportRow[] {
  const out: ImportRow[] = [];
  for (const row of rows) {
    let name = text(row[FORM_NAME]);
    if (name === '' || name.toLowerCase() === 'в том числе') name = text(row[FORM_NAME_FALLBACK]);
    if (name === '' || isServiceRow(name)) continue;
    const unit = formUnit(row[FORM_UNIT]);
    if (!unit) continue;
    const q = readQuantity(row[FORM_QUANTITY]);
    if (q.kind === 'empty' || (q.kind === 'number' && q.value <= 0)) continue;
    out.push({
      rawName: name,
      quantityKg: q.kind === 'number' ? (unit === 'tonnes' ? q.value * 1000 : q.value) : null,
      quantityText: displayed(row[FORM_QUANTITY]),
      pieces: unit === 'thousands',
    });
  }
  return out;
}

/** The columns of a simple list: the last header cell of the first ten rows that names each. */
function listColumns(rows: Cell[][]): { name: number; quantity: number; header: number } {
  let name = 0;
  let quantity = 1;
  let header = 0;
  rows.slice(0, 10).forEach((row, r) => {
    row.forEach((cell, c) => {
      const t = text(cell).toLowerCase();
      if (t === '') return;
      if (t.includes('наименован') || t.includes('товар') || t.includes('продукт')) {
        name = c;
        header = r;
      }
      if (t.includes('остаток') || t.includes('кол-во') || t.includes('количество') || t.includes('весь')) {
        quantity = c;
        header = r;
      }
    });
  });
  return { name, quantity, header };
}

function readList(rows: Cell[][]): ImportRow[] {
  const { name: nameCol, quantity: qCol, header } = listColumns(rows);
  const out: ImportRow[] = [];
  // Data starts below the header (and never on the first row, which a list without a header leaves for a title).
  for (const row of rows.slice(Math.max(1, header + 1))) {
    const name = text(row[nameCol]);
    if (name === '' || isServiceRow(name)) continue;
    const q = readQuantity(row[qCol]);
    if (q.kind === 'empty' || (q.kind === 'number' && q.value <= 0)) continue;
    out.push({ rawName: name, quantityKg: q.kind === 'number' ? q.value : null, quantityText: displayed(row[qCol]), pieces: null });
  }
  return out;
}

/** The sheet to read: the first named "Тыл-15" (any case), else the first sheet. */
export function parseStockReport(sheets: readonly SheetRows[]): ParsedReport {
  const form = sheets.find((s) => s.name.toLowerCase().includes('тыл-15'));
  if (form) return { form: 'tyl15', sheetName: form.name, rows: readForm(form.rows) };
  const first = sheets[0];
  return { form: 'list', sheetName: first?.name ?? '', rows: first ? readList(first.rows) : [] };
}
