// The shift schedule document ("график сменности"): the approval block of the institution head, the title, one
// row per listed person with the month's 31 day columns, and the author's signature. Described once as a
// Worksheet, so the ".xls" file and the print come from the same rows.
//
// Two layouts: the schedule page's document (`layout: 'schedule'`) and the archive's version document
// (`layout: 'archive'`: two header rows, workplace and post as stored, "В" printed empty, no group tint).
//
// Every cell of the document is literal text: a code such as "11/7" or a name beginning with "=" is written as
// the text itself, so no spreadsheet program turns it into a date or evaluates it.
//
// The builder reads `normalizeWorkplace` and `normalizePosition` from the roster rules: await
// `rosterRulesReady` (data/roster/rules) before calling it.
import type { Holiday, ScheduleDays, ScheduleSnapshot } from '../../../data/records';
import { normalizePosition, normalizeWorkplace } from '../../../data/roster/rules';
import type { CellStyle, SheetCell, SheetRow, Worksheet } from '../../../shell/documents/worksheet';
import type { InstitutionFields } from '../../../shell/settings/officials';
import { monthNames, weekdayNames } from '../../../shell/calendarNames';

export type ScheduleLayout = 'schedule' | 'archive';

/** One listed person: who, where, and the day map (day number -> cell text) as shown. */
export interface SchedulePerson {
  name: string;
  workplace?: string;
  position?: string;
  days: ScheduleDays;
}

/** The institution's texts the document prints; missing or blank fields take the document's defaults. */
export type ScheduleProfile = Omit<InstitutionFields, 'accTitle' | 'accRank' | 'accName'>;

export interface ScheduleDocumentInput {
  year: number;
  /** 1 to 12. */
  month: number;
  /** null for the live grid, else the frozen version's number (0 is the first version). */
  version: number | null;
  /** In list order. */
  people: readonly SchedulePerson[];
  /** Day numbers of the month marked as holidays. */
  holidays: ReadonlySet<number>;
  /** The institution profile as stored (any shape); see `scheduleProfile`. */
  profile: unknown;
  /** "YYYY-MM-DD", or absent/empty for a blank date line. */
  compositionDate?: string | null;
  layout?: ScheduleLayout;
}

export const PLACEHOLDER_NAME = 'И.О. Фамилия';

const PROFILE_DEFAULTS: Readonly<ScheduleProfile> = {
  institution: 'ФКУ СИЗО-X',
  region: 'УЗАРН России по [области]',
  bossTitle: 'Начальник',
  bossRank: 'полковник внутренней службы',
  bossName: PLACEHOLDER_NAME,
  okbiTitle: 'Начальник ОКБИ и ХО',
  okbiRank: 'майор внутренней службы',
  okbiName: PLACEHOLDER_NAME,
};

/** The profile's texts over the document's defaults (a stored profile may lack fields or hold other types). */
export function scheduleProfile(stored: unknown): ScheduleProfile {
  const p = stored && typeof stored === 'object' && !Array.isArray(stored) ? (stored as Record<string, unknown>) : {};
  const out = { ...PROFILE_DEFAULTS };
  for (const key of Object.keys(PROFILE_DEFAULTS) as (keyof ScheduleProfile)[]) {
    const v = p[key];
    if (typeof v === 'string' && v.trim()) out[key] = v.trim();
  }
  return out;
}

export const MONTHS_NOMINATIVE = monthNames('nominative', 'upper');
const MONTHS_GENITIVE = monthNames('genitive');
const WEEKDAYS = weekdayNames('short', 'upper', 'sunday');

/** Widths in pixels of the screen document; the sheet's columns are in points. */
const COLUMN_PX = [230, 190, 170, ...Array<number>(31).fill(36), 80, 80];
export const SCHEDULE_COLUMNS: readonly number[] = COLUMN_PX.map((px) => px * 0.75);
const COLUMN_COUNT = 36;

const TITLE_FILL = '#366092';
const HEAD_FILL = '#D9E1F2';
const HOLIDAY_FILL = '#FFE6CC';
const HOLIDAY_TEXT = '#B35900';
const WEEKEND_HEAD_FILL = '#FFE5E5';
const WEEKEND_HEAD_TEXT = '#cc0000';
const WEEKEND_FILL = '#F2F2F2';
const OUTSIDE_FILL = '#f2f2f2';

const daysIn = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();
const weekday = (year: number, month: number, day: number) => new Date(Date.UTC(year, month - 1, day)).getUTCDay();
const isWeekend = (year: number, month: number, day: number) => [0, 6].includes(weekday(year, month, day));

/** «05» мая 2026 г., or «____» ________________ 2026 г. when the date is missing or unreadable. */
export function compositionDateLine(iso: string | null | undefined, year: number): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? '').trim());
  const month = m ? Number(m[2]) : 0;
  if (!m || month < 1 || month > 12 || Number(m[3]) < 1 || Number(m[3]) > 31) return `«____» ________________ ${year} г.`;
  return `«${m[3]}» ${MONTHS_GENITIVE[month - 1]} ${m[1]} г.`;
}

