// The calculator's Web Storage keys and guarded access to them: a storage that throws (quota, privacy
// settings) or holds unreadable text never breaks the screen.

import { unreadableKeyOf } from '../../shell/storage/webStorage';

export const DRAFT_KEY = 'zarn_calc_draft';
export const ARCHIVE_KEY = 'zarn_calc_offline_archive';
/** Where an unreadable archive text is kept before the first save would overwrite it. */
export const ARCHIVE_UNREADABLE_KEY = unreadableKeyOf(ARCHIVE_KEY);
export const INST_DATA_KEY = 'zarn_instData';
export const INST_LOCKED_KEY = 'zarn_inst_locked';
export const OLD_INSTITUTION_KEY = 'zarn_institution';
export const OLD_REGION_KEY = 'zarn_region';

export { readKey, writeKey, removeKey, readJson, type JsonRead } from '../../shell/storage/webStorage';
