// The layout of the clothing certificate as one sheet: rows, merged cells, texts and styles.
// The workbook writer, the on-screen preview and the print page all render this one layout, so the three
// always show the same document.

import { shortName } from '../personNames';
import type { CertificateData, CertificateItem } from './certificateData';
import { numberInWords } from '../russianWords';
import { issueDateInWords, quantityInWords, wearInWords } from './certificateWords';

export type HorizontalAlign = 'left' | 'center' | 'right';
export type VerticalAlign = 'top' | 'middle' | 'bottom';
export type BorderSide = 'top' | 'bottom' | 'left' | 'right';

export interface SheetCellStyle {
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  /** Points; 11 when absent. */
  size?: number;
  h?: HorizontalAlign;
  v?: VerticalAlign;
  wrap?: boolean;
  /** Thin black borders on these sides of every cell of the (merged) range. */
  borders?: readonly BorderSide[];
}

export interface SheetCell {
  /** 1-based column (A = 1). */
  col: number;
  /** Number of columns merged from `col`; 1 when absent. */
  span?: number;
  /** Text; "\n" is a line break within the cell. */
  text: string;
  style?: SheetCellStyle;
}

export interface SheetRow {
  /** 1-based row number. */
  index: number;
  /** Points; the default height when absent. */
  height?: number;
  cells: SheetCell[];
}

export interface CertificateSheet {
  name: string;
  /** Column widths in character units, A to F. */
  widths: number[];
  rows: SheetRow[];
  /** Number of the last row used. */
  lastRow: number;
}

export const DEFAULT_FONT_SIZE = 11;
export const DEFAULT_ROW_HEIGHT = 15;
export const FIRST_ITEM_ROW = 26;

const ALL_SIDES: BorderSide[] = ['top', 'bottom', 'left', 'right'];
const CAPTION: SheetCellStyle = { size: 9, h: 'center', v: 'top' };
const LINE = '______________';
const BLANK_NAME = '____________________';

/** The certificate's line for rank, position and unit (row 7). */
export function rankPositionLine(data: CertificateData): string {
  let text = data.employeeRank || '__________________';
  if (data.employeePosition) text += `, ${data.employeePosition}`;
  if (data.institution) text += `, ${[data.institution, data.region].filter(Boolean).join(' ')}`;
  return text;
}

function itemCells(item: CertificateItem, position: number): SheetRow['cells'] {
  const centred: SheetCellStyle = { h: 'center', v: 'middle', wrap: true, borders: ALL_SIDES };
  const issued = item.qty > 0;
  return [
    { col: 1, text: String(position), style: centred },
    { col: 2, text: item.name, style: { h: 'left', v: 'middle', wrap: true, borders: ALL_SIDES } },
    { col: 3, text: wearInWords(item.wearMonths), style: centred },
    { col: 4, text: issued ? quantityInWords(item.qty, item.name) : '-', style: centred },
    { col: 5, text: issued && item.issueDate ? issueDateInWords(item.issueDate) || '-' : '-', style: centred },
    { col: 6, text: issued ? item.price : '-', style: centred },
  ];
}

function itemRowHeight(item: CertificateItem, cells: SheetRow['cells']): number {
  const wear = cells[2].text;
  const date = cells[4].text;
  return item.name.length > 35 || date.length > 30 || wear.length > 15 ? 30 : 20;
}

