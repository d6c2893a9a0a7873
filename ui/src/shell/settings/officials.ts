// The institution and its officials, printed on every document of every workspace.
//
//   const officials = getZarnOfficials();            // always a full record
//   saveZarnOfficials({ bossName: 'И.И. Иванов' });  // merges, writes every key, notifies all pages
//   const stop = subscribeToZarnOfficials((o) => ...);
//   const officials = useZarnOfficials();            // in components; re-renders on every change
//
// The record lives under "zarn_officials" and is mirrored into the institution profile "zarn_instData" and the
// older single-value keys that earlier versions of the workspaces read; reading merges all of them back. This
// module is the only writer of all these keys: the roster's form saves through saveInstitutionProfile, the
// tour's demo institution through replaceInstitutionProfileText.
import { useEffect, useState } from 'react';
import { readKey, readKeyOrThrow, removeKey, setAsideUnreadable, STORAGE_KEYS, writeKey, type StorageKey } from '../storage/webStorage';
import { joinRankAndName, splitRankAndName } from './rankSplit';

export interface ZarnOfficials {
  institution: string;
  region: string;
  bossTitle: string;
  bossRank: string;
  bossName: string;
  deputySupplyTitle: string;
  deputySupplyRank: string;
  deputySupplyName: string;
  okbTitle: string;
  okbRank: string;
  okbName: string;
  canteenTitle: string;
  canteenRank: string;
  canteenName: string;
  accTitle: string;
  accRank: string;
  accName: string;
  medTitle: string;
  medRank: string;
  medName: string;
}

/** The institution and its officials as the institution profile names them (the calculator edits these). */
export interface InstitutionFields {
  institution: string;
  region: string;
  bossTitle: string;
  bossRank: string;
  bossName: string;
  okbiTitle: string;
  okbiRank: string;
  okbiName: string;
  accTitle: string;
  accRank: string;
  accName: string;
}

/** The institution profile kept by the calculator and the roster; workspaces may keep further fields in it. */
export interface InstitutionProfile extends InstitutionFields {
  [extra: string]: unknown;
}

/** A new profile: the usual titles and ranks, no names; these also fill empty titles and ranks on saving. */
export const DEFAULT_INSTITUTION_FIELDS: Readonly<InstitutionFields> = Object.freeze({
  institution: '',
  region: '',
  bossTitle: 'Начальник',
  bossRank: 'полковник внутренней службы',
  bossName: '',
  okbiTitle: 'Начальник ОКБИ и ХО',
  okbiRank: 'майор внутренней службы',
  okbiName: '',
  accTitle: 'Главный бухгалтер',
  accRank: '',
  accName: '',
});

export const DEFAULT_ZARN_OFFICIALS: Readonly<ZarnOfficials> = Object.freeze({
  institution: 'ФКУ ИК УЗАРН России',
  region: 'ГУЗАРН России',
  bossTitle: 'Начальник',
  bossRank: 'полковник внутренней службы',
  bossName: '',
  deputySupplyTitle: 'Заместитель начальника по тылу',
  deputySupplyRank: 'подполковник внутренней службы',
  deputySupplyName: '',
  okbTitle: 'Начальник ОКБИ и ХО',
  okbRank: 'майор внутренней службы',
  okbName: '',
  canteenTitle: 'Заведующий столовой',
  canteenRank: 'старший прапорщик внутренней службы',
  canteenName: '',
  accTitle: 'Главный бухгалтер',
  accRank: '',
  accName: '',
  medTitle: 'Начальник филиала «Медицинская часть» ФКУЗ МСЧ',
  medRank: 'майор внутренней службы',
  medName: '',
});

export const OFFICIALS_KEYS = {
  officials: STORAGE_KEYS.officials,
  instData: STORAGE_KEYS.instData,
  instLocked: STORAGE_KEYS.instLocked,
  institutionName: STORAGE_KEYS.institutionName,
  institution: STORAGE_KEYS.institution,
  region: STORAGE_KEYS.region,
  approvedBy: STORAGE_KEYS.approvedBy,
  chiefSupply: STORAGE_KEYS.chiefSupply,
  chiefOkb: STORAGE_KEYS.chiefOkb,
  chiefCanteen: STORAGE_KEYS.chiefCanteen,
  chiefMedical: STORAGE_KEYS.chiefMedical,
} as const;

