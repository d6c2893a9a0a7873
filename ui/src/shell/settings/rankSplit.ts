// Splits older combined "rank name" texts (as stored under "zarn_approved_by" and the like) into rank and name.

export const RANK_PREFIXES: readonly string[] = [
  'генерал-лейтенант внутренней службы',
  'генерал-майор внутренней службы',
  'полковник внутренней службы',
  'подполковник внутренней службы',
  'майор внутренней службы',
  'капитан внутренней службы',
  'старший лейтенант внутренней службы',
  'лейтенант внутренней службы',
  'младший лейтенант внутренней службы',
  'старший прапорщик внутренней службы',
  'прапорщик внутренней службы',
  'генерал-лейтенант',
  'генерал-майор',
  'полковник',
  'подполковник',
  'майор',
  'капитан',
  'старший лейтенант',
  'лейтенант',
  'старший прапорщик',
  'прапорщик',
  'заведующий столовой',
  'начальник столовой',
];

export interface RankAndName { rank: string; name: string }

/**
 * A prefix counts only as a whole word: "Майоров И.И." is a surname, not the rank "майор" followed by "ов И.И.".
 */
export function splitRankAndName(text: string | null | undefined, defaultRank: string): RankAndName {
  const trimmed = (text ?? '').trim();
  if (!trimmed) return { rank: defaultRank, name: '' };
  const lower = trimmed.toLowerCase();
  for (const prefix of RANK_PREFIXES) {
    if (!lower.startsWith(prefix)) continue;
    const rest = trimmed.slice(prefix.length);
    if (rest !== '' && !/^\s/.test(rest)) continue;
    return { rank: prefix, name: rest.trim() };
  }
  return { rank: defaultRank, name: trimmed };
}

/** Rank and name joined by one space, leaving out the empty ones. */
export function joinRankAndName(rank: string | undefined, name: string | undefined): string {
  return [rank ?? '', name ?? ''].map((s) => s.trim()).filter(Boolean).join(' ');
}
