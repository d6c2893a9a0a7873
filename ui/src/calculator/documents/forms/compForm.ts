// The compensation certificate ("comp"): items owed money instead of uniform not issued.

import type { SheetRow, Worksheet } from '../../../shell/documents/worksheet';
import { amountInWords, itemUnit, quantityInWords } from '../russianWords';
import {
  BLANK_LINE,
  STYLES,
  emptyRow,
  filledLine,
  freeRow,
  institutionLine,
  monthYear,
  nameOrBlank,
  numberCell,
  pageColumns,
  quantityCell,
  signatureRows,
} from './formMarkup';
import type { FormInput } from './formInput';

/** The form's eight columns, "Графа 1" to "Графа 8". */
const WIDTHS = pageColumns([40, 280, 60, 70, 140, 90, 140, 100]);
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

/** The figures of the form, apart from its layout. */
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

export function compFormSheet(input: FormInput): Worksheet {
  const { rows, totalQuantity, total } = compFigures(input);
  const dismissal = input.dismissalDate?.trim() ? `приказ об увольнении от ${monthYear(input.dismissalDate)}` : BLANK_LINE;
  const sheetRows: SheetRow[] = [
    emptyRow(COLS),
    ...filledLine(COLS, institutionLine(input.institution, input.region),
      '(наименование учреждения, (органа) уголовно-исполнительной системы Российской Федерации)'),
    emptyRow(COLS),
    freeRow(COLS, 'СПРАВКА № ____ от «___» ____________ 20__ г.', STYLES.freeBold),
    freeRow(COLS, 'на выплату денежной компенсации вместо положенных предметов\nвещевого имущества личного пользования', STYLES.freeBold),
    emptyRow(COLS),
    ...filledLine(COLS, nameOrBlank(input.employeeFio), '(фамилия, имя, отчество)'),
    ...filledLine(COLS, nameOrBlank(input.employeeRank), '(специальное звание, должность)'),
    emptyRow(COLS),
    freeRow(COLS, 'Карточка учета вещевого имущества личного пользования № _________ Личный № _____________', STYLES.freeLeft),
    freeRow(COLS, [{ text: 'Основание для выплаты компенсации ' }, { text: dismissal, underline: true }], STYLES.freeLeft),
    freeRow(COLS, '(приказ об увольнении или рапорт сотрудника)', STYLES.captionLeft),
    emptyRow(COLS),
    {
      cells: [
        { value: '№ п/п', rowSpan: 2, style: STYLES.head() },
        { value: 'Наименование предметов', rowSpan: 2, style: STYLES.head() },
        { value: 'Единица измерения', rowSpan: 2, style: STYLES.head() },
        { value: 'Количество предметов', rowSpan: 2, style: STYLES.head() },
        {
          value: 'Срок носки в месяцах, исчисляемый с месяца возникновения у сотрудника права на получение предмета вещевого имущества личного пользования по месяц увольнения',
          rowSpan: 2,
          style: STYLES.head(9),
        },
        { value: 'Размер (руб. и коп.)', colSpan: 3, style: STYLES.head() },
      ],
    },
    {
      cells: [
        { value: 'За один предмет', style: STYLES.head(9) },
        {
          value: 'За один месяц, исчисляемый путем деления графы 6 на срок носки предмета вещевого имущества личного пользования, исчисляемый в месяцах, установленный нормой снабжения',
          style: STYLES.head(8.5),
        },
        { value: 'Сумма (руб. и коп.)', style: STYLES.head(9.5) },
      ],
    },
    { cells: Array.from({ length: COLS }, (_, i) => numberCell(i + 1, '0', STYLES.colnum)) },
  ];
  rows.forEach((row, index) => {
    sheetRows.push({
      cells: [
        numberCell(index + 1, '0'),
        { value: row.name, style: STYLES.gridLeft },
        { value: row.unit, style: STYLES.grid },
        quantityCell(row.quantity),
        row.months > 0 ? numberCell(row.months, '0') : { value: '-', style: STYLES.grid },
        numberCell(row.price, '0.00'),
        row.pricePerMonth !== null ? numberCell(row.pricePerMonth, '0.00') : { value: '-', style: STYLES.grid },
        numberCell(row.comp, '0.00', { border: true, bold: true }),
      ],
    });
  });
  const total3 = STYLES.total();
  sheetRows.push({
    cells: [
      { value: 'Итого:', colSpan: 3, style: STYLES.total({ bold: true, align: 'right' }) },
      quantityCell(totalQuantity, total3),
      { value: '-', style: total3 },
      { value: '-', style: total3 },
      { value: '-', style: total3 },
      numberCell(total, '0.00', STYLES.total({ bold: true })),
    ],
  });
  sheetRows.push(
    freeRow(COLS, [
      { text: 'Примечание.', bold: true },
      {
        text: ' Графы 5, 7 заполняются в том случае, когда сотрудник, увольняемый из УИС, возмещает стоимость выданных ему предметов вещевого имущества личного пользования с учетом сроков носки.',
        italic: true,
      },
    ], STYLES.freeLeft),
    emptyRow(COLS),
    freeRow(COLS, [{ text: 'Количество предметов: ' }, { text: quantityInWords(totalQuantity), underline: true }], STYLES.freeLeft),
    freeRow(COLS, [{ text: 'Сумма к выплате: ' }, { text: amountInWords(total), underline: true }], STYLES.freeLeft),
    emptyRow(COLS),
    emptyRow(COLS),
    ...signatureRows(3, 1, ['М.П. Заместитель начальника учреждения (органа)', 'уголовно-исполнительной системы Российской Федерации'], input.bossName, '(фамилия, имя, отчество)'),
    emptyRow(COLS),
    ...signatureRows(3, 1, ['Должностное лицо, непосредственно ведущее учет'], input.okbiName, '(фамилия, имя, отчество)'),
  );
  return {
    name: 'Компенсация',
    title: 'Справка на выплату денежной компенсации',
    columns: WIDTHS,
    rows: sheetRows,
    page: { landscape: true, marginCm: 0.8 },
  };
}
