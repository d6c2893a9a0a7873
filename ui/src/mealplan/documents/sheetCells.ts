// The cell rules the meal-plan workbooks share: Times New Roman, thin black borders, the signature underline,
// and text written as a plain value (a string is never read as a formula, whatever the user typed into it).
// They write into the .xlsx writer's sheet model (shell/documents/xlsxSheet.ts), which takes ExcelJS's calls.
import type { Alignment, Borders, Font } from 'exceljs';

export const FONT = 'Times New Roman';
export const LINE = '_____________________';
const BLACK = { argb: 'FF000000' };
export const THIN: Partial<Borders> = {
  top: { style: 'thin', color: BLACK }, left: { style: 'thin', color: BLACK },
  bottom: { style: 'thin', color: BLACK }, right: { style: 'thin', color: BLACK },
};

export const trimmed = (v: string | undefined) => (v ?? '').trim();
/** " / {name} /", or an underline in place of the name. */
export const nameTail = (name: string) => (name ? ` / ${name} /` : ` / ${LINE} /`);

interface TextCell {
  value: unknown;
  font: Partial<Font> | undefined;
  alignment: Partial<Alignment> | undefined;
}
interface CellGrid<C extends TextCell> {
  getCell(row: number, col: number): C;
  mergeCells(top: number, left: number, bottom: number, right: number): void;
}

export function put<C extends TextCell>(ws: CellGrid<C>, row: number, col: number, value: string | number | null, font: Partial<Font>): C {
  const cell = ws.getCell(row, col);
  cell.value = value;
  cell.font = { name: FONT, ...font };
  return cell;
}

export function mergedText<C extends TextCell>(
  ws: CellGrid<C>, row: number, from: number, to: number, text: string, font: Partial<Font>,
): C {
  if (to > from) ws.mergeCells(row, from, row, to);
  const cell = put(ws, row, from, text, font);
  cell.alignment = { horizontal: 'center', vertical: 'middle' };
  return cell;
}

/** The four lines of the head of the institution's approval, as the documents print them top right. */
export function approvalLines(o: { institution?: string; bossRank?: string; bossName?: string }): [string, string, string, string] {
  const institution = trimmed(o.institution) || 'учреждения УИС';
  const bossRank = trimmed(o.bossRank) || 'полковник внутренней службы';
  return ['УТВЕРЖДАЮ', `Начальник ${institution}`, `${bossRank} ${LINE}${nameTail(trimmed(o.bossName))}`, '"____" ________________ 20___ г.'];
}

/** "{title} {rank} _____ / {name} /": the rank left out (with its space) when empty, an underline for no name. */
export const signatureLine = (title: string, rank: string, name: string) =>
  `${title} ${rank ? `${rank} ` : ''}${LINE}${nameTail(name)}`;
