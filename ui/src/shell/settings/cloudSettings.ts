// Settings copied to the web site's account (the institution keys of the calculator and the roster).
//
//   await saveCloudSettings('zarn_instData', profile);   // always writes locally first
//   await loadCloudSettings();                           // pulls the account's copy into local storage
//
// Both only log their failures. In the desktop host the backend is absent, so only the local write happens.
import { BackendUnavailableError, fetchUserSettings, postUserSetting } from '../backend/api';
import { getCurrentUser } from '../account/currentUser';

function storeLocally(key: string, value: unknown) {
  localStorage.setItem(key, typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value));
}

export async function saveCloudSettings(key: string, value: unknown): Promise<void> {
  try {
    storeLocally(key, value);
    if (getCurrentUser()) await postUserSetting(key, value);
  } catch (err) {
    // Without a backend the local write is the whole save; nothing to report.
    if (err instanceof BackendUnavailableError) return;
    console.error('Failed to save cloud settings:', err);
  }
}

export async function loadCloudSettings(): Promise<void> {
  try {
    if (!getCurrentUser()) return;
    const answer = await fetchUserSettings();
    const settings = answer?.settings;
    if (settings && typeof settings === 'object') {
      for (const [key, value] of Object.entries(settings)) storeLocally(key, value);
    }
  } catch (err) {
    console.error('Failed to load cloud settings:', err);
  }
}
