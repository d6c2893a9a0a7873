// The calculator's Web Storage keys and guarded access to them: a storage that throws (quota, privacy
// settings) or holds unreadable text never breaks the screen.

import { STORAGE_KEYS, unreadableKeyOf } from '../../shell/storage/webStorage';

export const DRAFT_KEY = STORAGE_KEYS.calcDraft;
export const ARCHIVE_KEY = STORAGE_KEYS.calcArchive;
/** Where an unreadable archive text is kept before the first save would overwrite it. */
export const ARCHIVE_UNREADABLE_KEY = unreadableKeyOf(ARCHIVE_KEY);
export const INST_DATA_KEY = STORAGE_KEYS.instData;
export const INST_LOCKED_KEY = STORAGE_KEYS.instLocked;
export const OLD_INSTITUTION_KEY = STORAGE_KEYS.institution;
export const OLD_REGION_KEY = STORAGE_KEYS.region;

export { readKey, writeKey, removeKey, readJson, type JsonRead } from '../../shell/storage/webStorage';
