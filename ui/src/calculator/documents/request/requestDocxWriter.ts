// The Word writer behind `buildRequestDocx`: page 1 is the request ("РАПОРТ"), page 2 the justification of
// the calculation with its table of items and the signatures. This module imports `docx` at the top, so it
// is only ever loaded with `await import('./requestDocxWriter')` from the export that needs it.

import {
  AlignmentType,
  BorderStyle,
  Document,
  LineRuleType,
  Packer,
  Paragraph,
  type ParagraphChild,
  ShadingType,
  SoftHyphen,
  Table,
  TableCell,
  TableLayoutType,
  TableRow,
  TextRun,
  VerticalAlign,
  WidthType,
} from 'docx';
import { nameToDativeWithInitials, rankToDative, shortName } from '../personNames';
import { xmlSafeText } from './xmlText';
import {
  amountInWordsForRequest,
  fixed2,
  formatLongDate,
  formatRequestDate,
  moneyComma,
} from './requestWords';
import {
  DOCX_MIME_TYPE,
  requestItems,
  requestTotals,
  type RequestDocumentInput,
  type RequestItemResult,
  type RequestPeriodDetail,
  type RequestProcessedPeriod,
} from './requestDocx';

/** Printed when the head's name is empty: an obvious placeholder in the dative, for the clerk to replace. */
const ADDRESSEE_PLACEHOLDER = 'И.О. Фамилии';

const DISCLAIMER =
  'Расчет выполнен автоматически вспомогательной программой, которая не является официальным программным ' +
  'средством ЗАРН России и не связана с ним; все расчеты носят справочный характер.';

// Page geometry: A4 with 2.54 cm margins (the writer's default section), in twips.
const CONTENT_WIDTH = 11906 - 2 * 1440;

const pt = (points: number) => Math.round(points * 20); // twips
const halfPt = (points: number) => Math.round(points * 2); // run sizes

const orText = (value: string | undefined | null, fallback: string) => {
  const v = (value ?? '').trim();
  return v || fallback;
};

/** The norm's number as its name prints it: id 21 is the colonels' variant of norm № 2. */
function wearOf(item: RequestItemResult): number {
  const first = item.periodDetails[0]?.wearMonths;
  return first || item.wear_150 || item.wear_789 || 24;
}

function isoText(value: Date | string): string {
  if (typeof value === 'string') return value;
  if (Number.isNaN(value.getTime())) return '';
  const m = String(value.getMonth() + 1).padStart(2, '0');
  const d = String(value.getDate()).padStart(2, '0');
  return `${value.getFullYear()}-${m}-${d}`;
}

/** The first and last day of the piece an accrual line was earned in. */
function detailDates(detail: RequestPeriodDetail, pieces: readonly RequestProcessedPeriod[]): [string, string] {
  const piece = pieces.find((p) => p.pIndex === detail.pIndex && p.type === detail.type);
  return piece ? [isoText(piece.start), isoText(piece.end)] : ['', ''];
}

/** A ratio of money to price as a piece count, "0,00" when nothing is due. */
function pieces(money: number, price: number): string {
  if (!(money > 0)) return '0,00';
  return fixed2(money / (price > 0 ? price : 1));
}

// --- Runs, paragraphs and tables in the document's one style ---------------------------------------

type Block = Paragraph | Table;
type RunStyle = { bold?: boolean; italic?: boolean; underline?: boolean; size: number };

// A soft hyphen (U+00AD) in a text becomes Word's optional hyphen: narrow head cells then break
// "Поло-жено" at a syllable instead of at whatever letter the cell ends.
function run(text: string, style: RunStyle): TextRun {
  return new TextRun({
    children: xmlSafeText(text).split('\u00AD').flatMap((part, i) => (i === 0 ? [part] : [new SoftHyphen(), part])),
    bold: style.bold,
    italics: style.italic,
    underline: style.underline ? {} : undefined,
    size: halfPt(style.size),
    font: 'Times New Roman',
  });
}