/** The document's title for the live grid (version null), the first version (0) or correction N. */
export function scheduleTitle(year: number, month: number, version: number | null): string {
  const period = `${MONTHS_NOMINATIVE[month - 1]} ${year} ГОДА`;
  if (version === null) return `ГРАФИК СМЕННОСТИ ДЛЯ ОСУЖДЕННЫХ НА ${period}`;
  if (version === 0) return `ПЕРВИЧНЫЙ ГРАФИК СМЕННОСТИ НА ${period} («НУЛЁВКА»)`;
  return `КОРРЕКТИРОВОЧНЫЙ ГРАФИК СМЕННОСТИ №${version} НА ${period}`;
}

/** The code of a cell: the part before "=", trimmed. */
export const cellCode = (text: unknown): string => String(text ?? '').split('=')[0]!.trim();

/** The tint of a person's first three cells by the group of the workplace. */
export function groupTint(group: string): string {
  const g = group.toUpperCase();
  if (g.includes('ПИЩЕБЛОК') || g.includes('ХЛЕБОПЕКАРНЯ')) return '#FCE4D6';
  if (g.includes('КОТЕЛЬН')) return '#E2EFDA';
  if (g.includes('ПОДСОБН')) return '#E8DAEF';
  if (g.includes('БПК') || g.includes('БЕСКОНВОЙ')) return '#FFF2CC';
  return '#FCE4D6';
}

export function scheduleWorksheet(input: ScheduleDocumentInput): Worksheet {
  const { year, month, holidays } = input;
  const layout = input.layout ?? 'schedule';
  const archive = layout === 'archive';
  // The archive shows frozen versions only: a version without a number is shown as the first one.
  const version = archive ? input.version ?? 0 : input.version;
  const profile = scheduleProfile(input.profile);
  const n = daysIn(year, month);
  const dateLine = compositionDateLine(input.compositionDate, year);
  const ruled = (style: CellStyle = {}): CellStyle => ({ border: true, ...style });
  const rows: SheetRow[] = [];

  // Approval block: the last 16 columns.
  const right = (value: SheetCell['value'], style: CellStyle = {}): SheetRow => ({
    cells: [{ value: '', colSpan: 20 }, { value, colSpan: 16, style: { align: 'left', ...style } }],
  });
  rows.push(right('УТВЕРЖДАЮ:', { bold: true }));
  rows.push(right(`${profile.bossTitle} ${profile.institution}`, { size: 10 }));
  rows.push(right(profile.region, { size: 10 }));
  rows.push(right(profile.bossRank, { size: 10 }));
  rows.push(right([{ text: '_______________ ' }, { text: profile.bossName, bold: true }]));
  rows.push(right(dateLine));
  rows.push({ cells: [{ value: '', colSpan: COLUMN_COUNT }], height: 10 });

  rows.push({
    height: 26,
    cells: [{ value: scheduleTitle(year, month, version), colSpan: COLUMN_COUNT, style: { bold: true, size: 14, color: '#FFFFFF', fill: TITLE_FILL } }],
  });

  // Header.
  const head = (style: CellStyle = {}): CellStyle => ruled({ bold: true, fill: HEAD_FILL, size: 10, ...style });
  const dayHead = (day: number): SheetCell => {
    if (day > n) return { value: 'X', style: head({ fill: OUTSIDE_FILL, size: 8.5 }) };
    const text = `${WEEKDAYS[weekday(year, month, day)]} ${day}`;
    if (holidays.has(day)) return { value: text, style: head({ size: 8.5, fill: HOLIDAY_FILL, color: HOLIDAY_TEXT }) };
    if (isWeekend(year, month, day)) return { value: text, style: head({ size: 8.5, fill: WEEKEND_HEAD_FILL, color: WEEKEND_HEAD_TEXT }) };
    return { value: text, style: head({ size: 8.5 }) };
  };
  const dayHeads = Array.from({ length: 31 }, (_, i) => dayHead(i + 1));
  if (archive) {
    rows.push({
      height: 20,
      cells: [
        { value: 'Фамилия И.О.', rowSpan: 2, style: head() },
        { value: 'Объект работы', rowSpan: 2, style: head() },
        { value: 'Должность', rowSpan: 2, style: head() },
        { value: 'Числа месяца', colSpan: 31, style: head() },
        { value: 'Подпись об ознакомлении', rowSpan: 2, style: head({ size: 8 }) },
        { value: 'Примечание', rowSpan: 2, style: head({ size: 8 }) },
      ],
    });
    rows.push({ height: 30, cells: dayHeads });
  } else {
    rows.push({
      height: 30,
      cells: [
        { value: 'ФИО', style: head() },
        { value: 'Группа', style: head() },
        { value: 'Должность', style: head() },
        ...dayHeads,
        { value: 'Дата', style: head() },
        { value: 'Подпись', style: head() },
      ],
    });
  }

  // One row per person.
  for (const person of input.people) {
    const group = normalizeWorkplace(person.workplace ?? '');
    const tint: CellStyle = archive ? {} : { fill: groupTint(group) };
    const workplace = archive ? String(person.workplace ?? '') : group;
    const position = archive ? String(person.position ?? '') : normalizePosition(person.position ?? '');
    const dayCell = (day: number): SheetCell => {
      if (day > n) return { value: 'X', style: ruled({ size: 9, fill: OUTSIDE_FILL }) };
      let code = cellCode(person.days?.[String(day)]);
      if (archive && code.toUpperCase() === 'В') code = '';
      const fill = holidays.has(day) ? { fill: HOLIDAY_FILL } : isWeekend(year, month, day) ? { fill: WEEKEND_FILL } : {};
      // A code of three letters ("КДС") or more is set smaller, so it stays on one line in the narrow day column.
      return { value: code, style: ruled({ size: code.length >= 4 ? 6 : code.length === 3 ? 7 : 9, ...fill }) };
    };
    rows.push({
      height: 26,
      cells: [
        { value: String(person.name ?? ''), style: ruled({ bold: true, size: 10, align: 'left', ...tint }) },
        { value: workplace, style: ruled({ size: 9, ...tint }) },
        { value: position, style: ruled({ size: 9, ...tint }) },
        ...Array.from({ length: 31 }, (_, i) => dayCell(i + 1)),
        { value: '', style: ruled() },
        { value: '', style: ruled() },
      ],
    });
  }

  // Signature of the author: the first 15 columns.
  rows.push({ cells: [{ value: '', colSpan: COLUMN_COUNT }], height: 12 });
  const left = (value: string, colSpan: number, style: CellStyle = {}): SheetCell => ({ value, colSpan, style: { align: 'left', ...style } });
  rows.push({ cells: [left('СОСТАВИЛ:', 15, { bold: true })] });
  rows.push({ cells: [left(profile.okbiTitle, 15, { size: 10 })] });
  rows.push({ cells: [left(profile.okbiRank, 9, { size: 10 }), left(profile.okbiName, 6, { bold: true, align: 'right' })] });
  rows.push({ cells: [left(dateLine, 15)] });

  return {
    name: 'График',
    title: archive ? 'Печать Графика Сменности' : 'Печать графика',
    columns: SCHEDULE_COLUMNS,
    rows,
    page: { landscape: true, marginCm: archive ? 0.8 : 0.5 },
  };
}

