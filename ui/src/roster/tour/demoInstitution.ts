// The demo institution the tour shows on its last step. It is written only where the user has no institution of
// their own, it never marks the details as confirmed, and leaving the tour takes it away again: what was stored
// before comes back, unless the user has since saved details of their own.

import {
  getInstitutionProfile,
  replaceInstitutionProfileText,
  storedInstitutionProfileText,
} from '../../shell/settings/officials';
import { readKey, removeKey, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';

/** What the tour replaced: the profile's earlier text (null when there was none) and the demo it wrote. */
export const TOUR_DEMO_PROFILE_KEY = STORAGE_KEYS.tourDemoProfile;
export const INSTDATA_EVENT = 'zarn-instdata-updated';

export const DEMO_PROFILE = Object.freeze({
  institution: 'ФКУ ИК-2',
  region: 'ГУЗАРН России по Кемеровской области',
  bossTitle: 'Начальник',
  bossRank: 'подполковник внутренней службы',
  bossName: 'Демидов А.В.',
  okbiTitle: 'Начальник ОКБИ и ХО',
  okbiRank: 'майор внутренней службы',
  okbiName: 'Образцов К.С.',
  accTitle: 'Главный бухгалтер',
  accRank: '',
  accName: 'Примерова Н.Г.',
});

export function hasRealInstitution(): boolean {
  const name = getInstitutionProfile()?.institution;
  return typeof name === 'string' && name.trim() !== '' && name.trim() !== 'ФКУ СИЗО-X';
}

function announce(): void {
  window.dispatchEvent(new CustomEvent(INSTDATA_EVENT, { detail: getInstitutionProfile() ?? {} }));
}

/** Shows the demo institution when the user has none; returns whether it was written. */
export function showDemoInstitution(): boolean {
  try {
    if (hasRealInstitution() || readKey(TOUR_DEMO_PROFILE_KEY) !== null) return false;
    const before = storedInstitutionProfileText();
    const demo = { ...(getInstitutionProfile() ?? {}), ...DEMO_PROFILE };
    const demoText = JSON.stringify(demo);
    writeKey(TOUR_DEMO_PROFILE_KEY, JSON.stringify({ before, demo: demoText }));
    replaceInstitutionProfileText(demoText);
  } catch (err) {
    console.error('Demo institution not shown:', err);
    return false;
  }
  announce();
  return true;
}

/** Takes the demo institution away, putting back what was there, unless the user has saved their own since. */
export function removeDemoInstitution(): void {
  const marker = readKey(TOUR_DEMO_PROFILE_KEY);
  if (marker === null) return;
  try {
    const { before, demo } = JSON.parse(marker) as { before: string | null; demo: string };
    if (storedInstitutionProfileText() === demo) replaceInstitutionProfileText(before);
  } catch (err) {
    console.error('Demo institution marker unreadable:', err);
  }
  removeKey(TOUR_DEMO_PROFILE_KEY);
  announce();
}