type ParaStyle = {
  align?: (typeof AlignmentType)[keyof typeof AlignmentType];
  after?: number;
  firstLine?: number;
  lineSpacing?: number;
  pageBreakBefore?: boolean;
};

function para(children: ParagraphChild[], style: ParaStyle = {}): Paragraph {
  return new Paragraph({
    children,
    alignment: style.align,
    pageBreakBefore: style.pageBreakBefore,
    indent: style.firstLine ? { firstLine: pt(style.firstLine) } : undefined,
    spacing: {
      after: pt(style.after ?? 0),
      before: 0,
      ...(style.lineSpacing ? { line: Math.round(240 * style.lineSpacing), lineRule: LineRuleType.AUTO } : {}),
    },
  });
}

const emptyPara = (after = 0, size = 12) => para([run('', { size })], { after });

const NO_BORDER = { style: BorderStyle.NONE, size: 0, color: 'FFFFFF' };
const NO_BORDERS = {
  top: NO_BORDER,
  bottom: NO_BORDER,
  left: NO_BORDER,
  right: NO_BORDER,
  insideHorizontal: NO_BORDER,
  insideVertical: NO_BORDER,
};
const LINE = { style: BorderStyle.SINGLE, size: 4, color: '000000' };
const LINES = { top: LINE, bottom: LINE, left: LINE, right: LINE };

const widthsOf = (percents: number[]) => percents.map((p) => Math.round((CONTENT_WIDTH * p) / 100));

/** A borderless layout table (the addressee block, the signatures): one list of paragraphs per cell. */
function plainTable(percents: number[], rows: Paragraph[][][]): Table {
  const widths = widthsOf(percents);
  return new Table({
    width: { size: CONTENT_WIDTH, type: WidthType.DXA },
    columnWidths: widths,
    layout: TableLayoutType.FIXED,
    borders: NO_BORDERS,
    rows: rows.map(
      (cells) =>
        new TableRow({
          cantSplit: true,
          children: cells.map(
            (children, i) =>
              new TableCell({
                children: children.length ? children : [emptyPara()],
                width: { size: widths[i], type: WidthType.DXA },
                // No side margins: the texts line up with the paragraphs around the table.
                margins: { left: 0, right: pt(4) },
                borders: { top: NO_BORDER, bottom: NO_BORDER, left: NO_BORDER, right: NO_BORDER },
              }),
          ),
        }),
    ),
  });
}

// --- What both pages print -------------------------------------------------------------------------

interface RequestFacts {
  todayText: string;
  employeeRank: string;
  employeeShort: string;
  institution: string;
  items: RequestItemResult[];
  totals: ReturnType<typeof requestTotals>;
  balanceText: string;
}

function factsOf(input: RequestDocumentInput): RequestFacts {
  const totals = requestTotals(input.results);
  return {
    todayText: formatLongDate(input.today ?? new Date()),
    employeeRank: orText(input.employeeRank, 'капитан внутренней службы'),
    employeeShort: shortName(input.employeeFio),
    institution: orText(input.institution, 'ФКУ СИЗО-X'),
    items: requestItems(input.results),
    totals,
    balanceText: moneyComma(totals.balance),
  };
}

// --- Page 1: the request itself --------------------------------------------------------------------

function addresseeBlock(input: RequestDocumentInput): Table {
  const addressee = (text: string, underline = false) =>
    para([run(text, { size: 12, underline })], { align: AlignmentType.CENTER });
  const headName = (input.bossName ?? '').trim() ? nameToDativeWithInitials(input.bossName) : ADDRESSEE_PLACEHOLDER;
  return plainTable(
    [55, 45],
    [
      [
        [],
        [
          addressee('Начальнику'),
          addressee(''),
          addressee(orText(input.region, 'по Свердловской области')),
          addressee(rankToDative(orText(input.bossRank, 'начальник'))),
          addressee(headName, true),
        ],
      ],
    ],
  );
}