/**
 * "График_M_Y.xls" (live), "График_vN_M_Y.xls" (version N on the schedule page),
 * "График_сменности_M_Y_Версия_N.xls" (the archive's layout).
 */
export function scheduleFileName(year: number, month: number, version: number | null, layout: ScheduleLayout = 'schedule'): string {
  if (layout === 'archive') return `График_сменности_${month}_${year}_Версия_${version ?? 0}.xls`;
  return version === null ? `График_${month}_${year}.xls` : `График_v${version}_${month}_${year}.xls`;
}

/**
 * The document of a frozen version from the version's own data: its people in the order frozen, their frozen
 * day maps, its institution profile and composition date, and its own holidays. A version that stored no
 * holiday list (made before versions kept them) falls back to `currentHolidays`.
 */
export function snapshotDocumentInput(
  snapshot: ScheduleSnapshot,
  options: { currentHolidays?: readonly Holiday[]; layout?: ScheduleLayout } = {},
): ScheduleDocumentInput {
  const data = (snapshot.data ?? {}) as Partial<ScheduleSnapshot['data']>;
  const schedules = data.schedules && typeof data.schedules === 'object' ? data.schedules : {};
  const workers = Array.isArray(data.workers) ? data.workers : [];
  const holidayList = Array.isArray(data.holidays) ? data.holidays : options.currentHolidays ?? [];
  return {
    year: Number(snapshot.year),
    month: Number(snapshot.month),
    version: Number(snapshot.version) || 0,
    people: workers.map((w) => ({
      name: String(w?.name ?? ''),
      workplace: w?.workplace,
      position: w?.position,
      days: (w?.id !== undefined && schedules[String(w.id)]) || {},
    })),
    holidays: holidayDaySet(holidayList, Number(snapshot.year), Number(snapshot.month)),
    profile: data.instData,
    compositionDate: data.compositionDate ?? null,
    layout: options.layout ?? 'schedule',
  };
}

/** Day numbers of the holidays of (year, month) in a list of holiday records. */
export function holidayDaySet(list: readonly Holiday[], year: number, month: number): Set<number> {
  const out = new Set<number>();
  for (const h of list) {
    if (!h || h.isHoliday === false) continue;
    if ((h.year !== undefined && Number(h.year) !== year) || (h.month !== undefined && Number(h.month) !== month)) continue;
    const d = Number(h.day);
    if (Number.isInteger(d) && d >= 1 && d <= 31) out.add(d);
  }
  return out;
}
