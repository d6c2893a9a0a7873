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
  const w = normalName(registerName);
  if (!s || !w) return false;
  if (s === w) return true;
  const sWords = s.split(/[\s.]+/).filter(Boolean);
  const wWords = w.split(' ');
  if (sWords.length < 2 || sWords[0] !== wWords[0]) return false;
  if (!wordFits(sWords[1]!, wWords[1])) return false;
  if (sWords.length >= 3 && !wordFits(sWords[2]!, wWords[2])) return false;
  return true;
}

/**
 * The register records a file's name stands for: those whose name matches; when none does, those whose
 * surname is the file name's first word (a file giving the surname alone). The surname is compared as a
 * whole word, so "Ким" never finds "Екимов" or "Ким-Ли". Dismissed and transferred records take part.
 */
export function matchWorkers(fileName: string, workers: readonly Worker[]): Worker[] {
  const exact = workers.filter((w) => namesMatch(fileName, w.name));
  if (exact.length > 0) return exact;
  const surname = normalName(fileName).split(/[\s.]+/).filter(Boolean)[0];
  if (!surname) return [];
  return workers.filter((w) => normalName(w.name).split(' ')[0] === surname);
}