function letterPage(input: RequestDocumentInput, facts: RequestFacts): Block[] {
  const bodyStyle: ParaStyle = {
    align: AlignmentType.JUSTIFIED,
    firstLine: 36,
    lineSpacing: 1.17,
  };
  return [
    addresseeBlock(input),
    emptyPara(20),
    para([run('РАПОРТ', { bold: true, size: 14 })], { align: AlignmentType.CENTER }),
    emptyPara(15),
    para(
      [
        run(
          'Прошу Вас выплатить мне денежную компенсацию за неполученное вещевое имущество личного ' +
            'пользования в период прохождения службы на сумму ',
          { size: 12 },
        ),
        run(`${facts.balanceText} руб.`, { size: 12, bold: true }),
        run(' (подробная справка-расчет прилагается).', { size: 12 }),
      ],
      bodyStyle,
    ),
    para(
      [
        run(
          'Основание: ч. 2 ст. 69 Федерального закона от 19.07.2018 № 197-ФЗ «О службе в уголовно-исполнительной ' +
            'системе Российской Федерации и о внесении изменений в Закон Российской Федерации «Об учреждениях и ' +
            'органах, исполняющих уголовные наказания в виде лишения свободы», Постановление Правительства РФ от ' +
            '10.02.2021 г. № 150.',
          { size: 12 },
        ),
      ],
      { ...bodyStyle, after: 20 },
    ),
    para([run('Приложение: Справка-расчет на 1 л.', { size: 12 })], { ...bodyStyle, after: 25 }),
    para([run(`[Ваша должность] ${facts.institution}`, { size: 12 })]),
    para([run(orText(input.region, 'УЗАРН России по [области]'), { size: 12 })], { after: 6 }),
    plainTable(
      [45, 25, 30],
      [
        [
          [para([run(facts.employeeRank, { size: 12 })])],
          [para([run('___________', { size: 12 })], { align: AlignmentType.CENTER })],
          [para([run(facts.employeeShort, { size: 12 })], { align: AlignmentType.RIGHT })],
        ],
      ],
    ),
    emptyPara(),
    para([run(facts.todayText, { size: 12 })]),
  ];
}

// --- Page 2: the justification of the calculation --------------------------------------------------

const COLS = [5, 30, 10, 9, 9, 9, 9, 9, 10];
const COL_WIDTHS = widthsOf(COLS);

type CellSpec = {
  text: string;
  bold?: boolean;
  italic?: boolean;
  align?: 'left' | 'center' | 'right';
  span?: number;
  shade?: boolean;
  size?: number;
};

function gridRow(cells: CellSpec[], rowSize: number, rowBold = false, rowShade = false, header = false): TableRow {
  let col = 0;
  return new TableRow({
    cantSplit: true,
    // The head row repeats on every page of a long justification.
    tableHeader: header || undefined,
    children: cells.map((c) => {
      const span = c.span ?? 1;
      const width = COL_WIDTHS.slice(col, col + span).reduce((a, b) => a + b, 0);
      col += span;
      const align =
        c.align === 'left' ? AlignmentType.LEFT : c.align === 'right' ? AlignmentType.RIGHT : AlignmentType.CENTER;
      return new TableCell({
        columnSpan: span > 1 ? span : undefined,
        width: { size: width, type: WidthType.DXA },
        borders: LINES,
        verticalAlign: VerticalAlign.CENTER,
        shading: c.shade || rowShade ? { type: ShadingType.CLEAR, color: 'auto', fill: 'F1F5F9' } : undefined,
        margins: { top: pt(4), bottom: pt(4), left: pt(5), right: pt(5) },
        children: [
          para([run(c.text, { size: c.size ?? rowSize, bold: c.bold ?? rowBold, italic: c.italic })], { align }),
        ],
      });
    }),
  });
}

const headRow = () =>
  gridRow(
    [
      { text: '№' },
      { text: 'Наименование предмета / Расчетные периоды службы', align: 'left' },
      { text: 'Срок носки' },
      { text: 'Поло\u00ADжено (шт.)' },
      { text: 'Вы\u00ADда\u00ADно (шт.)' },
      { text: 'Из\u00ADнос (шт.)' },
      { text: 'К вы\u00ADпла\u00ADте (шт.)' },
      { text: 'Цена (руб.)' },
      { text: 'Сумма (руб.)' },
    ],
    9,
    true,
    true,
    true,
  );

