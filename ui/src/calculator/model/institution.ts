// The institution details shown in the calculator's institution panel. They are shared with the other
// workspaces through the officials record and the one institution profile "zarn_instData"; the lock is the
// "details confirmed" mark and never keeps the clerk from correcting a field.

import {
  DEFAULT_INSTITUTION_FIELDS,
  PROFILE_TO_OFFICIALS,
  getInstitutionProfile,
  getZarnOfficials,
  saveZarnOfficials,
  setInstitutionConfirmed,
  type InstitutionFields,
  type ZarnOfficials,
} from '../../shell/settings/officials';
import { copySettingToAccount } from '../../shell/settings/cloudSettings';
import { isPlainObject } from './sanitize';
import { INST_DATA_KEY, INST_LOCKED_KEY, OLD_INSTITUTION_KEY, OLD_REGION_KEY, readJson, readKey } from './storage';

export type InstitutionDetails = InstitutionFields;

export type InstitutionField = keyof InstitutionDetails;

export const DEFAULT_INSTITUTION = DEFAULT_INSTITUTION_FIELDS;

/** Calculator field -> officials field: every field of the panel is kept in the shared record. */
export const OFFICIALS_FIELD: Record<InstitutionField, keyof ZarnOfficials> = Object.fromEntries(PROFILE_TO_OFFICIALS) as Record<
  InstitutionField,
  keyof ZarnOfficials
>;

const FIELDS = Object.keys(DEFAULT_INSTITUTION) as InstitutionField[];

function fromOfficials(o: ZarnOfficials): InstitutionDetails {
  const details: InstitutionDetails = { ...DEFAULT_INSTITUTION };
  for (const [field, shared] of PROFILE_TO_OFFICIALS) details[field] = o[shared];
  return details;
}

export function loadInstitution(): { details: InstitutionDetails; locked: boolean } {
  const officials = fromOfficials(getZarnOfficials());
  const stored = readJson(INST_DATA_KEY);
  const details: InstitutionDetails = { ...DEFAULT_INSTITUTION };
  if (stored.kind === 'ok' && isPlainObject(stored.value)) {
    for (const field of FIELDS) {
      const v = stored.value[field];
      if (typeof v === 'string' && v !== '') details[field] = v;
      if (!details[field] && officials[field]) details[field] = officials[field];
    }
  } else {
    for (const field of FIELDS) if (officials[field]) details[field] = officials[field];
    if (!details.institution) details.institution = readKey(OLD_INSTITUTION_KEY) ?? '';
    if (!details.region) details.region = readKey(OLD_REGION_KEY) ?? '';
  }
  return { details, locked: readKey(INST_LOCKED_KEY) === 'true' };
}

/** Non-empty officials values replace the current ones (another page saved the shared record). */
export function mergeOfficials(current: InstitutionDetails, officials: ZarnOfficials): InstitutionDetails {
  const incoming = fromOfficials(officials);
  const next = { ...current };
  for (const field of FIELDS) if (incoming[field]) next[field] = incoming[field];
  return next;
}

/** The shared profile, as the shared save wrote it, copied to the web site's account. */
function copyProfileToAccount(): void {
  const profile = getInstitutionProfile();
  if (profile) void copySettingToAccount(INST_DATA_KEY, profile);
}

/**
 * Saves one edited field into the shared record, which merges it into the one institution profile of all
 * workspaces; while the details are confirmed (locked) the profile is also copied to the account.
 */
export function saveInstitutionField(field: InstitutionField, details: InstitutionDetails, locked: boolean): void {
  saveZarnOfficials({ [OFFICIALS_FIELD[field]]: details[field] });
  if (locked) copyProfileToAccount();
}

/**
 * Locking confirms the details: all of them go into the shared record and the profile. Unlocking only marks
 * them unconfirmed: the profile stays, with the fields other workspaces keep in it.
 */
export function setInstitutionLock(locked: boolean, details: InstitutionDetails): void {
  if (locked) {
    const all: Partial<ZarnOfficials> = {};
    for (const field of FIELDS) all[OFFICIALS_FIELD[field]] = details[field];
    saveZarnOfficials(all, { confirm: true });
    void copySettingToAccount(INST_LOCKED_KEY, 'true');
    copyProfileToAccount();
  } else {
    setInstitutionConfirmed(false);
    void copySettingToAccount(INST_LOCKED_KEY, 'false');
  }
}
