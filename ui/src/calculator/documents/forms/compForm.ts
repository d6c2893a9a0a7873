// The compensation certificate ("comp"): items owed money instead of uniform not issued.

import { amountInWords, formatDocMoney, itemUnit, quantityInWords } from '../russianWords';
import {
  BLANK_LINE,
  CHARS_PER_COLUMN,
  FREE_LINE_CHARS,
  cellHtml,
  emptyRow,
  escapeHtml,
  filledLine,
  formatDocQuantity,
  formDocument,
  freeRow,
  headCell,
  signatureRows,
  underline,
  institutionLineHtml,
  monthYear,
  nameOrBlank,
  wrapLines,
  wrapText,
} from './formMarkup';
import type { FormInput } from './formInput';

// Eight columns of the form (40, 280, 60, 70, 140, 90, 140, 100 px); the name column is two sheet
// columns, so that in LibreOffice (which gives every column its default width) names have room.
const WIDTHS = [40, 140, 140, 60, 70, 140, 90, 140, 100] as const;
const COLS = WIDTHS.length;
const NAME_CHARS = 2 * CHARS_PER_COLUMN + 2;

export interface CompRow {
  name: string;
  unit: string;
  quantity: number;
  months: number;
  price: number;
  pricePerMonth: number | null;
  comp: number;
}

export interface CompFigures {
  rows: CompRow[];
  totalQuantity: number;
  total: number;
}

/** The figures of the form, apart from its markup. */
export function compFigures(input: FormInput): CompFigures {
  const rows: CompRow[] = [];
  let total = 0;
  let totalQuantity = 0;
  for (const r of input.results) {
    if (!(r.comp > 0)) continue;
    const price = r.price || 1;
    const rawQty = r.comp / price;
    const quantity = Math.round(rawQty * 100) / 100;
    const wear = r.periodDetails[0]?.wearMonths || 12;
    const months = Number.isInteger(quantity) ? wear * quantity : Math.round(quantity * wear);
    rows.push({
      name: r.name,
      unit: itemUnit(r.name),
      quantity,
      months,
      price: r.price,
      pricePerMonth: wear > 0 ? Math.round((r.price / wear) * 100) / 100 : null,
      comp: r.comp,
    });
    total += r.comp;
    totalQuantity += rawQty;
  }
  return { rows, totalQuantity, total };
}