/** An item's line, then its accrual periods, what the store issued and the wear deductions. */
function itemRows(item: RequestItemResult, index: number, periods: readonly RequestProcessedPeriod[]): TableRow[] {
  const wear = wearOf(item);
  const rows = [
    gridRow(
      [
        { text: String(index + 1) },
        { text: item.name, align: 'left' },
        { text: `${Math.round(wear / 12)} г. (${wear}м)` },
        { text: fixed2(item.earnedQty) },
        { text: String(item.issuedCount ?? 0) },
        { text: pieces(item.ded, item.price) },
        { text: pieces(item.balance, item.price) },
        { text: moneyComma(item.price) },
        { text: moneyComma(item.balance), bold: true },
      ],
      9,
      true,
    ),
  ];
  for (const d of item.periodDetails) {
    const [from, to] = detailDates(d, periods);
    rows.push(
      gridRow(
        [
          { text: '' },
          {
            text: `↳ Период: с ${formatRequestDate(from)} по ${formatRequestDate(to)} (${d.months} мес. службы)`,
            italic: true,
            align: 'left',
          },
          { text: `${Math.round(d.wearMonths / 12)} г.` },
          { text: fixed2(d.qty) },
          { text: '—' },
          { text: '—' },
          { text: '—' },
          { text: '—' },
          { text: moneyComma(d.money), italic: true },
        ],
        8,
      ),
    );
  }
  if (item.issuedCount > 0) {
    rows.push(
      gridRow(
        [
          { text: '' },
          { text: '↳ Получено со склада (минус из положенного вещевым)', align: 'left' },
          { text: '—' },
          { text: '—' },
          { text: String(item.issuedCount) },
          { text: '—' },
          { text: '—' },
          { text: '—' },
          { text: `-${moneyComma(item.issuedMoney)}` },
        ],
        8,
      ),
    );
  }
  if (item.ded > 0) {
    for (const line of item.deductionLines) {
      rows.push(
        gridRow(
          [
            { text: '' },
            {
              text:
                `↳ Амортизация за недонос: выдан ${formatRequestDate(line.issueDateStr)} ` +
                `(недонос ${line.monthsLeft} мес.)`,
              align: 'left',
            },
            { text: '—' },
            { text: '—' },
            { text: '—' },
            { text: fixed2(line.wearMonths > 0 ? line.monthsLeft / line.wearMonths : 0) },
            { text: '—' },
            { text: '—' },
            { text: `-${moneyComma(line.residualValue)}` },
          ],
          8,
        ),
      );
    }
  }
  return rows;
}

const totalRow = (label: string, value: string, shade = false) =>
  gridRow(
    [
      { text: label, span: 3, bold: true, align: 'right' },
      { text: '' },
      { text: '' },
      { text: '' },
      { text: '' },
      { text: '' },
      { text: value, bold: true },
    ],
    9,
    false,
    shade,
  );

function calculationTable(input: RequestDocumentInput, facts: RequestFacts): Table {
  const { totals } = facts;
  const rows = [
    headRow(),
    ...facts.items.flatMap((item, index) => itemRows(item, index, input.processedPeriods ?? [])),
    totalRow('Итого начислено компенсаций по выслуге:', moneyComma(totals.comp)),
    totalRow(
      'Итого начислено амортизационного износа к удержанию:',
      totals.ded > 0 ? `-${moneyComma(totals.ded)}` : '0,00',
    ),
    totalRow('ИТОГО К ВЫПЛАТЕ ПО РАСЧЕТУ (с учетом удержаний):', facts.balanceText, true),
  ];
  return new Table({
    width: { size: CONTENT_WIDTH, type: WidthType.DXA },
    columnWidths: COL_WIDTHS,
    layout: TableLayoutType.FIXED,
    borders: { ...LINES, insideHorizontal: LINE, insideVertical: LINE },
    rows,
  });
}

