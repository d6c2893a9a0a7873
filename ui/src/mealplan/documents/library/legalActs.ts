// The three acts of the reference library, in the order of their cards.
import { ACT_MINYUST_189 } from './actMinyust189';
import { ACT_PP_205 } from './actPp205';
import { ACT_ZARN_327 } from './actZarn327';
import type { LegalAct } from './legalActTypes';

export const LEGAL_ACTS: readonly LegalAct[] = [ACT_PP_205, ACT_MINYUST_189, ACT_ZARN_327];

export const DEFAULT_ACT_ID = 'zarn-327';

/** The act of the query parameter; an unknown or missing id gives the service's own order. */
export function actById(id: string | null | undefined): LegalAct {
  return LEGAL_ACTS.find((a) => a.id === id) ?? LEGAL_ACTS.find((a) => a.id === DEFAULT_ACT_ID)!;
}
