// The compensation certificate ("comp"): items owed money instead of uniform not issued.

import { amountInWords, formatDocMoney, itemUnit, quantityInWords } from '../russianWords';
import {
  BLANK_LINE,
  cellHtml,
  emptyRow,
  escapeHtml,
  filledLine,
  formatDocQuantity,
  formDocument,
  freeRow,
  institutionLineHtml,
  monthYear,
  nameOrBlank,
} from './formMarkup';
import type { FormInput } from './formInput';

const WIDTHS = [40, 280, 60, 70, 140, 90, 140, 100] as const;
const COLS = WIDTHS.length;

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

/** The figures of the form, apart from its markup (also read by the on-screen preview). */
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

/** Signature block: the left texts (bold), the last one beside the signature line and the name. */
function signatureRows(leftLines: readonly string[], name: string): string[] {
  const left = (text: string) => cellHtml(escapeHtml(text), { colspan: 4, className: 'nb l b' });
  const rows = leftLines.slice(0, -1).map((text) => `<tr>${left(text)}${cellHtml('&nbsp;', { colspan: 4, className: 'nb' })}</tr>`);
  rows.push(
    `<tr>${left(leftLines[leftLines.length - 1])}${cellHtml('___________', { colspan: 2, className: 'nb' })}` +
      `${cellHtml(`<span class="u">${nameOrBlank(name)}</span>`, { colspan: 2, className: 'nb' })}</tr>`,
    `<tr>${cellHtml('&nbsp;', { colspan: 4, className: 'nb' })}${cellHtml('(подпись)', { colspan: 2, className: 'nb sigcap' })}` +
      `${cellHtml('(фамилия, имя, отчество)', { colspan: 2, className: 'nb sigcap' })}</tr>`,
  );
  return rows;
}

export function buildCompFormHtml(input: FormInput): string {
  const { rows, totalQuantity, total } = compFigures(input);
  const dismissal = input.dismissalDate?.trim()
    ? `приказ об увольнении от ${escapeHtml(monthYear(input.dismissalDate))}`
    : BLANK_LINE;
  const out: string[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region), '(наименование учреждения, (органа) уголовно-исполнительной системы Российской Федерации)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА № ____ от «___» ____________ 20__ г.', 'b'),
    freeRow(COLS, 'на выплату денежной компенсации вместо положенных предметов<br>вещевого имущества личного пользования', 'b'),
    emptyRow(COLS),
    ...filledLine(COLS, nameOrBlank(input.employeeFio), '(фамилия, имя, отчество)'),
    ...filledLine(COLS, nameOrBlank(input.employeeRank), '(специальное звание, должность)'),
    emptyRow(COLS),
    freeRow(COLS, 'Карточка учета вещевого имущества личного пользования № _________ Личный № _____________', 'l'),
    freeRow(COLS, `Основание для выплаты компенсации <span class="u">${dismissal}</span>`, 'l'),
    freeRow(COLS, '(приказ об увольнении или рапорт сотрудника)', 'cap'),
    emptyRow(COLS),
    '<tr class="head">' +
      cellHtml('№ п/п', { rowspan: 2 }) +
      cellHtml('Наименование предметов', { rowspan: 2 }) +
      cellHtml('Единица измерения', { rowspan: 2 }) +
      cellHtml('Количество предметов', { rowspan: 2 }) +
      cellHtml('Срок носки в месяцах, исчисляемый с месяца возникновения у сотрудника права на получение предмета вещевого имущества личного пользования по месяц увольнения', { rowspan: 2, style: 'font-size:9pt' }) +
      cellHtml('Размер (руб. и коп.)', { colspan: 3 }) +
      '</tr>',
    '<tr class="head">' +
      cellHtml('За один предмет', { style: 'font-size:9pt' }) +
      cellHtml('За один месяц, исчисляемый путем деления графы 6 на срок носки предмета вещевого имущества личного пользования, исчисляемый в месяцах, установленный нормой снабжения', { style: 'font-size:8.5pt' }) +
      cellHtml('Сумма (руб. и коп.)', { style: 'font-size:9.5pt' }) +
      '</tr>',
    `<tr class="colnum">${WIDTHS.map((_, i) => cellHtml(String(i + 1))).join('')}</tr>`,
  ];
  rows.forEach((row, index) => {
    out.push(
      '<tr>' +
        cellHtml(String(index + 1), { kind: 'count', num: index + 1 }) +
        cellHtml(escapeHtml(row.name), { className: 'l' }) +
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
  out.push(
    '<tr class="total">' +
      cellHtml('Итого:', { colspan: 3, className: 'r b' }) +
      cellHtml(formatDocQuantity(q), { kind: 'money', num: q }) +
      cellHtml('-') + cellHtml('-') + cellHtml('-') +
      cellHtml(formatDocMoney(total), { kind: 'money', className: 'b', num: Math.round(total * 100) / 100 }) +
      '</tr>',
    freeRow(COLS, '<span class="b">Примечание.</span><span class="i"> Графы 5, 7 заполняются в том случае, когда сотрудник, увольняемый из УИС, возмещает стоимость выданных ему предметов вещевого имущества личного пользования с учетом сроков носки.</span>', 'l'),
    emptyRow(COLS),
    freeRow(COLS, `Количество предметов: <span class="u">${escapeHtml(quantityInWords(totalQuantity))}</span>`, 'l'),
    freeRow(COLS, `Сумма к выплате: <span class="u">${escapeHtml(amountInWords(total))}</span>`, 'l'),
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(['М.П. Заместитель начальника учреждения (органа)', 'уголовно-исполнительной системы Российской Федерации'], input.bossName),
    emptyRow(COLS),
    ...signatureRows(['Должностное лицо, непосредственно ведущее учет'], input.okbiName),
  );
  return formDocument('Справка на выплату денежной компенсации', 'Компенсация', WIDTHS, out);
}
