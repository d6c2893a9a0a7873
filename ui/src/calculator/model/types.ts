// The calculator screen's records: one calculation as the user edits it, and an archive record.

export type Gender = 'M' | 'F';
export type DismissalGroup = 'A' | 'B' | 'V' | 'T';
export type ClimateZone = 'hot' | '2' | 'very_cold';

/** A service period as the editor keeps it; dates are YYYY-MM-DD texts (or empty while unfilled). */
export interface PeriodInput {
  id: number;
  start: string;
  end: string;
  norm: number;
  withWeapon?: boolean;
}

/** Item id → entered number, or '' for an emptied field. */
export type QuantityMap = Record<string, number | ''>;

export interface CalcForm {
  employeeFio: string;
  employeeRank: string;
  employeePosition: string;
  deputyName: string;
  gender: Gender;
  dismissalGroup: DismissalGroup;
  climateZone: ClimateZone;
  periods: PeriodInput[];
  itemTotals: QuantityMap;
  customPrices: QuantityMap;
  isLocked: boolean;
  loadedRecordId: string | null;
}

export interface ArchiveRecord {
  id: string;
  user_id: string;
  employee_fio: string;
  employee_rank: string;
  dismissal_group: string;
  dism_date: string;
  gender: string;
  /** A list, or (in records written by older versions) its JSON text. */
  periods: PeriodInput[] | string;
  item_totals: Record<string, unknown>;
  /** Custom prices plus "__employeePosition" and "__deputyName". */
  custom_prices: Record<string, unknown>;
  updated_at: string;
  created_at?: string;
}

export function emptyPeriod(id = 1): PeriodInput {
  return { id, start: '', end: '', norm: 2 };
}

export function defaultForm(): CalcForm {
  return {
    employeeFio: '',
    employeeRank: '',
    employeePosition: '',
    deputyName: '',
    gender: 'M',
    dismissalGroup: 'V',
    climateZone: '2',
    periods: [emptyPeriod()],
    itemTotals: {},
    customPrices: {},
    isLocked: false,
    loadedRecordId: null,
  };
}

/** The dismissal date given to the calculation: the end of the last period in the list. */
export function dismissalDateOf(form: Pick<CalcForm, 'periods'>): string {
  return form.periods[form.periods.length - 1]?.end ?? '';
}
