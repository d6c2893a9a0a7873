// The deduction statement ("ded"): issued items whose wear period had not run out at dismissal.

import { amountInWords, formatDocMoney } from '../russianWords';
import {
  BLANK_LINE,
  CENTER_LINE_CHARS,
  CHARS_PER_COLUMN,
  cellHtml,
  emptyRow,
  escapeHtml,
  filledLine,
  formDocument,
  freeRow,
  headCell,
  institutionLineHtml,
  monthYear,
  signatureRows,
  underline,
  wrapText,
} from './formMarkup';
import type { FormDeductionLine, FormInput } from './formInput';

// Nine columns of the form (40, 260, 60, 70, 80, 70, 80, 80, 90 px); the name column is two sheet
// columns, as in the compensation form.
const WIDTHS = [40, 130, 130, 60, 70, 80, 70, 80, 80, 90] as const;
const COLS = WIDTHS.length;
const NAME_CHARS = 2 * CHARS_PER_COLUMN + 2;

/** All deduction lines of all results, in result order, and their total. */
export function dedFigures(input: FormInput): { lines: FormDeductionLine[]; total: number } {
  const lines = input.results.flatMap((r) => r.deductionLines ?? []);
  return { lines, total: lines.reduce((sum, l) => sum + l.residualValue, 0) };
}

export function buildDedFormHtml(input: FormInput): string {
  const { lines, total } = dedFigures(input);
  const person = `${input.employeeRank ?? ''} ${input.employeeFio ?? ''}`.trim();
  const dismissal = input.dismissalDate?.trim() ? escapeHtml(monthYear(input.dismissalDate)) : BLANK_LINE;
  const dateLine = freeRow(COLS, '«___» ____________ 20___ г.', 'l');
  const header: string[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region), '(наименование учреждения, органа УИС)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА-РАСЧЕТ № __________', 'b'),
    freeRow(COLS, `стоимости вещевого имущества на удержание с<br>${underline(person ? wrapText(person, CENTER_LINE_CHARS) : BLANK_LINE)}`),
    freeRow(COLS, '(специальное звание, фамилия, имя, отчество)', 'cap'),
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region), '(место службы до увольнения)', false),
    emptyRow(COLS),
    freeRow(COLS, `уволенного приказом от «___» _____________ 20__ г.<br>№ <u>${dismissal}</u>`),
    emptyRow(COLS),
  ];
  const grid: string[] = [
    '<tr class="head">' +
      headCell('№ п/п', 1, 11) +
      headCell('Наименование имущества', 2, 11, { colspan: 2 }) +
      ['Количество предметов', 'Срок носки в месяцах', 'Время выдачи в носку', 'Срок недоноса в месяцах', 'Цена предмета',
        'Стоимость предмета в месяц', 'Сумма к удержанию в руб. и коп.'].map((t) => headCell(t, 1, 11)).join('') +
      '</tr>',
    `<tr class="colnum">${Array.from({ length: 9 }, (_, i) => cellHtml(String(i + 1), { colspan: i === 1 ? 2 : 1 })).join('')}</tr>`,
  ];
  lines.forEach((line, index) => {
    grid.push(
      '<tr>' +
        cellHtml(String(index + 1), { kind: 'count', num: index + 1 }) +
        cellHtml(wrapText(line.name, NAME_CHARS), { colspan: 2, className: 'l' }) +
        cellHtml(String(line.qty), { kind: 'count', num: line.qty }) +
        cellHtml(String(line.wearMonths), { kind: 'count', num: line.wearMonths }) +
        cellHtml(escapeHtml(monthYear(line.issueDateStr)), { kind: 'text' }) +
        cellHtml(String(line.monthsLeft), { kind: 'count', num: line.monthsLeft }) +
        cellHtml(formatDocMoney(line.price), { kind: 'money', num: line.price }) +
        cellHtml(formatDocMoney(line.pricePerMonth), { kind: 'money', num: Math.round(line.pricePerMonth * 100) / 100 }) +
        cellHtml(formatDocMoney(line.residualValue), { kind: 'money', className: 'b', num: Math.round(line.residualValue * 100) / 100 }) +
        '</tr>',
    );
  });
  grid.push(
    '<tr class="total">' +
      cellHtml('Итого:', { className: 'b' }) +
      cellHtml('x', { colspan: 2 }) +
      Array.from({ length: 6 }, () => cellHtml('x')).join('') +
      cellHtml(formatDocMoney(total), { kind: 'money', className: 'b', num: Math.round(total * 100) / 100 }) +
      '</tr>',
  );
  const footer: string[] = [
    emptyRow(COLS),
    ...filledLine(COLS, wrapText(amountInWords(total), CENTER_LINE_CHARS), '(сумма к удержанию прописью)', false),
    emptyRow(COLS),
    `<tr>${cellHtml(wrapText('Количество предметов, время выдачи и сумма к удержанию указаны правильно', 4 * CHARS_PER_COLUMN), { colspan: 4, className: 'nb l' })}` +
      `${cellHtml('_______________', { colspan: 3, className: 'nb' })}${cellHtml('&nbsp;', { colspan: 3, className: 'nb' })}</tr>`,
    `<tr>${cellHtml('&nbsp;', { colspan: 4, className: 'nb' })}${cellHtml('(подпись увольняемого)', { colspan: 3, className: 'nb sigcap' })}${cellHtml('&nbsp;', { colspan: 3, className: 'nb' })}</tr>`,
    emptyRow(COLS),
    dateLine,
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(3, 3, ['Заместитель начальника', 'учреждения, органа УИС'], input.bossName, '(инициалы, фамилия)'),
    emptyRow(COLS),
    ...signatureRows(3, 3, ['Ответственный за учет'], input.okbiName, '(инициалы, фамилия)'),
    emptyRow(COLS),
    dateLine,
  ];
  return formDocument('Справка-расчет на удержание', 'Удержание', WIDTHS, { header, grid, footer });
}
