// The timesheet as the accounting form 0504421 ("ТАБЕЛЬ учета использования рабочего времени"): 40 columns,
// two rows per person (hours above, absence codes below), the approval block, the form's details and the
// signatures. Described once as a Worksheet: the ".xls" file and the print come from the same description, and
// every text (names, posts, typed codes) stays literal text in both.
//
// Two layouts: the timesheet page's form (`layout: 'form'`) and the archive's file of a frozen version
// (`layout: 'archive'`): wider columns, a running number before each name, the day entry split by its first
// character, every summary cell filled (0 included) with the overtime in red, the squad's own division,
// and the accountant signing as the executor.
import type { TimesheetRow } from '../../engine/rosterTypes';
import type { CellStyle, SheetCell, SheetRow, Worksheet } from '../../shell/documents/worksheet';
import { monthNames } from '../../shell/calendarNames';

export const FORM_COLUMNS: readonly number[] = [30, 150, 80, ...Array<number>(31).fill(26), 60, 60, 45, 45, 54, 50];
export const ARCHIVE_COLUMNS: readonly number[] = [30, 180, 120, ...Array<number>(31).fill(33), ...Array<number>(6).fill(54)];
export type TimesheetLayout = 'form' | 'archive';
const ARCHIVE_DIVISION = 'отряд по хозяйственному обслуживанию учреждения';
const OVERTIME_RED = '#cc0000';
const DAY_TINT = '#E2EFDA';
const HEAD_FILL = '#f2f2f2';
const NUMBER_FILL = '#e6e6e6';
const UNSAVED_GREY = '#888888';
const CAPTION: CellStyle = { size: 7, italic: true, color: '#777777', valign: 'top' };
/** Entries written bold into the lower cell of a day (absences and blocking marks). */
const LOWER_CODES = new Set(['В', 'РВ', 'О', 'Б', 'КДС', 'У', 'П', '—']);

const MONTHS_GENITIVE = monthNames('genitive');

export interface FormProfile {
  institution: string;
  region: string;
  bossTitle: string;
  bossName: string;
  okpo: string;
}

export interface FormSigners {
  creatorTitle: string;
  creatorName: string;
  executorTitle: string;
  executorName: string;
  accTitle: string;
  accName: string;
}

export interface TimesheetFormInput {
  year: number;
  month: number;
  rows: readonly TimesheetRow[];
  /** Days of the month marked as holidays. */
  holidays: ReadonlySet<number>;
  /** 0 for the live computation, else the frozen version's number. */
  version: number;
  profile: FormProfile;
  signers: FormSigners;
  /** The institution profile was saved at least once; otherwise its texts print grey. */
  profileSaved: boolean;
  /** The institution keeps its people in cells: the division is named differently. */
  cellMode: boolean;
  /** "dd.mm.yyyy" of the day the document is made (for an archived version: the day it was frozen). */
  today: string;
  layout?: TimesheetLayout;
  /** The spreadsheet file carries a closing line about where it was made; the print does not. */
  forFile?: boolean;
}

const daysIn = (year: number, month: number) => new Date(year, month, 0).getDate();
const isWeekend = (year: number, month: number, day: number) => [0, 6].includes(new Date(year, month - 1, day).getDay());

/** A number cell: the value itself in the file, shown with a decimal comma; empty for 0. */
function hoursCell(value: number, style: CellStyle, rowSpan = 1): SheetCell {
  if (!Number.isFinite(value) || value === 0) return { value: '', style, rowSpan };
  const rounded = Math.round(value * 100) / 100;
  const format = Number.isInteger(rounded) ? '0' : Number.isInteger(rounded * 10) ? '0.0' : '0.00';
  return { value: rounded, display: String(rounded).replace('.', ','), style: { ...style, numberFormat: format }, rowSpan };
}

/**
 * A summary number of the archive's file: always shown, 0 included. Hours keep their fraction (a norm of 151.2
 * must not print as 151), so the format is whole-number only for whole values.
 */
function archiveNumberCell(value: number, style: CellStyle, rowSpan = 2): SheetCell {
  const v = Number.isFinite(value) ? Math.round(value * 100) / 100 : 0;
  const format = Number.isInteger(v) ? '0' : Number.isInteger(v * 10) ? '0.0' : '0.00';
  return { value: v, display: String(v).replace('.', ','), style: { ...style, numberFormat: format }, rowSpan };
}