export const OFFICIALS_CHANGED_EVENT = 'zarn_officials_changed';

/** Profile field -> officials field (the department head is "okbi" in the profile and "okb" in the record). */
export const PROFILE_TO_OFFICIALS: ReadonlyArray<readonly [keyof InstitutionFields, keyof ZarnOfficials]> = [
  ['institution', 'institution'], ['region', 'region'],
  ['bossTitle', 'bossTitle'], ['bossRank', 'bossRank'], ['bossName', 'bossName'],
  ['accTitle', 'accTitle'], ['accRank', 'accRank'], ['accName', 'accName'],
  ['okbiTitle', 'okbTitle'], ['okbiRank', 'okbRank'], ['okbiName', 'okbName'],
];

const isEmpty = (v: unknown) => v === undefined || v === null || v === '';
const isObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * One JSON-object key as read: its object, or null when absent; `unreadable` holds the stored text when it
 * is not a JSON object. Each key is read on its own, so one damaged value never costs the others.
 */
interface ObjectRead {
  value: Record<string, unknown> | null;
  unreadable: string | null;
}

// Reads here throw when the storage itself fails: a save must never take a refused read for an empty record.
const stored = (key: StorageKey) => readKeyOrThrow(key);

function readObjectKey(key: StorageKey): ObjectRead {
  const text = stored(key);
  if (text === null) return { value: null, unreadable: null };
  try {
    const parsed: unknown = JSON.parse(text);
    if (isObject(parsed)) return { value: parsed, unreadable: null };
  } catch {
    // falls through: kept aside as unreadable
  }
  console.error(`Failed to read ZARN officials: ${key} does not hold a JSON object`);
  return { value: null, unreadable: text };
}

interface OfficialsRead {
  record: ZarnOfficials;
  /** Stored texts of the two JSON keys that could not be read, to be set aside before a save. */
  unreadable: Partial<Record<'officials' | 'instData', string>>;
  profile: Record<string, unknown> | null;
}

/** Reading as getZarnOfficials does; throws only when Web Storage itself fails. */
function readOfficials(): OfficialsRead {
  const officialsRead = readObjectKey(OFFICIALS_KEYS.officials);
  const profileRead = readObjectKey(OFFICIALS_KEYS.instData);
  const found: Record<string, unknown> = { ...(officialsRead.value ?? {}) };

  const profile = profileRead.value;
  if (profile) {
    for (const [from, to] of PROFILE_TO_OFFICIALS) {
      if (isEmpty(found[to]) && !isEmpty(profile[from])) found[to] = profile[from];
    }
  }

  if (isEmpty(found.institution)) {
    const name = stored(OFFICIALS_KEYS.institutionName) || stored(OFFICIALS_KEYS.institution);
    if (name) found.institution = name;
  }

  const legacy: Array<[string | null, keyof ZarnOfficials, keyof ZarnOfficials]> = [
    [stored(OFFICIALS_KEYS.approvedBy), 'bossRank', 'bossName'],
    [stored(OFFICIALS_KEYS.chiefSupply), 'deputySupplyRank', 'deputySupplyName'],
    [stored(OFFICIALS_KEYS.chiefOkb), 'okbRank', 'okbName'],
    [stored(OFFICIALS_KEYS.chiefCanteen) || stored(OFFICIALS_KEYS.chiefMedical), 'canteenRank', 'canteenName'],
  ];
  for (const [text, rankField, nameField] of legacy) {
    if (!text || !isEmpty(found[nameField])) continue;
    const defaultRank = (found[rankField] as string) || DEFAULT_ZARN_OFFICIALS[rankField];
    const { rank, name } = splitRankAndName(text, defaultRank);
    found[rankField] = rank;
    found[nameField] = name;
  }

  const record: ZarnOfficials = { ...DEFAULT_ZARN_OFFICIALS };
  for (const key of Object.keys(DEFAULT_ZARN_OFFICIALS) as Array<keyof ZarnOfficials>) {
    const v = found[key];
    if (v !== undefined && v !== null && typeof v !== 'object') record[key] = String(v);
  }
  const unreadable: OfficialsRead['unreadable'] = {};
  if (officialsRead.unreadable !== null) unreadable.officials = officialsRead.unreadable;
  if (profileRead.unreadable !== null) unreadable.instData = profileRead.unreadable;
  return { record, unreadable, profile };
}

