// The layout of the clothing certificate as one sheet: rows, merged cells, texts and styles. The shared
// workbook writer, the on-screen preview and the print page all render this one sheet, so the three always
// show the same document. Rows are placed by their number on the form (1-based, as the form's users count
// them); the rows between stay empty, at the sheet's default height.

import { pointsOfCharWidth, type CellStyle, type SheetCell, type SheetRow, type Worksheet } from '../../../shell/documents/worksheet';
import { shortName } from '../personNames';
import type { CertificateData, CertificateItem } from './certificateData';
import { numberInWords } from '../russianWords';
import { issueDateInWords, quantityInWords, wearInWords } from './certificateWords';

/** The sheet, and the number of its last row (the form counts its rows from 1). */
export type CertificateSheet = Worksheet & { lastRow: number };

export const DEFAULT_ROW_HEIGHT = 15;
export const FIRST_ITEM_ROW = 26;
const COLUMNS = 6;

/** Every cell of the form is left-aligned text that runs over its empty neighbours unless it says otherwise. */
const TEXT: CellStyle = { align: 'left', overflow: true };
const ALL_SIDES = ['top', 'bottom', 'left', 'right'] as const;
const CAPTION: CellStyle = { size: 9, align: 'center', valign: 'top', overflow: true };
const LINE = '______________';
const BLANK_NAME = '____________________';

/** A cell of the form: `col` (1-based) and `span` place it, `style` is added to the form's TEXT. */
interface FormCell {
  col: number;
  span?: number;
  text: string;
  style?: CellStyle;
  /** The text as the page shows it (break points). */
  display?: string;
}

/** Cells placed at their columns, the columns between and after them filled with empty cells. */
function formRow(cells: readonly FormCell[], height?: number): SheetRow {
  const out: SheetCell[] = [];
  let col = 1;
  for (const cell of cells) {
    for (; col < cell.col; col++) out.push({ value: '' });
    const span = cell.span ?? 1;
    out.push({
      value: cell.text,
      style: { ...TEXT, ...cell.style },
      ...(span > 1 ? { colSpan: span } : {}),
      ...(cell.display ? { display: cell.display } : {}),
    });
    col += span;
  }
  for (; col <= COLUMNS; col++) out.push({ value: '' });
  return height ? { cells: out, height } : { cells: out };
}

// Page columns are narrower than the workbook's (the workbook is printed scaled to the page width), so the
// one head word wider than its column gets a syllable break point on the page.
const pageText = (text: string) => text.split('Количество').join('Коли\u00ADчество');

/** The certificate's line for rank, position and unit (row 7). */
export function rankPositionLine(data: CertificateData): string {
  let text = data.employeeRank || '__________________';
  if (data.employeePosition) text += `, ${data.employeePosition}`;
  if (data.institution) text += `, ${[data.institution, data.region].filter(Boolean).join(' ')}`;
  return text;
}

function itemCells(item: CertificateItem, position: number): FormCell[] {
  const centred: CellStyle = { align: 'center', valign: 'center', overflow: false, borders: ALL_SIDES };
  const issued = item.qty > 0;
  return [
    { col: 1, text: String(position), style: centred },
    { col: 2, text: item.name, style: { align: 'left', valign: 'center', overflow: false, borders: ALL_SIDES } },
    { col: 3, text: wearInWords(item.wearMonths), style: centred },
    { col: 4, text: issued ? quantityInWords(item.qty, item.name) : '-', style: centred },
    { col: 5, text: issued && item.issueDate ? issueDateInWords(item.issueDate) || '-' : '-', style: centred },
    { col: 6, text: issued ? item.price : '-', style: centred },
  ];
}

function itemRowHeight(item: CertificateItem, cells: readonly FormCell[]): number {
  const wear = cells[2]!.text;
  const date = cells[4]!.text;
  return item.name.length > 35 || date.length > 30 || wear.length > 15 ? 30 : 20;
}