/**
 * Overtime as every document prints it: the row's stored figure (total − norm − holiday hours; holiday hours
 * are paid apart), to hundredths, with "+" when positive and its sign when negative; "" for 0.
 */
export function formOvertime(row: Pick<TimesheetRow, 'overtimeHours'>): string {
  const v = Math.round(Number(row.overtimeHours) * 100) / 100;
  if (v === 0 || !Number.isFinite(v)) return '';
  const text = String(Math.abs(v)).replace('.', ',');
  return v > 0 ? `+${text}` : `-${text}`;
}

/** The overtime cell: a number in the file, shown signed as formOvertime; 0 printed only in the archive's file. */
function overtimeCell(row: TimesheetRow, style: CellStyle, showZero: boolean): SheetCell {
  const v = Math.round(Number(row.overtimeHours) * 100) / 100;
  if (!Number.isFinite(v) || (v === 0 && !showZero)) return { value: '', style, rowSpan: 2 };
  const digits = Number.isInteger(v) ? '0' : Number.isInteger(v * 10) ? '0.0' : '0.00';
  return { value: v, display: formOvertime(row) || '0', style: { ...style, numberFormat: `+${digits};-${digits};0` }, rowSpan: 2 };
}

/** Upper and lower cell texts of one day of a person. */
export function dayCells(entry: string | undefined): { upper: string; lower: string } {
  let e = (entry ?? '').trim();
  if (e === 'ПЕР') e = 'П';
  else if (e === 'УВ') e = 'У';
  else if (e === '-' || e === '') e = 'В';
  if (LOWER_CODES.has(e)) return { upper: '', lower: e };
  if (e !== '0') return { upper: e, lower: '' };
  return { upper: '', lower: 'В' };
}

/**
 * Upper and lower cell texts of one day in the archive's file: an entry beginning with a digit (hours) goes
 * above, any other entry below ("ПЕР" written as "П", "-" as "В").
 */
export function archiveDayCells(entry: string | undefined): { upper: string; lower: string } {
  let e = (entry ?? '').trim();
  if (e === 'ПЕР') e = 'П';
  else if (e === '-') e = 'В';
  return /^\d/.test(e) ? { upper: e, lower: '' } : { upper: '', lower: e };
}

