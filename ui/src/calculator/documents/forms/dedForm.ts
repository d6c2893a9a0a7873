// The deduction statement ("ded"): issued items whose wear period had not run out at dismissal.

import { amountInWords, formatDocMoney } from '../russianWords';
import {
  BLANK_LINE,
  cellHtml,
  emptyRow,
  escapeHtml,
  filledLine,
  formDocument,
  freeRow,
  institutionLineHtml,
  monthYear,
  nameOrBlank,
} from './formMarkup';
import type { FormDeductionLine, FormInput } from './formInput';

const WIDTHS = [40, 260, 60, 70, 80, 70, 80, 80, 90] as const;
const COLS = WIDTHS.length;

/** All deduction lines of all results, in result order, and their total. */
export function dedFigures(input: FormInput): { lines: FormDeductionLine[]; total: number } {
  const lines = input.results.flatMap((r) => r.deductionLines ?? []);
  return { lines, total: lines.reduce((sum, l) => sum + l.residualValue, 0) };
}

function signatureRows(leftLines: readonly string[], name: string): string[] {
  const left = (text: string) => cellHtml(escapeHtml(text), { colspan: 5, className: 'nb l b' });
  const rows = leftLines.slice(0, -1).map((text) => `<tr>${left(text)}${cellHtml('&nbsp;', { colspan: 4, className: 'nb' })}</tr>`);
  rows.push(
    `<tr>${left(leftLines[leftLines.length - 1])}${cellHtml('___________', { colspan: 2, className: 'nb' })}` +
      `${cellHtml(`<span class="u">${nameOrBlank(name)}</span>`, { colspan: 2, className: 'nb' })}</tr>`,
    `<tr>${cellHtml('&nbsp;', { colspan: 5, className: 'nb' })}${cellHtml('(подпись)', { colspan: 2, className: 'nb sigcap' })}` +
      `${cellHtml('(инициалы, фамилия)', { colspan: 2, className: 'nb sigcap' })}</tr>`,
  );
  return rows;
}

export function buildDedFormHtml(input: FormInput): string {
  const { lines, total } = dedFigures(input);
  const person = `${input.employeeRank ?? ''} ${input.employeeFio ?? ''}`.trim();
  const dismissal = input.dismissalDate?.trim() ? escapeHtml(monthYear(input.dismissalDate)) : BLANK_LINE;
  const dateLine = freeRow(COLS, '«___» ____________ 20___ г.', 'l');
  const out: string[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region), '(наименование учреждения, органа УИС)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА-РАСЧЕТ № __________', 'b'),
    freeRow(COLS, `стоимости вещевого имущества на удержание с <span class="u">${person ? escapeHtml(person) : BLANK_LINE}</span>`),
    freeRow(COLS, '(специальное звание, фамилия, имя, отчество)', 'cap'),
    emptyRow(COLS),
    ...filledLine(COLS, institutionLineHtml(input.institution, input.region), '(место службы до увольнения)', false),
    emptyRow(COLS),
    freeRow(COLS, `уволенного приказом от «___» _____________ 20__ г. № <span class="u">${dismissal}</span>`),
    emptyRow(COLS),
    '<tr class="head">' +
      ['№ п/п', 'Наименование имущества', 'Количество предметов', 'Срок носки в месяцах', 'Время выдачи в носку',
        'Срок недоноса в месяцах', 'Цена предмета', 'Стоимость предмета в месяц', 'Сумма к удержанию в руб. и коп.']
        .map((t) => cellHtml(t)).join('') +
      '</tr>',
    `<tr class="colnum">${WIDTHS.map((_, i) => cellHtml(String(i + 1))).join('')}</tr>`,
  ];
  lines.forEach((line, index) => {
    out.push(
      '<tr>' +
        cellHtml(String(index + 1), { kind: 'count', num: index + 1 }) +
        cellHtml(escapeHtml(line.name), { className: 'l' }) +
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
  out.push(
    '<tr class="total">' +
      cellHtml('Итого:', { className: 'b' }) +
      Array.from({ length: 7 }, () => cellHtml('x')).join('') +
      cellHtml(formatDocMoney(total), { kind: 'money', className: 'b', num: Math.round(total * 100) / 100 }) +
      '</tr>',
    emptyRow(COLS),
    ...filledLine(COLS, escapeHtml(amountInWords(total)), '(сумма к удержанию прописью)', false),
    emptyRow(COLS),
    `<tr>${cellHtml('Количество предметов, время выдачи и сумма к удержанию указаны правильно', { colspan: 6, className: 'nb l' })}` +
      `${cellHtml('_______________', { colspan: 3, className: 'nb' })}</tr>`,
    `<tr>${cellHtml('&nbsp;', { colspan: 6, className: 'nb' })}${cellHtml('(подпись увольняемого)', { colspan: 3, className: 'nb sigcap' })}</tr>`,
    emptyRow(COLS),
    dateLine,
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(['Заместитель начальника', 'учреждения, органа УИС'], input.bossName),
    emptyRow(COLS),
    ...signatureRows(['Ответственный за учет'], input.okbiName),
    emptyRow(COLS),
    dateLine,
  );
  return formDocument('Справка-расчет на удержание', 'Удержание', WIDTHS, out);
}