function signatureBlock(input: RequestDocumentInput, facts: RequestFacts): Table {
  const signatureRow = (left: Paragraph[], right: string, bold = false): Paragraph[][] => [
    left,
    [para([run('___________', { size: 11 })], { align: AlignmentType.CENTER })],
    [para([run(right, { size: 11, bold })], { align: AlignmentType.RIGHT })],
  ];
  const accLeft = [para([run(orText(input.accTitle, 'Главный бухгалтер'), { size: 11 })])];
  if ((input.accRank ?? '').trim()) accLeft.push(para([run(input.accRank.trim(), { size: 11 })]));
  return plainTable(
    [45, 25, 30],
    [
      signatureRow([para([run(orText(input.okbiRank, 'Начальник ОКБИ и ХО'), { size: 11 })])], orText(input.okbiName, 'ФИО')),
      [[], [], []],
      signatureRow(accLeft, orText(input.accName, 'ФИО')),
      [[], [], []],
      signatureRow(
        [para([run(orText(input.employeeRank, 'С расчетом ознакомлен'), { size: 11, bold: true })])],
        facts.employeeShort,
        true,
      ),
    ],
  );
}

function periodsText(input: RequestDocumentInput): string {
  return input.periods.length
    ? input.periods
        .map(
          (p, i) =>
            `Период ${i + 1}: с ${formatRequestDate(p.start)} по ${formatRequestDate(p.end)} ` +
            `(Норма снабжения: № ${p.norm})`,
        )
        .join('; ')
    : 'не указаны';
}

function justificationPage(input: RequestDocumentInput, facts: RequestFacts): Block[] {
  const labelLine = (label: string, value: ParagraphChild[]) =>
    para([run(label, { size: 11, bold: true }), ...value], { align: AlignmentType.LEFT, after: 2 });
  return [
    para([run(`Приложение № 1 к рапорту от ${facts.todayText}`, { size: 10, italic: true })], {
      align: AlignmentType.RIGHT,
      pageBreakBefore: true,
      after: 6,
    }),
    para([run('СПРАВКА-ОБОСНОВАНИЕ РАСЧЕТА', { size: 14, bold: true })], { align: AlignmentType.CENTER }),
    para(
      [
        run('денежной компенсации вместо положенных предметов вещевого имущества личного пользования', {
          size: 10,
          italic: true,
        }),
      ],
      { align: AlignmentType.CENTER, after: 10 },
    ),
    labelLine('ФИО сотрудника: ', [run(orText(input.employeeFio, 'ФИО'), { size: 11 })]),
    labelLine('Специальное звание: ', [run(facts.employeeRank, { size: 11 })]),
    labelLine('Учреждение: ', [run(`${facts.institution} ${orText(input.region, 'по [области]')}`, { size: 11 })]),
    para(
      [run('Периоды службы: ', { size: 11, bold: true }), run(periodsText(input), { size: 11, italic: true })],
      { align: AlignmentType.LEFT, after: 8 },
    ),
    calculationTable(input, facts),
    emptyPara(),
    para([
      run('Итого к выплате по настоящему расчету: ', { size: 12 }),
      run(`${facts.balanceText} руб. `, { size: 12, bold: true }),
      run(`(${amountInWordsForRequest(facts.totals.balance)})`, { size: 11, italic: true }),
    ]),
    para([run(DISCLAIMER, { size: 9, italic: true })], { after: 12 }),
    signatureBlock(input, facts),
  ];
}

export async function writeRequestDocx(input: RequestDocumentInput): Promise<Blob> {
  const facts = factsOf(input);
  const document = new Document({
    creator: 'Velort',
    title: 'Рапорт на компенсацию',
    styles: { default: { document: { run: { font: 'Times New Roman', size: halfPt(12) } } } },
    sections: [{ children: [...letterPage(input, facts), ...justificationPage(input, facts)] }],
  });
  const blob = await Packer.toBlob(document);
  // Give the file its proper type whatever the packer put on it.
  return new Blob([await blob.arrayBuffer()], { type: DOCX_MIME_TYPE });
}
