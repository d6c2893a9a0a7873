// The institution details shown in the calculator's institution panel. They are shared with the other
// workspaces through the officials record; while the institution is locked the whole profile is also kept
// under "zarn_instData".

import {
  DEFAULT_INSTITUTION_FIELDS,
  PROFILE_TO_OFFICIALS,
  getZarnOfficials,
  saveZarnOfficials,
  type InstitutionFields,
  type ZarnOfficials,
} from '../../shell/settings/officials';
import { saveCloudSettings } from '../../shell/settings/cloudSettings';
import { isPlainObject } from './sanitize';
import { INST_DATA_KEY, INST_LOCKED_KEY, OLD_INSTITUTION_KEY, OLD_REGION_KEY, readJson, readKey, removeKey, writeKey } from './storage';

export type InstitutionDetails = InstitutionFields;

export type InstitutionField = keyof InstitutionDetails;

export const DEFAULT_INSTITUTION = DEFAULT_INSTITUTION_FIELDS;

/**
 * Calculator field -> officials field for the fields saved one by one. The chief accountant's title and
 * rank reach the shared record only with the whole profile, when the institution is locked.
 */
export const OFFICIALS_FIELD: Partial<Record<InstitutionField, keyof ZarnOfficials>> = Object.fromEntries(
  PROFILE_TO_OFFICIALS.filter(([field]) => field !== 'accTitle' && field !== 'accRank'),
);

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

/** Saves one edited field into the shared record, and the whole profile while the institution is locked. */
export function saveInstitutionField(field: InstitutionField, details: InstitutionDetails, locked: boolean): void {
  const shared = OFFICIALS_FIELD[field];
  if (shared) saveZarnOfficials({ [shared]: details[field] });
  if (locked) {
    try {
      writeKey(INST_DATA_KEY, JSON.stringify(details));
    } catch (error) {
      console.error('Failed to save institution details', error);
    }
    void saveCloudSettings(INST_DATA_KEY, details);
  }
}

export function setInstitutionLock(locked: boolean, details: InstitutionDetails): void {
  if (locked) {
    void saveCloudSettings(INST_LOCKED_KEY, 'true');
    void saveCloudSettings(INST_DATA_KEY, details);
    const all: Partial<ZarnOfficials> = {};
    for (const [from, to] of Object.entries(OFFICIALS_FIELD) as [InstitutionField, keyof ZarnOfficials][]) all[to] = details[from];
    all.accTitle = details.accTitle;
    all.accRank = details.accRank;
    saveZarnOfficials(all);
  } else {
    void saveCloudSettings(INST_LOCKED_KEY, 'false');
    removeKey(INST_DATA_KEY);
    void saveCloudSettings(INST_DATA_KEY, '');
    // The shared save above marks the details as confirmed; unlocking must leave them unlocked.
    try {
      writeKey(INST_LOCKED_KEY, 'false');
    } catch (error) {
      console.error('Failed to save the institution lock', error);
    }
    removeKey(INST_DATA_KEY);
  }
}
