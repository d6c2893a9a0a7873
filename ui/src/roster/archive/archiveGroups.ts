// The archive's lists: frozen versions grouped by year (newest first) and month, each entry with its short name
// and version label.
import { format } from 'date-fns';
import { ru } from 'date-fns/locale';
import { monthNames } from '../../shell/calendarNames';

export type ArchiveKind = 'timesheet' | 'schedule';

export interface ArchivedVersion {
  id?: number;
  year: number;
  month: number;
  version: number;
  name: string;
  createdAt: string;
}

export interface ArchiveMonthGroup<T> {
  month: number;
  /** The month's name in capitals: "МАЙ". */
  title: string;
  versions: T[];
}

export interface ArchiveYearGroup<T> {
  year: number;
  /** "2026 год". */
  title: string;
  months: ArchiveMonthGroup<T>[];
}

const MONTHS = monthNames('nominative', 'upper');

/** Years newest first; within a year months newest first; within a month versions in their order. */
export function groupArchive<T extends ArchivedVersion>(versions: readonly T[]): ArchiveYearGroup<T>[] {
  const years = new Map<number, Map<number, T[]>>();
  for (const v of versions) {
    const year = Number(v.year);
    const month = Number(v.month);
    if (!years.has(year)) years.set(year, new Map());
    const months = years.get(year)!;
    if (!months.has(month)) months.set(month, []);
    months.get(month)!.push(v);
  }
  return [...years.entries()]
    .sort(([a], [b]) => b - a)
    .map(([year, months]) => ({
      year,
      title: `${year} год`,
      months: [...months.entries()]
        .sort(([a], [b]) => b - a)
        .map(([month, list]) => ({
          month,
          title: MONTHS[month - 1] ?? `МЕСЯЦ ${month}`,
          versions: [...list].sort((a, b) => (Number(a.version) || 0) - (Number(b.version) || 0)),
        })),
    }));
}

/** The user's title: the name up to its first " (" (which opens the version note). */
export function shortName(name: string): string {
  const text = String(name ?? '');
  const cut = text.indexOf(' (');
  return cut >= 0 ? text.slice(0, cut) : text;
}

/** "v3"; a schedule's first version reads "НУЛЁВКА". */
export function versionLabel(kind: ArchiveKind, version: number): string {
  const v = Number(version) || 0;
  return kind === 'schedule' && v === 0 ? 'НУЛЁВКА' : `v${v}`;
}

/** "15 мая 2026 в 10:30" in the computer's time zone; the stored text itself when it is not a time. */
export function snapshotTime(iso: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return String(iso ?? '');
  return format(d, "dd MMMM yyyy 'в' HH:mm", { locale: ru });
}

/** "dd.mm.yyyy" of a stored instant (the day the version was frozen); empty when unreadable. */
export function snapshotDay(iso: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return '';
  return format(d, 'dd.MM.yyyy');
}

/** "YYYY-MM-DD" as "dd.MM.yyyy"; empty when missing or unreadable. */
export function isoDayText(iso: string | null | undefined): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? '').trim());
  return m ? `${m[3]}.${m[2]}.${m[1]}` : '';
}
