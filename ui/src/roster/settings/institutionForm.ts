// The roster's institution and signatures form: its initial values from the one institution profile every
// workspace shares, and the save that writes the profile, the timesheet signers and the weekly norm.

import { getInstitutionProfile, saveInstitutionProfile, type InstitutionFields } from '../../shell/settings/officials';
import { copySettingToAccount, saveCloudSettings } from '../../shell/settings/cloudSettings';
import { readJson, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';
import { DEFAULT_WEEKLY_HOURS_KEY, getDefaultWeeklyHours } from '../../data/roster/settings';
import { SIGNERS_EVENT, SIGNERS_KEY } from '../timesheet/formSettings';

export const INSTDATA_EVENT = 'zarn-instdata-updated';
export const WEEKLY_NORMS = [40, 36, 35, 24] as const;
export type WeeklyNorm = (typeof WEEKLY_NORMS)[number];

/** The shared profile's fields and the timesheet's executor. */
export interface InstitutionForm extends InstitutionFields {
  executorTitle: string;
  executorName: string;
}

export interface TimesheetSigners {
  creatorTitle: string;
  creatorName: string;
  executorTitle: string;
  executorName: string;
  accTitle: string;
  accName: string;
}

export const FORM_DEFAULTS: Readonly<InstitutionForm> = Object.freeze({
  institution: '',
  region: '',
  bossTitle: 'Начальник',
  bossRank: 'полковник внутренней службы',
  bossName: '',
  okbiTitle: 'Начальник ОКБИ и ХО',
  okbiRank: 'майор внутренней службы',
  okbiName: '',
  executorTitle: 'Зам начальник ОКБИ и ХО',
  executorName: '',
  accTitle: 'Главный бухгалтер',
  accRank: '',
  accName: '',
});

/** Where a field missing from the profile is looked up in the stored timesheet signers. */
const FROM_SIGNERS: Partial<Record<keyof InstitutionForm, keyof TimesheetSigners>> = {
  okbiTitle: 'creatorTitle',
  okbiName: 'creatorName',
  executorTitle: 'executorTitle',
  executorName: 'executorName',
  accTitle: 'accTitle',
  accName: 'accName',
};

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const present = (v: unknown): v is string | number => (typeof v === 'string' && v !== '') || typeof v === 'number';

function storedSigners(): Record<string, unknown> {
  const read = readJson(SIGNERS_KEY);
  return read.kind === 'ok' && isObject(read.value) ? read.value : {};
}

/** The form's values: the stored profile, then the stored timesheet signers, then the defaults. */
export function initialForm(profile: Record<string, unknown> | null = getInstitutionProfile()): InstitutionForm {
  const signers = storedSigners();
  const form = { ...FORM_DEFAULTS };
  for (const field of Object.keys(FORM_DEFAULTS) as Array<keyof InstitutionForm>) {
    const own = profile?.[field];
    const signerField = FROM_SIGNERS[field];
    const fromSigners = signerField ? signers[signerField] : undefined;
    if (present(own)) form[field] = String(own);
    else if (present(fromSigners)) form[field] = String(fromSigners);
  }
  return form;
}

export function initialWeeklyNorm(): WeeklyNorm {
  const hours = getDefaultWeeklyHours();
  return (WEEKLY_NORMS as readonly number[]).includes(hours) ? (hours as WeeklyNorm) : 40;
}

export function signersOf(form: InstitutionForm): TimesheetSigners {
  return {
    creatorTitle: form.okbiTitle || 'Начальник ОКБИ и ХО',
    creatorName: form.okbiName || '',
    executorTitle: form.executorTitle || 'Зам начальник ОКБИ и ХО',
    executorName: form.executorName || '',
    accTitle: form.accTitle || 'Главный бухгалтер',
    accName: form.accName || '',
  };
}

/**
 * Saves the form: the profile (fields of other workspaces kept), the weekly norm and the "confirmed" mark; the
 * timesheet signers; the officials record all workspaces print; the account's copy where there is one. Then
 * every open page is told. Throws when Web Storage refuses the write.
 */
export async function saveInstitutionForm(form: InstitutionForm, weeklyHours: WeeklyNorm): Promise<void> {
  writeKey(DEFAULT_WEEKLY_HOURS_KEY, String(weeklyHours));
  const signers = signersOf(form);
  writeKey(SIGNERS_KEY, JSON.stringify(signers));
  // The profile as typed (the executor included), the officials record and the "confirmed" mark, in one save;
  // last, so that the pages it notifies read the norm and the signers already saved.
  saveInstitutionProfile(form, { confirm: true });

  await copySettingToAccount(STORAGE_KEYS.instData, getInstitutionProfile() ?? form);
  await saveCloudSettings(SIGNERS_KEY, signers);
  await copySettingToAccount(STORAGE_KEYS.instLocked, 'true');

  window.dispatchEvent(new CustomEvent(INSTDATA_EVENT, { detail: form }));
  window.dispatchEvent(new CustomEvent(SIGNERS_EVENT, { detail: signers }));
  window.dispatchEvent(new Event('storage'));
}
