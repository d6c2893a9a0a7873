// Dates travel as "YYYY-MM-DD" texts; users see and type "DD.MM.YYYY".
//
//   isoToDisplay('2026-03-05') === '05.03.2026'
//   displayToIso('5.3.2026') === '2026-03-05'; displayToIso('31.02.2026') === null

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const DISPLAY = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/;

export function isValidDateParts(year: number, month: number, day: number): boolean {
  if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return day <= new Date(Date.UTC(year, month, 0)).getUTCDate();
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

export function toIso(year: number, month: number, day: number): string {
  return `${pad(year, 4)}-${pad(month)}-${pad(day)}`;
}

/** "YYYY-MM-DD" → "DD.MM.YYYY"; anything else → "". */
export function isoToDisplay(iso: string | null | undefined): string {
  const m = ISO.exec(iso ?? '');
  if (!m) return '';
  const [, y, mo, d] = m;
  return isValidDateParts(+y, +mo, +d) ? `${d}.${mo}.${y}` : '';
}

/** "D.M.YYYY" or "DD.MM.YYYY" → "YYYY-MM-DD"; null when it is not a real date. */
export function displayToIso(text: string): string | null {
  const m = DISPLAY.exec(text.trim());
  if (!m) return null;
  const [, d, mo, y] = m;
  return isValidDateParts(+y, +mo, +d) ? toIso(+y, +mo, +d) : null;
}

/** Digits typed by the user, shaped as "DD.MM.YYYY" while typing (dots inserted automatically). */
export function maskDateInput(text: string): string {
  const digits = text.replace(/\D/g, '').slice(0, 8);
  if (digits.length <= 2) return digits;
  if (digits.length <= 4) return `${digits.slice(0, 2)}.${digits.slice(2)}`;
  return `${digits.slice(0, 2)}.${digits.slice(2, 4)}.${digits.slice(4)}`;
}

export function todayIso(): string {
  const now = new Date();
  return toIso(now.getFullYear(), now.getMonth() + 1, now.getDate());
}
