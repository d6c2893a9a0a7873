// What the timesheet form prints besides the rows: the institution profile ("zarn_instData") and the signers
// ("zarn_timesheet_signers", written by the roster settings), each with the form's defaults for missing fields.
import { getInstitutionProfile, isInstitutionLocked } from '../../shell/settings/officials';
import { readKey, STORAGE_KEYS } from '../../shell/storage/webStorage';
import type { FormProfile, FormSigners } from './timesheetForm';

export const SIGNERS_KEY = STORAGE_KEYS.timesheetSigners;
export const SIGNERS_EVENT = 'zarn-timesheet-signers-updated';
const PLACEHOLDER = 'И.О. Фамилия';

const text = (v: unknown, fallback: string) => (typeof v === 'string' && v.trim() ? v.trim() : fallback);

export function readFormProfile(): { profile: FormProfile; saved: boolean; okbiTitle: string; okbiName: string; accTitle: string; accName: string } {
  const p = (getInstitutionProfile() ?? {}) as Record<string, unknown>;
  return {
    profile: {
      institution: text(p.institution, 'ФКУ СИЗО-X'),
      region: text(p.region, 'УЗАРН России по [области]'),
      bossTitle: text(p.bossTitle, 'Начальник'),
      bossName: text(p.bossName, PLACEHOLDER),
      okpo: text(p.okpo, '08558500'),
    },
    saved: isInstitutionLocked(),
    okbiTitle: text(p.okbiTitle, 'Начальник ОКБИ и ХО'),
    okbiName: text(p.okbiName, PLACEHOLDER),
    accTitle: text(p.accTitle, 'Главный бухгалтер'),
    accName: text(p.accName, PLACEHOLDER),
  };
}

/** The stored signers over the defaults taken from the profile. */
export function readSigners(stored?: unknown): FormSigners {
  const p = readFormProfile();
  let s: Record<string, unknown> = {};
  try {
    const raw = stored ?? JSON.parse(readKey(SIGNERS_KEY) ?? 'null');
    if (raw && typeof raw === 'object' && !Array.isArray(raw)) s = raw as Record<string, unknown>;
  } catch (err) {
    console.warn('Подписанты табеля не прочитаны:', err);
  }
  return {
    creatorTitle: text(s.creatorTitle, p.okbiTitle),
    creatorName: text(s.creatorName, p.okbiName),
    executorTitle: text(s.executorTitle, 'Зам начальник ОКБИ и ХО'),
    executorName: text(s.executorName, PLACEHOLDER),
    accTitle: text(s.accTitle, p.accTitle),
    accName: text(s.accName, p.accName),
  };
}
