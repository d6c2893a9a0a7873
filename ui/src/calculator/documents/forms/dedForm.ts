// The deduction statement ("ded"): issued items whose wear period had not run out at dismissal.

import type { SheetRow, Worksheet } from '../../../shell/documents/worksheet';
import { amountInWords } from '../russianWords';
import {
  BLANK_LINE,
  STYLES,
  emptyRow,
  filledLine,
  freeRow,
  institutionLine,
  monthYear,
  numberCell,
  pageColumns,
  signatureRows,
} from './formMarkup';
import type { FormDeductionLine, FormInput } from './formInput';

/** The form's nine columns, "Графа 1" to "Графа 9". */
const WIDTHS = pageColumns([40, 260, 60, 70, 80, 70, 80, 80, 90]);
const COLS = WIDTHS.length;

/** All deduction lines of all results, in result order, and their total. */
export function dedFigures(input: FormInput): { lines: FormDeductionLine[]; total: number } {
  const lines = input.results.flatMap((r) => r.deductionLines ?? []);
  return { lines, total: lines.reduce((sum, l) => sum + l.residualValue, 0) };
}

export function dedFormSheet(input: FormInput): Worksheet {
  const { lines, total } = dedFigures(input);
  const person = `${input.employeeRank ?? ''} ${input.employeeFio ?? ''}`.trim();
  const dismissal = input.dismissalDate?.trim() ? monthYear(input.dismissalDate) : BLANK_LINE;
  const dateLine = freeRow(COLS, '«___» ____________ 20___ г.', STYLES.freeLeft);
  const rows: SheetRow[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLine(input.institution, input.region), '(наименование учреждения, органа УИС)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА-РАСЧЕТ № __________', STYLES.freeBold),
    freeRow(COLS, [{ text: 'стоимости вещевого имущества на удержание с\n' }, { text: person || BLANK_LINE, underline: true }]),
    freeRow(COLS, '(специальное звание, фамилия, имя, отчество)', STYLES.caption),
    emptyRow(COLS),
    ...filledLine(COLS, institutionLine(input.institution, input.region), '(место службы до увольнения)', false),
    emptyRow(COLS),
    freeRow(COLS, [{ text: 'уволенного приказом от «___» _____________ 20__ г.\n№ ' }, { text: dismissal, underline: true }]),
    emptyRow(COLS),
    {
      cells: [
        '№ п/п', 'Наименование имущества', 'Количество предметов', 'Срок носки в месяцах', 'Время выдачи в носку',
        'Срок недоноса в месяцах', 'Цена предмета', 'Стоимость предмета в месяц', 'Сумма к удержанию в руб. и коп.',
      ].map((value) => ({ value, style: STYLES.head(9) })),
    },
    { cells: Array.from({ length: COLS }, (_, i) => numberCell(i + 1, '0', STYLES.colnum)) },
  ];
  lines.forEach((line, index) => {
    rows.push({
      cells: [
        numberCell(index + 1, '0'),
        { value: line.name, style: STYLES.gridLeft },
        numberCell(line.qty, '0'),
        numberCell(line.wearMonths, '0'),
        { value: monthYear(line.issueDateStr), style: STYLES.gridText },
        numberCell(line.monthsLeft, '0'),
        numberCell(line.price, '0.00'),
        numberCell(line.pricePerMonth, '0.00'),
        numberCell(line.residualValue, '0.00', { border: true, bold: true }),
      ],
    });
  });
  const totalStyle = STYLES.total();
  rows.push({
    cells: [
      { value: 'Итого:', style: STYLES.total({ bold: true, size: 9 }) },
      ...Array.from({ length: 7 }, () => ({ value: 'x', style: totalStyle })),
      numberCell(total, '0.00', STYLES.total({ bold: true })),
    ],
  });
  rows.push(
    emptyRow(COLS),
    ...filledLine(COLS, amountInWords(total), '(сумма к удержанию прописью)', false),
    emptyRow(COLS),
    {
      cells: [
        { value: 'Количество предметов, время выдачи и сумма к удержанию указаны правильно', colSpan: 5, style: STYLES.freeLeft },
        { value: '_______________', colSpan: 2 },
        { value: '', colSpan: 2 },
      ],
    },
    { cells: [{ value: '', colSpan: 5 }, { value: '(подпись увольняемого)', colSpan: 2, style: STYLES.signatureCaption }, { value: '', colSpan: 2 }] },
    emptyRow(COLS),
    dateLine,
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(3, 2, ['Заместитель начальника', 'учреждения, органа УИС'], input.bossName, '(инициалы, фамилия)'),
    emptyRow(COLS),
    ...signatureRows(3, 2, ['Ответственный за учет'], input.okbiName, '(инициалы, фамилия)'),
    emptyRow(COLS),
    dateLine,
  );
  return {
    name: 'Удержание',
    title: 'Справка-расчет на удержание',
    columns: WIDTHS,
    rows,
    page: { landscape: true, marginCm: 0.8 },
  };
}
