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

/** The register's names split into words once, for matching many file rows against it. */
export interface NameIndex<W extends Worker> {
  entries: { worker: W; name: string; words: string[] }[];
}

export function nameIndex<W extends Worker>(workers: readonly W[]): NameIndex<W> {
  return { entries: workers.map((worker) => {
    const name = normalName(worker.name);
    return { worker, name, words: name.split(' ') };
  }) };
}

/** How a file's name found its records: by the whole name (or surname and fitting initials), or by the surname alone. */
export type MatchedBy = 'name' | 'surname';

/**
 * The register records a file's name stands for: those whose name matches; when none does, those whose
 * surname is the file name's first word (a file giving the surname alone, or initials that contradict the
 * record). The surname is compared as a whole word, so "Ким" never finds "Екимов" or "Ким-Ли". Dismissed and
 * transferred records take part.
 */
export function findWorkers<W extends Worker>(fileName: string, register: readonly W[] | NameIndex<W>): { workers: W[]; by: MatchedBy } {
  const { entries } = Array.isArray(register) ? nameIndex(register as readonly W[]) : (register as NameIndex<W>);
  const s = normalName(fileName);
  const sWords = fileWords(s);
  const exact = entries.filter((e) => wordsMatch(s, sWords, e.name, e.words)).map((e) => e.worker);
  if (exact.length > 0) return { workers: exact, by: 'name' };
  const surname = sWords[0];
  if (!surname) return { workers: [], by: 'surname' };
  return { workers: entries.filter((e) => e.words[0] === surname).map((e) => e.worker), by: 'surname' };
}

export const matchWorkers = <W extends Worker>(fileName: string, register: readonly W[] | NameIndex<W>): W[] =>
  findWorkers(fileName, register).workers;

/** Whether the file's name has more than a surname (so a surname-only match means its other words contradict). */
export const hasMoreThanSurname = (fileName: string): boolean => fileWords(normalName(fileName)).length > 1;