export function buildCertificateSheet(data: CertificateData): CertificateSheet {
  const rows: SheetRow[] = [];
  const add = (index: number, cells: FormCell[], height?: number) => {
    while (rows.length < index - 1) rows.push(formRow([]));
    rows.push(formRow(cells, height));
  };
  const unit = data.institution ? [data.institution, data.region].filter(Boolean).join(' ') : '';

  add(2, [{ col: 1, span: 6, text: 'АТТЕСТАТ № ______________________', style: { bold: true, size: 12, align: 'center' } }]);
  add(3, [{ col: 1, span: 6, text: 'на предметы вещевого имущества', style: { bold: true, size: 11, align: 'center' } }]);
  add(5, [
    { col: 1, text: 'Выдан', style: { align: 'left', valign: 'bottom' } },
    { col: 2, span: 5, text: data.employeeFio || '__________________________________', style: { align: 'center', valign: 'bottom' } },
  ]);
  add(6, [{ col: 1, span: 6, text: '(фамилия, имя, отчество)', style: { ...CAPTION, borders: ['top'] } }]);
  add(7, [{ col: 1, span: 6, text: rankPositionLine(data), style: { align: 'center', valign: 'bottom', overflow: false } }], 45);
  add(8, [
    {
      col: 1,
      span: 6,
      text: '(специальное звание, должность по последнему месту службы)',
      style: { size: 9, align: 'center', valign: 'top', borders: ['top'] },
    },
  ]);
  add(9, [{ col: 1, span: 3, text: 'Основание: приказ № _______' }]);
  add(10, [{ col: 1, span: 3, text: 'от "__" _______ 20__ г.' }]);
  add(11, [{ col: 1, span: 3, text: unit || '______________________________________', style: { overflow: false } }]);
  add(12, [{ col: 1, span: 3, text: '(наименование подразделения ЗАРН России)', style: { ...CAPTION, borders: ['top'] } }]);
  add(13, [{ col: 1, span: 3, text: 'Личный № ___________________' }]);
  add(14, [{ col: 4, span: 3, text: 'Ростовка:' }]);
  add(15, [
    { col: 1, span: 3, text: 'Сведения о прохождении службы:', style: { bold: true } },
    { col: 4, span: 3, text: 'Рост __________, обхват груди _________.' },
  ]);
  add(16, [
    { col: 1, span: 3, text: 'Присвоение первого специального звания "__" _______ 20__ г.' },
    { col: 4, span: 3, text: 'Головной убор, размер _________________.' },
  ]);
  add(17, [
    { col: 1, span: 3, text: 'Зачисление "__" _______ 20__ г.' },
    { col: 4, span: 3, text: 'Пальто, размер _________, рост ________.' },
  ]);
  add(18, [
    { col: 1, span: 3, text: 'Перемещение с "__" _______ 20__ г.', style: { borders: ['bottom'] } },
    { col: 4, span: 3, text: 'Китель или жакет, брюки или юбка,' },
  ]);
  add(19, [{ col: 4, span: 3, text: 'размер ____________, рост ____________.' }]);
  add(20, [
    { col: 1, span: 3, text: 'Отпуск по уходу за ребенком' },
    { col: 4, span: 3, text: 'Рубашка или блузка, размер ____________,' },
  ]);
  add(21, [
    { col: 1, span: 3, text: 'с "__" _______ 20__ г. по "__" _______ 20__ г.' },
    { col: 4, span: 3, text: 'рост _____________.' },
  ]);
  add(23, [{ col: 1, span: 6, text: 'На день убытия обеспечен следующими предметами:' }]);
  const head: CellStyle = { bold: true, align: 'center', valign: 'center', overflow: false, borders: ALL_SIDES };
  add(
    24,
    [
      '№ п/п',
      'Наименование предмета',
      'Срок носки\n(лет)\n(прописью)',
      'Количество\n(прописью)',
      'Дата выдачи (название месяца и последняя цифра года выдачи предмета указываются прописью)',
      'Цена\n(руб. коп.)',
    ].map((text, i) => ({ col: i + 1, text, style: head, ...(pageText(text) !== text ? { display: pageText(text) } : {}) })),
    80,
  );
  add(
    25,
    [1, 2, 3, 4, 5, 6].map((n) => ({ col: n, text: String(n), style: { bold: true, align: 'center' as const, borders: ALL_SIDES } })),
  );

  let r = FIRST_ITEM_ROW;
  data.items.forEach((item, i) => {
    const cells = itemCells(item, i + 1);
    add(r++, cells, itemRowHeight(item, cells));
  });

  r++; // one empty row after the table
  add(r++, [
    { col: 1, text: 'Итого', style: { size: 11 } },
    { col: 2, span: 5, text: numberInWords(data.items.length), style: { size: 11, underline: true, align: 'center' } },
  ]);
  add(r++, [{ col: 2, span: 5, text: '(количество наименований прописью)', style: CAPTION }]);
  add(
    r++,
    [
      {
        col: 1,
        span: 6,
        text:
          'Перечисленные в аттестате предметы вещевого имущества, их количество и дата выдачи записаны ' +
          'правильно, аттестат на предметы вещевого имущества получил',
        style: { overflow: false, valign: 'top' },
      },
    ],
    30,
  );
  r++;
  add(r++, [
    { col: 1, span: 3, text: '_______________________________________', style: { align: 'center', valign: 'bottom' } },
    {
      col: 4,
      span: 3,
      text: shortName(data.employeeFio, BLANK_NAME),
      style: { align: 'right', valign: 'bottom', size: 11, underline: true },
    },
  ]);
  add(
    r++,
    [
      { col: 1, span: 3, text: '(подпись лица, которому выдан аттестат)', style: CAPTION },
      {
        col: 4,
        span: 3,
        text: '(инициал имени, фамилия,\nдата получения аттестата)',
        style: { size: 9, align: 'right', valign: 'top', overflow: false },
      },
    ],
    25,
  );
  r++;
  add(
    r++,
    [
      { col: 1, span: 2, text: 'Заместитель начальника\nподразделения', style: { size: 11, overflow: false, valign: 'bottom' } },
      { col: 3, text: LINE, style: { align: 'center', valign: 'bottom' } },
      { col: 4, span: 3, text: data.deputyName || BLANK_NAME, style: { underline: true, align: 'right', valign: 'bottom' } },
    ],
    30,
  );
  add(r++, [
    { col: 3, text: '(подпись)', style: CAPTION },
    { col: 4, span: 3, text: '(инициал имени, фамилия)', style: { ...CAPTION, align: 'right' } },
  ]);
  r++;
  add(r++, [
    { col: 1, span: 2, text: 'Ответственный за учет', style: { valign: 'bottom' } },
    { col: 3, text: LINE, style: { align: 'center', valign: 'bottom' } },
    { col: 4, span: 3, text: data.chiefSupplyName || BLANK_NAME, style: { underline: true, align: 'right', valign: 'bottom' } },
  ]);
  add(r++, [
    { col: 3, text: '(подпись)', style: CAPTION },
    { col: 4, span: 3, text: '(инициал имени, фамилия)', style: { ...CAPTION, align: 'right' } },
  ]);
  r++;
  add(r++, [{ col: 1, span: 3, text: '"____" ________________ 20___ г.' }]);
  r++;
  add(r, [{ col: 1, text: 'М.П.' }]);

  return {
    name: 'Аттестат',
    title: 'Вещевой аттестат',
    // Widths in the workbook's character units.
    columns: [5, 35, 18, 15, 35, 12].map(pointsOfCharWidth),
    rows,
    defaultRowHeight: DEFAULT_ROW_HEIGHT,
    // 0.6 inch on the left, top and bottom, 0.4 inch on the right.
    page: { margins: { left: 1.524, right: 1.016, top: 1.524, bottom: 1.524 } },
    lastRow: r,
  };
}