export function buildCompFormHtml(input: FormInput): string {
  const { rows, totalQuantity, total } = compFigures(input);
  const dismissal = input.dismissalDate?.trim()
    ? `приказ об увольнении от ${escapeHtml(monthYear(input.dismissalDate))}`
    : BLANK_LINE;
  const header: string[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region),
      '(наименование учреждения, (органа) уголовно-исполнительной системы Российской Федерации)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА № ____ от «___» ____________ 20__ г.', 'b'),
    freeRow(COLS, 'на выплату денежной компенсации вместо положенных предметов<br>вещевого имущества личного пользования', 'b'),
    emptyRow(COLS),
    ...filledLine(COLS, nameOrBlank(input.employeeFio), '(фамилия, имя, отчество)'),
    ...filledLine(COLS, nameOrBlank(input.employeeRank), '(специальное звание, должность)'),
    emptyRow(COLS),
    freeRow(COLS, 'Карточка учета вещевого имущества личного пользования № _________<br>Личный № _____________', 'l'),
    freeRow(COLS, `Основание для выплаты компенсации <u>${dismissal}</u>`, 'l'),
    freeRow(COLS, '(приказ об увольнении или рапорт сотрудника)', 'cap l'),
    emptyRow(COLS),
  ];
  const grid: string[] = [
    '<tr class="head">' +
      headCell('№ п/п', 1, 11, { rowspan: 2 }) +
      headCell('Наименование предметов', 2, 11, { rowspan: 2, colspan: 2 }) +
      headCell('Единица измерения', 1, 11, { rowspan: 2 }) +
      headCell('Количество предметов', 1, 11, { rowspan: 2 }) +
      headCell('Срок носки в месяцах, исчисляемый с месяца возникновения у сотрудника права на получение предмета вещевого имущества личного пользования по месяц увольнения', 1, 9, { rowspan: 2 }) +
      headCell('Размер (руб. и коп.)', 3, 11, { colspan: 3 }) +
      '</tr>',
    '<tr class="head">' +
      headCell('За один предмет', 1, 9) +
      headCell('За один месяц, исчисляемый путем деления графы 6 на срок носки предмета вещевого имущества личного пользования, исчисляемый в месяцах, установленный нормой снабжения', 1, 8.5) +
      headCell('Сумма (руб. и коп.)', 1, 9.5) +
      '</tr>',
    `<tr class="colnum">${Array.from({ length: 8 }, (_, i) => cellHtml(String(i + 1), { colspan: i === 1 ? 2 : 1 })).join('')}</tr>`,
  ];
  rows.forEach((row, index) => {
    grid.push(
      '<tr>' +
        cellHtml(String(index + 1), { kind: 'count', num: index + 1 }) +
        cellHtml(wrapText(row.name, NAME_CHARS), { colspan: 2, className: 'l' }) +
        cellHtml(escapeHtml(row.unit)) +
        cellHtml(formatDocQuantity(row.quantity), { kind: 'money', num: row.quantity }) +
        (row.months > 0 ? cellHtml(String(row.months), { kind: 'count', num: row.months }) : cellHtml('-')) +
        cellHtml(formatDocMoney(row.price), { kind: 'money', num: row.price }) +
        (row.pricePerMonth !== null
          ? cellHtml(formatDocMoney(row.pricePerMonth), { kind: 'money', num: row.pricePerMonth })
          : cellHtml('-')) +
        cellHtml(formatDocMoney(row.comp), { kind: 'money', className: 'b', num: Math.round(row.comp * 100) / 100 }) +
        '</tr>',
    );
  });
  const q = Math.round(totalQuantity * 100) / 100;
  grid.push(
    '<tr class="total">' +
      cellHtml('Итого:', { colspan: 4, className: 'r b' }) +
      cellHtml(formatDocQuantity(q), { kind: 'money', num: q }) +
      cellHtml('-') + cellHtml('-') + cellHtml('-') +
      cellHtml(formatDocMoney(total), { kind: 'money', className: 'b', num: Math.round(total * 100) / 100 }) +
      '</tr>',
  );
  const note = wrapLines('Примечание. Графы 5, 7 заполняются в том случае, когда сотрудник, увольняемый из УИС, возмещает стоимость выданных ему предметов вещевого имущества личного пользования с учетом сроков носки.', FREE_LINE_CHARS);
  const footer: string[] = [
    freeRow(COLS, note.map((line, i) => {
      const text = escapeHtml(line);
      return i === 0 ? `<b>Примечание.</b><i>${text.slice('Примечание.'.length)}</i>` : `<i>${text}</i>`;
    }).join('<br>'), 'l'),
    emptyRow(COLS),
    freeRow(COLS, `Количество предметов: <u>${escapeHtml(quantityInWords(totalQuantity))}</u>`, 'l'),
    freeRow(COLS, `Сумма к выплате: ${underline(wrapText(amountInWords(total), FREE_LINE_CHARS - 17))}`, 'l'),
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(3, 2, ['М.П. Заместитель начальника учреждения (органа)', 'уголовно-исполнительной системы Российской Федерации'], input.bossName, '(фамилия, имя, отчество)'),
    emptyRow(COLS),
    ...signatureRows(3, 2, ['Должностное лицо, непосредственно ведущее учет'], input.okbiName, '(фамилия, имя, отчество)'),
  ];
  return formDocument('Справка на выплату денежной компенсации', 'Компенсация', WIDTHS, { header, grid, footer });
}
