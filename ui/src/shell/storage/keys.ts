// Every Web Storage key of the program, in one place. The names are what users' profiles already hold: never
// rename one (a renamed key orphans what was stored under the old name). The accessors in webStorage.ts take
// only these keys, so a key cannot be invented in passing somewhere else.
//
//   readKey(STORAGE_KEYS.calcDraft);                  // local storage, survives a restart
//   readSessionKey(SESSION_KEYS.sharedMonth);         // session storage, one window's session
//   readKey(STORAGE_KEYS.daySigners('2025-03-14'));   // keys of one day

export const STORAGE_KEYS = {
  // The institution and its officials, shared by every workspace; written only by shell/settings/officials.ts.
  officials: 'zarn_officials',
  /** The one institution profile (JSON object); workspaces may keep further fields in it. */
  instData: 'zarn_instData',
  /** "true" when the institution details are confirmed, "false" when the user unconfirmed them. */
  instLocked: 'zarn_inst_locked',
  // Single values read by earlier versions; written as mirrors of the officials record.
  institutionName: 'zarn_institution_name',
  institution: 'zarn_institution',
  region: 'zarn_region',
  approvedBy: 'zarn_approved_by',
  chiefSupply: 'zarn_chief_supply',
  chiefOkb: 'zarn_chief_okb',
  chiefCanteen: 'zarn_chief_canteen',
  chiefMedical: 'zarn_chief_medical',

  // The calculator.
  calcDraft: 'zarn_calc_draft',
  calcArchive: 'zarn_calc_offline_archive',

  // The roster.
  defaultWeeklyHours: 'zarn_defaultWeeklyHours',
  timesheetSigners: 'zarn_timesheet_signers',
  assignmentSigners: 'zarn_assignment_signers',
  daySigners: (iso: string) => `zarn_signers_${iso}` as const,
  assignmentDate: (iso: string) => `zarn_assignment_date_${iso}` as const,
  tourProgress: 'zarn_raznoryadka_tour_progress',
  tourCompleted: 'zarn_interactive_tour_completed',
  /** What the tour's demo institution replaced (see roster/tour/demoInstitution.ts). */
  tourDemoProfile: 'zarn_tour_demo_profile',
  /** Left by earlier versions' schedule editor; the tour's first step clears it. */
  tempSchedule: 'zarn_temp_schedule',
  calendarServiceUrl: 'zarn_calendar_service_url',
  lastSyncTime: 'raz_last_sync_time',
  lastPulledTime: 'raz_last_pulled_server_time',
  lastPulledToken: 'raz_last_pulled_server_token',

  // The meal plan.
  breadSupplyMethod: 'zarn_bread_supply_method',
  fishDayOfWeek: 'zarn_fish_day_of_week',
  useDriedVegetables: 'zarn_use_dried_vegetables',
  allowPerishableSubstitutions: 'zarn_allow_perishable_substitutions',
  forcedSubstitutions: 'zarn_forced_substitutions',
  headcountByNorms: 'zarn_headcount_by_norms',
  activeNormIds: 'zarn_active_norm_ids',
  productSynonyms: 'zarn_product_synonyms',
  legacyStock: 'zarn_warehouse_stock',
  legacyStockDone: 'zarn_warehouse_stock_migrated',
  feedbackHistory: 'zarn_user_feedback_history',
  /** The seeding's memory; a database other than the program's own (tests) keeps its own under ":name". */
  mealPlanSeeded: (dbName?: string) => (dbName === undefined ? 'zarn_mealplan_seeded' : (`zarn_mealplan_seeded:${dbName}` as const)),
} as const;

export const SESSION_KEYS = {
  /** The month every roster page works on. */
  sharedMonth: 'raznoryadka_shared_date',
  tourStep: 'zarn_raznoryadka_tour_step',
  /** When this window last sent the meal plan's "visit". */
  mealPlanVisit: 'zarn_raskladka_tracked',
} as const;

type Values<T> = T[keyof T];
type KeyOf<V> = V extends (...args: never[]) => infer R ? R : V;

/** A local-storage key of the program. */
type BaseKey = KeyOf<Values<typeof STORAGE_KEYS>>;
/** Also the copies of unreadable values that are set aside before a write (see setAsideUnreadable). */
export type StorageKey = BaseKey | `${BaseKey}_unreadable${string}`;
export type SessionKey = Values<typeof SESSION_KEYS>;