/**
 * The current record, merged from all keys. An unreadable "zarn_officials" or "zarn_instData" is skipped
 * alone: the other keys still give the institution and the signers.
 */
export function getZarnOfficials(): ZarnOfficials {
  try {
    return readOfficials().record;
  } catch (err) {
    console.error('Failed to read ZARN officials:', err);
    return { ...DEFAULT_ZARN_OFFICIALS };
  }
}

/** The stored institution profile (for workspaces that keep their own fields in it), or null. */
export function getInstitutionProfile(): InstitutionProfile | null {
  try {
    return readObjectKey(OFFICIALS_KEYS.instData).value as InstitutionProfile | null;
  } catch {
    return null;
  }
}

export function isInstitutionLocked(): boolean {
  try {
    return stored(OFFICIALS_KEYS.instLocked) === 'true';
  } catch {
    return false;
  }
}

export interface SaveOfficialsOptions {
  /**
   * Marks the details as confirmed ("zarn_inst_locked" "true") even when the user had marked them
   * unconfirmed. Without it a save confirms them unless they were explicitly unconfirmed: editing one
   * field after unlocking must not lock them again behind the user's back.
   */
  confirm?: boolean;
}

/** The eleven profile fields of a record, with the usual titles and ranks for empty ones. */
function profileFields(record: ZarnOfficials): InstitutionFields {
  return {
    institution: record.institution,
    region: record.region || '',
    bossTitle: record.bossTitle || DEFAULT_INSTITUTION_FIELDS.bossTitle,
    bossRank: record.bossRank || DEFAULT_INSTITUTION_FIELDS.bossRank,
    bossName: record.bossName || '',
    okbiTitle: record.okbTitle || DEFAULT_INSTITUTION_FIELDS.okbiTitle,
    okbiRank: record.okbRank || DEFAULT_INSTITUTION_FIELDS.okbiRank,
    okbiName: record.okbName || '',
    accTitle: record.accTitle || DEFAULT_INSTITUTION_FIELDS.accTitle,
    accRank: record.accRank || '',
    accName: record.accName || '',
  };
}

export function saveZarnOfficials(partial: Partial<ZarnOfficials>, options: SaveOfficialsOptions = {}): ZarnOfficials {
  try {
    return writeOfficials(partial, {}, options);
  } catch (err) {
    console.error('Failed to save ZARN officials:', err);
    return { ...DEFAULT_ZARN_OFFICIALS, ...stripUndefined(partial) };
  }
}

/**
 * Saves a profile as a workspace's form holds it (profile field names, its own extra fields such as the roster's
 * executor): the officials fields go into the shared record, and the profile keeps exactly the values given,
 * empty titles included, over the fields already stored. Throws when Web Storage refuses the write.
 */
export function saveInstitutionProfile<P extends Partial<InstitutionFields>>(
  profile: P,
  options: SaveOfficialsOptions = {},
): ZarnOfficials {
  const partial: Partial<ZarnOfficials> = {};
  for (const [from, to] of PROFILE_TO_OFFICIALS) {
    const v: unknown = profile[from];
    if (v !== undefined) partial[to] = String(v);
  }
  return writeOfficials(partial, { ...profile }, options);
}