export function timesheetWorksheet(input: TimesheetFormInput): Worksheet {
  const { year, month, rows, holidays, version, profile, signers, profileSaved } = input;
  const archive = input.layout === 'archive';
  const n = daysIn(year, month);
  const grey = profileSaved ? {} : { color: UNSAVED_GREY };
  const ruled = (style: CellStyle = {}): CellStyle => ({ border: true, ...style });
  const V = String(version);
  const tintOf = (day: number) => (day <= n && (isWeekend(year, month, day) || holidays.has(day)) ? { fill: DAY_TINT } : {});
  const out: SheetRow[] = [];
  // Approval block on the right: the right half of the form, the last 15 columns of the archive's file.
  const span = archive ? 15 : 20;
  const half: SheetCell = { value: '', colSpan: 40 - span };
  out.push({ cells: [half, { value: 'УТВЕРЖДАЮ', colSpan: span, style: { bold: true, size: 11 } }] });
  out.push({ cells: [half, { value: `${profile.bossTitle} ${profile.institution}`.trim(), colSpan: span, style: { size: 10, ...grey } }] });
  out.push({ cells: [half, { value: '________________', colSpan: 4 }, { value: profile.bossName, colSpan: span - 4, style: { bold: true, ...grey } }] });
  out.push({ cells: [half, { value: '(подпись)', colSpan: 4, style: CAPTION }, { value: '(расшифровка подписи)', colSpan: span - 4, style: CAPTION }] });
  out.push({ cells: [half, { value: `"____" ________________ ${year} г.`, colSpan: span }] });
  out.push({ cells: [{ value: '', colSpan: 40 }], height: 8 });

  // Title.
  out.push({ cells: [{ value: 'ТАБЕЛЬ учета использования рабочего времени', colSpan: 40, style: { bold: true, size: 14 } }] });
  out.push({
    cells: [{ value: `За период с 1 по ${n} ${MONTHS_GENITIVE[month - 1]} ${year} года`, colSpan: 40, style: { bold: true, size: 11, color: '#b91c1c' } }],
  });

  // The form's details: a label, its value across the middle, and a code box on the right.
  const division = archive || input.cellMode ? ARCHIVE_DIVISION : 'Центр трудовой адаптации осужденных (ЦТАО)';
  const detail = (label: string, value: string | SheetCell, boxLabel: string, box: string, boxStyle: CellStyle = {}): SheetRow => ({
    cells: [
      { value: label, colSpan: 3, style: { align: 'left', size: 10 } },
      typeof value === 'string' ? { value, colSpan: 31, style: { align: 'left', size: 10 } } : value,
      { value: boxLabel, colSpan: 4, style: { align: 'right', size: 10 } },
      { value: box, colSpan: 2, style: ruled({ size: 10, ...boxStyle }) },
    ],
  });
  out.push(detail('Учреждение:', { value: `${profile.institution} ${profile.region}`.trim(), colSpan: 31, style: { align: 'left', size: 10, underline: true, ...grey } }, 'Форма по ОКУД', '0504421', { fill: HEAD_FILL, bold: true }));
  out.push(detail('Структурное подразделение:', division, 'Дата', ''));
  out.push(detail('Вид табеля:', V, 'по ОКПО', profile.okpo));
  out.push(detail('', { value: '(первичный - 0, корректирующий - 1, 2 и т.д.)', colSpan: 31, style: { align: 'left', size: 9, italic: true } }, 'Номер корректировки', V));
  out.push(detail('', '', 'Дата формирования документа', input.today));
  out.push({ cells: [{ value: '', colSpan: 40 }], height: 8 });

  // Header.
  const head = (style: CellStyle = {}): CellStyle => ruled({ fill: HEAD_FILL, bold: true, size: 8, ...style });
  const headerFirst = out.length;
  out.push({
    height: 71.25,
    cells: [
      ...(archive
        ? [{ value: '№ п/п', rowSpan: 2, style: head({ size: 7 }) }, { value: 'Фамилия, имя, отчество', rowSpan: 2, style: head() }]
        : [{ value: 'Фамилия, имя, отчество', colSpan: 2, rowSpan: 2, style: head() }]),
      { value: 'Должность\n(профессия)', rowSpan: 2, style: head() },
      { value: 'Числа месяца', colSpan: 31, style: head() },
      ...['Всего дней (часов) явок (неявок) за месяц', 'Норма рабочего времени', 'Ночные', 'Выходные', 'Праздничные', 'Сверхурочка'].map(
        (t): SheetCell => ({ value: t, rowSpan: 2, style: head({ size: 7 }) }),
      ),
    ],
  });
  out.push({ cells: Array.from({ length: 31 }, (_, i): SheetCell => ({ value: i < n ? String(i + 1) : 'X', style: head(tintOf(i + 1)) })) });
  const numbered = (style: CellStyle = {}) => ruled({ fill: NUMBER_FILL, size: 8, ...style });
  out.push({
    cells: [
      { value: '1', colSpan: 2, style: numbered() },
      { value: '2', style: numbered() },
      ...Array.from({ length: 31 }, (_, i): SheetCell => ({ value: String(i + 3), style: numbered(tintOf(i + 1)) })),
      ...[34, 35, 36, 37, 38, 39].map((c): SheetCell => ({ value: String(c), style: numbered() })),
    ],
  });

  const headerLast = out.length - 1;

  // Two rows per person.
  const body = (style: CellStyle = {}) => ruled({ size: 8, ...style });
  const split = archive ? archiveDayCells : dayCells;
  const sum = (value: number, style: CellStyle) => (archive ? archiveNumberCell(value, style) : hoursCell(value, style, 2));
  rows.forEach((row, index) => {
    const days = Array.from({ length: 31 }, (_, i) => (i < n ? split(row.dailyHours?.[String(i + 1)]) : { upper: 'X', lower: 'X' }));
    const who: SheetCell[] = archive
      ? [
        { value: String(index + 1), rowSpan: 2, style: body({ size: 8 }) },
        { value: row.name, rowSpan: 2, style: body({ align: 'left', size: 9 }) },
      ]
      : [{ value: row.name, colSpan: 2, rowSpan: 2, style: body({ align: 'left', size: 9 }) }];
    out.push({
      cells: [
        ...who,
        { value: row.position, rowSpan: 2, style: body({ size: 7 }) },
        ...days.map((d): SheetCell => ({ value: d.upper, style: body({ bold: d.upper !== 'X', size: 7 }) })),
        sum(row.totalHours, body({ bold: true, size: 9 })),
        sum(row.normHours, body({ size: 9 })),
        sum(row.nightHours, body({ size: 9 })),
        { value: '', rowSpan: 2, style: body() },
        sum(row.holidayHours, body({ size: 9 })),
        archive
          ? overtimeCell(row, body({ size: 9, bold: true, color: OVERTIME_RED }), true)
          : overtimeCell(row, body({ size: 9 }), false),
      ],
    });
    out.push({
      cells: days.map((d): SheetCell => ({ value: d.lower, style: body({ bold: d.lower !== 'X', size: d.lower === 'КДС' ? 6 : 8 }) })),
    });
  });

  // Signatures: kept on one page with the last person's rows, so they never stand alone.
  const lastPerson = rows.length > 0 ? out.length - 2 : out.length;
  out.push({ cells: [{ value: '', colSpan: 40 }], height: 10 });
  const left = (value: string, colSpan: number, style: CellStyle = {}): SheetCell => ({ value, colSpan, style: { align: 'left', size: 10, ...style } });
  out.push({
    cells: [left('Ответственный:', 20, { bold: true }), left('Отметка бухгалтерии о принятии настоящего табеля', 20, { bold: true, size: 9, color: '#777777' })],
  });
  const signLine = (title: string, name: string): SheetCell[] => [
    left(title, 10, { underline: true, ...grey }),
    { value: '____________', colSpan: 4, style: { size: 10 } },
    left(name, 6, { underline: true, ...grey }),
  ];
  const captions: SheetCell[] = [
    { value: '(должность)', colSpan: 10, style: CAPTION },
    { value: '(подпись)', colSpan: 4, style: CAPTION },
    { value: '(расшифровка подписи)', colSpan: 6, style: CAPTION },
  ];
  const accCaption = archive ? 'Исполнитель бухгалтер:' : `${signers.accTitle}:`;
  out.push({ cells: [...signLine(signers.creatorTitle, signers.creatorName), ...signLine(accCaption, signers.accName)] });
  out.push({ cells: [...captions, ...captions] });
  out.push({
    cells: [...signLine(signers.executorTitle, signers.executorName), left('Дата:', 4), left('"______" __________________ 20___г.', 16)],
  });
  out.push({ cells: captions });
  out.push({ cells: [left(`"______" __________________ ${year} г.`, 20)] });
  if (input.forFile) {
    out.push({ cells: [{ value: '', colSpan: 40 }], height: 6 });
    out.push({
      cells: [left('Табель сформирован автоматически на неофициальном сайте программы Velort, не связанном с ЗАРН РФ. Все расчеты носят ознакомительный характер.', 40, { italic: true, size: 8.5, color: '#777777' })],
    });
  }

  return {
    name: 'Табель',
    title: `Табель ${String(month).padStart(2, '0')}.${year}`,
    columns: archive ? ARCHIVE_COLUMNS : FORM_COLUMNS,
    rows: out,
    page: { landscape: true, marginCm: 0.8 },
    // The column header heads every page; a person's two rows never part (their name spans both).
    print: { repeatRows: { first: headerFirst, last: headerLast }, keepTogether: [{ first: lastPerson, last: out.length - 1 }] },
  };
}

/** "Табель_M_Y_VLive.xls", "Табель_M_Y_VSnapshot_3.xls". */
export function timesheetFileName(year: number, month: number, version: number | null): string {
  return `Табель_${month}_${year}_V${version === null ? 'Live' : `Snapshot_${version}`}.xls`;
}
/** "Табель_M_Y_Версия_N.xls": the archive's file of a frozen version. */
export const archivedTimesheetFileName = (year: number, month: number, version: number) => `Табель_${month}_${year}_Версия_${version}.xls`;
export const dismissedFileName = (year: number, month: number) => `Табель_уволенные_${month}_${year}.xls`;
export const personFileName = (name: string, year: number, month: number) => `Табель_${name.trim().replace(/\s+/g, '_')}_${month}_${year}.xls`;
