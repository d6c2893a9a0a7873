// Matching a name written in a schedule file ("Иванов И.И.", "ИВАНОВ ИВАН ИВАНОВИЧ", "Иванов") to the people of
// the register (names are kept surname first).
import type { Worker } from '../../../data/records';

/** Trimmed, upper-cased, runs of blanks collapsed, "Ё" read as "Е". */
export const normalName = (text: unknown): string => String(text ?? '').trim().toUpperCase().replace(/Ё/g, 'Е').replace(/\s+/g, ' ');

/**
 * A later word of the file's name against the register's: one letter is an initial and must be the register
 * word's first letter; a longer word must be the register word itself or its beginning (a shortened name). Two
 * different full first names ("Петр", "Павел") never match because they share a first letter.
 */
function wordFits(fileWord: string, registerWord: string | undefined): boolean {
  if (!registerWord) return false;
  if (fileWord.length === 1) return registerWord.startsWith(fileWord);
  return registerWord === fileWord || registerWord.startsWith(fileWord);
}

/** Whether the file's name S names the register's name W. */
export function namesMatch(fileName: string, registerName: string): boolean {
  const s = normalName(fileName);
  return wordsMatch(s, fileWords(s), normalName(registerName));
}

const fileWords = (s: string) => s.split(/[\s.]+/).filter(Boolean);

function wordsMatch(s: string, sWords: readonly string[], w: string, wWords: readonly string[] = w.split(' ')): boolean {
  if (!s || !w) return false;
  if (s === w) return true;
  if (sWords.length < 2 || sWords[0] !== wWords[0]) return false;
  if (!wordFits(sWords[1]!, wWords[1])) return false;
  if (sWords.length >= 3 && !wordFits(sWords[2]!, wWords[2])) return false;
  return true;
}

type Entry<W extends Worker> = { worker: W; name: string; words: string[]; order: number };

/**
 * The register's names split into words once and grouped by their whole name and by their surname, so that
 * each file row looks only at the records that can match it instead of the whole register.
 */
export interface NameIndex<W extends Worker> {
  byName: Map<string, Entry<W>[]>;
  bySurname: Map<string, Entry<W>[]>;
}

const push = <K, V>(map: Map<K, V[]>, key: K, value: V) => {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
};

export function nameIndex<W extends Worker>(workers: readonly W[]): NameIndex<W> {
  const index: NameIndex<W> = { byName: new Map(), bySurname: new Map() };
  workers.forEach((worker, order) => {
    const name = normalName(worker.name);
    const entry = { worker, name, words: name.split(' '), order };
    if (name) push(index.byName, name, entry);
    push(index.bySurname, entry.words[0]!, entry);
  });
  return index;
}

/** How a file's name found its records: by the whole name (or surname and fitting initials), or by the surname alone. */
export type MatchedBy = 'name' | 'surname';

/**
 * The register records a file's name stands for, in register order: those whose name matches; when none does,
 * those whose surname is the file name's first word (a file giving the surname alone, or initials that
 * contradict the record). The surname is compared as a whole word, so "Ким" never finds "Екимов" or "Ким-Ли".
 * Dismissed and transferred records take part.
 */
export function findWorkers<W extends Worker>(fileName: string, register: readonly W[] | NameIndex<W>): { workers: W[]; by: MatchedBy } {
  const index = Array.isArray(register) ? nameIndex(register as readonly W[]) : (register as NameIndex<W>);
  const s = normalName(fileName);
  const sWords = fileWords(s);
  const surname = sWords[0];
  const sameSurname = (surname && index.bySurname.get(surname)) || [];
  // A record matches by its whole name, or by its surname and fitting further words; the whole name may differ
  // from the surname bucket's key when the file's words are split at dots ("ИВАНОВ.И").
  const exact = new Set(sameSurname.filter((e) => wordsMatch(s, sWords, e.name, e.words)));
  for (const e of index.byName.get(s) ?? []) exact.add(e);
  if (exact.size > 0) return { workers: [...exact].sort((a, b) => a.order - b.order).map((e) => e.worker), by: 'name' };
  return { workers: sameSurname.map((e) => e.worker), by: 'surname' };
}

export const matchWorkers = <W extends Worker>(fileName: string, register: readonly W[] | NameIndex<W>): W[] =>
  findWorkers(fileName, register).workers;

/** Whether the file's name has more than a surname (so a surname-only match means its other words contradict). */
export const hasMoreThanSurname = (fileName: string): boolean => fileWords(normalName(fileName)).length > 1;
