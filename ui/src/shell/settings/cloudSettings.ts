// Settings copied to the web site's account (the institution keys of the calculator and the roster).
//
//   await saveCloudSettings(STORAGE_KEYS.timesheetSigners, signers);   // always writes locally first
//   await copySettingToAccount(STORAGE_KEYS.instData, profile);        // the account's copy alone
//   await loadCloudSettings();                                         // pulls the account's copy into local storage
//
// All only log their failures. In the desktop host the backend is absent, so only the local write happens. The
// institution profile is written locally by officials.ts alone: its owners save it there and copy it here.
import { BackendUnavailableError, fetchUserSettings, postUserSetting } from '../backend/api';
import { getCurrentUser } from '../account/currentUser';
import { writeKey, STORAGE_KEYS, type StorageKey } from '../storage/webStorage';
import { replaceInstitutionProfileText } from './officials';

const textOf = (value: unknown) => (typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value));

function storeLocally(key: StorageKey, value: unknown) {
  if (key === STORAGE_KEYS.instData) replaceInstitutionProfileText(textOf(value));
  else writeKey(key, textOf(value));
}

function logFailure(err: unknown): void {
  // Without a backend the local write is the whole save; nothing to report.
  if (err instanceof BackendUnavailableError) return;
  console.error('Failed to save cloud settings:', err);
}

export async function saveCloudSettings(key: StorageKey, value: unknown): Promise<void> {
  try {
    storeLocally(key, value);
    if (getCurrentUser()) await postUserSetting(key, value);
  } catch (err) {
    logFailure(err);
  }
}

/** Copies a value already stored locally to the account (when one is signed in); nothing is written here. */
export async function copySettingToAccount(key: StorageKey, value: unknown): Promise<void> {
  try {
    if (getCurrentUser()) await postUserSetting(key, value);
  } catch (err) {
    logFailure(err);
  }
}

export async function loadCloudSettings(): Promise<void> {
  try {
    if (!getCurrentUser()) return;
    const answer = await fetchUserSettings();
    const settings = answer?.settings;
    if (settings && typeof settings === 'object') {
      // The account holds the keys this program saved there.
      for (const [key, value] of Object.entries(settings)) storeLocally(key as StorageKey, value);
    }
  } catch (err) {
    console.error('Failed to load cloud settings:', err);
  }
}