/** The record merged with `partial`, written into every key; `profileOverride` is laid over the profile last. */
function writeOfficials(
  partial: Partial<ZarnOfficials>,
  profileOverride: Record<string, unknown>,
  options: SaveOfficialsOptions,
): ZarnOfficials {
  const read = readOfficials();
  const record: ZarnOfficials = { ...read.record, ...stripUndefined(partial) };
  // Nothing is written over a value that could not be read before it is kept aside.
  if (read.unreadable.officials !== undefined) setAsideUnreadable(OFFICIALS_KEYS.officials, read.unreadable.officials);
  if (read.unreadable.instData !== undefined) setAsideUnreadable(OFFICIALS_KEYS.instData, read.unreadable.instData);
  writeKey(OFFICIALS_KEYS.officials, JSON.stringify(record));

  // One profile for every workspace: fields another workspace keeps in it (the roster's executor) survive.
  const profile: InstitutionProfile = { ...(read.profile ?? {}), ...profileFields(record), ...profileOverride };
  writeKey(OFFICIALS_KEYS.instData, JSON.stringify(profile));
  if (options.confirm || stored(OFFICIALS_KEYS.instLocked) !== 'false') {
    writeKey(OFFICIALS_KEYS.instLocked, 'true');
  }
  writeKey(OFFICIALS_KEYS.institutionName, record.institution);
  writeKey(OFFICIALS_KEYS.institution, record.institution);
  if (record.region) writeKey(OFFICIALS_KEYS.region, record.region);
  writeKey(OFFICIALS_KEYS.approvedBy, joinRankAndName(record.bossRank, record.bossName));
  writeKey(OFFICIALS_KEYS.chiefSupply, joinRankAndName(record.deputySupplyRank, record.deputySupplyName));
  writeKey(OFFICIALS_KEYS.chiefOkb, joinRankAndName(record.okbRank, record.okbName));
  writeKey(OFFICIALS_KEYS.chiefCanteen, joinRankAndName(record.canteenRank, record.canteenName));
  writeKey(OFFICIALS_KEYS.chiefMedical, record.canteenName);

  window.dispatchEvent(new CustomEvent(OFFICIALS_CHANGED_EVENT, { detail: record }));
  window.dispatchEvent(new Event('storage'));
  return record;
}

/** The profile's stored text as it stands (null when there is none), for a caller that may put it back later. */
export function storedInstitutionProfileText(): string | null {
  return readKey(OFFICIALS_KEYS.instData);
}

/**
 * Puts a profile text in place as it stands (null removes the profile), leaving the officials record and the
 * confirmed mark alone: the tour shows its demo institution this way and puts back what it replaced, and the
 * account's copy comes back this way. Throws when Web Storage refuses the write.
 */
export function replaceInstitutionProfileText(text: string | null): void {
  if (text === null) removeKey(OFFICIALS_KEYS.instData);
  else writeKey(OFFICIALS_KEYS.instData, text);
}

/**
 * Sets the "details confirmed" mark alone; every field, also those other workspaces keep in the profile,
 * stays where it is.
 */
export function setInstitutionConfirmed(confirmed: boolean): void {
  try {
    writeKey(OFFICIALS_KEYS.instLocked, confirmed ? 'true' : 'false');
  } catch (err) {
    console.error('Failed to save the institution lock:', err);
  }
}

function stripUndefined(partial: Partial<ZarnOfficials>): Partial<ZarnOfficials> {
  const out: Partial<ZarnOfficials> = {};
  for (const [k, v] of Object.entries(partial)) {
    if (v !== undefined) out[k as keyof ZarnOfficials] = v;
  }
  return out;
}

const WATCHED_KEYS = new Set<string>([
  OFFICIALS_KEYS.officials, OFFICIALS_KEYS.instData, OFFICIALS_KEYS.approvedBy, OFFICIALS_KEYS.institutionName,
]);

function isWatchedKey(key: string | null): boolean {
  return key === null || WATCHED_KEYS.has(key) || key.startsWith('zarn_chief_');
}

export function subscribeToZarnOfficials(callback: (officials: ZarnOfficials) => void): () => void {
  const onChanged = (e: Event) => {
    const detail = (e as CustomEvent<ZarnOfficials | undefined>).detail;
    callback(detail ?? getZarnOfficials());
  };
  const onStorage = (e: Event) => {
    const key = e instanceof StorageEvent ? e.key : null;
    if (isWatchedKey(key)) callback(getZarnOfficials());
  };
  window.addEventListener(OFFICIALS_CHANGED_EVENT, onChanged);
  window.addEventListener('storage', onStorage);
  return () => {
    window.removeEventListener(OFFICIALS_CHANGED_EVENT, onChanged);
    window.removeEventListener('storage', onStorage);
  };
}

/** The current officials record; the component re-renders whenever any page saves it. */
export function useZarnOfficials(): ZarnOfficials {
  const [officials, setOfficials] = useState<ZarnOfficials>(getZarnOfficials);
  useEffect(() => {
    setOfficials(getZarnOfficials());
    return subscribeToZarnOfficials(setOfficials);
  }, []);
  return officials;
}