export function buildCertificateSheet(data: CertificateData): CertificateSheet {
  const rows: SheetRow[] = [];
  const add = (index: number, cells: SheetCell[], height?: number) => rows.push({ index, cells, height });
  const unit = data.institution ? [data.institution, data.region].filter(Boolean).join(' ') : '';

  add(2, [{ col: 1, span: 6, text: 'АТТЕСТАТ № ______________________', style: { bold: true, size: 12, h: 'center' } }]);
  add(3, [{ col: 1, span: 6, text: 'на предметы вещевого имущества', style: { bold: true, size: 11, h: 'center' } }]);
  add(5, [
    { col: 1, text: 'Выдан', style: { h: 'left', v: 'bottom' } },
    { col: 2, span: 5, text: data.employeeFio || '__________________________________', style: { h: 'center', v: 'bottom' } },
  ]);
  add(6, [{ col: 1, span: 6, text: '(фамилия, имя, отчество)', style: { ...CAPTION, borders: ['top'] } }]);
  add(7, [{ col: 1, span: 6, text: rankPositionLine(data), style: { h: 'center', v: 'bottom', wrap: true } }], 45);
  add(8, [
    {
      col: 1,
      span: 6,
      text: '(специальное звание, должность по последнему месту службы)',
      style: { size: 9, h: 'center', v: 'top', borders: ['top'] },
    },
  ]);
  add(9, [{ col: 1, span: 3, text: 'Основание: приказ № _______' }]);
  add(10, [{ col: 1, span: 3, text: 'от "__" _______ 20__ г.' }]);
  add(11, [{ col: 1, span: 3, text: unit || '______________________________________', style: { wrap: true } }]);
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
  const head: SheetCellStyle = { bold: true, h: 'center', v: 'middle', wrap: true, borders: ALL_SIDES };
  add(
    24,
    [
      '№ п/п',
      'Наименование предмета',
      'Срок носки\n(лет)\n(прописью)',
      'Количество\n(прописью)',
      'Дата выдачи (название месяца и последняя цифра года выдачи предмета указываются прописью)',
      'Цена\n(руб. коп.)',
    ].map((text, i) => ({ col: i + 1, text, style: head })),
    80,
  );
  add(
    25,
    [1, 2, 3, 4, 5, 6].map((n) => ({ col: n, text: String(n), style: { bold: true, h: 'center' as const, borders: ALL_SIDES } })),
  );

  let r = FIRST_ITEM_ROW;
  data.items.forEach((item, i) => {
    const cells = itemCells(item, i + 1);
    add(r++, cells, itemRowHeight(item, cells));
  });

  r++; // one empty row after the table
  add(r++, [
    { col: 1, text: 'Итого', style: { size: 11 } },
    { col: 2, span: 5, text: numberInWords(data.items.length), style: { size: 11, underline: true, h: 'center' } },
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
        style: { wrap: true, v: 'top' },
      },
    ],
    30,
  );
  r++;
  add(r++, [
    { col: 1, span: 3, text: '_______________________________________', style: { h: 'center', v: 'bottom' } },
    {
      col: 4,
      span: 3,
      text: shortName(data.employeeFio, BLANK_NAME),
      style: { h: 'right', v: 'bottom', size: 11, underline: true },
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
        style: { size: 9, h: 'right', v: 'top', wrap: true },
      },
    ],
    25,
  );
  r++;
  add(
    r++,
    [
      { col: 1, span: 2, text: 'Заместитель начальника\nподразделения', style: { size: 11, wrap: true, v: 'bottom' } },
      { col: 3, text: LINE, style: { h: 'center', v: 'bottom' } },
      { col: 4, span: 3, text: data.deputyName || BLANK_NAME, style: { underline: true, h: 'right', v: 'bottom' } },
    ],
    30,
  );
  add(r++, [
    { col: 3, text: '(подпись)', style: CAPTION },
    { col: 4, span: 3, text: '(инициал имени, фамилия)', style: { ...CAPTION, h: 'right' } },
  ]);
  r++;
  add(r++, [
    { col: 1, span: 2, text: 'Ответственный за учет', style: { v: 'bottom' } },
    { col: 3, text: LINE, style: { h: 'center', v: 'bottom' } },
    { col: 4, span: 3, text: data.chiefSupplyName || BLANK_NAME, style: { underline: true, h: 'right', v: 'bottom' } },
  ]);
  add(r++, [
    { col: 3, text: '(подпись)', style: CAPTION },
    { col: 4, span: 3, text: '(инициал имени, фамилия)', style: { ...CAPTION, h: 'right' } },
  ]);
  r++;
  add(r++, [{ col: 1, span: 3, text: '"____" ________________ 20___ г.' }]);
  r++;
  add(r, [{ col: 1, text: 'М.П.' }]);

  return { name: 'Аттестат', widths: [5, 35, 18, 15, 35, 12], rows, lastRow: r };
}
