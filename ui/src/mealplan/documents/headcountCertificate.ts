// The headcount certificate ("СПРАВКА О ЧИСЛЕННОСТИ ЛИЦ, СОСТОЯЩИХ НА ПИТАНИИ"): one row per norm.
import type { Norm } from '../../engine/mealplan';
import type { ZarnOfficials } from '../../shell/settings/officials';
import type { ExportOutcome } from './exportOutcome';

export const HEADCOUNT_CERTIFICATE_FAILED_MESSAGE =
  'Произошла ошибка при формировании справки о численности. Подробности в консоли разработчика.';

export interface HeadcountCertificateInput {
  /** Norm id -> people on that norm (absent, negative or unreadable counts as 0). */
  headcount: Readonly<Record<string, number>>;
  /** The food norms in table order (the engine's ZARN_NORMS); every one gets a row. */
  norms: readonly Norm[];
  /** "dd.mm.yyyy"; today when absent. */
  date?: string;
}

/** "Справка_о_численности_dd_mm_yyyy.xlsx". */
export function headcountCertificateFileName(date: string): string {
  return `Справка_о_численности_${date.replace(/\./g, '_')}.xlsx`;
}

export async function buildHeadcountCertificate(
  input: HeadcountCertificateInput,
  officials: ZarnOfficials,
): Promise<Uint8Array> {
  void input;
  void officials;
  throw new Error('not built yet');
}

/** Builds the certificate with the current officials and saves it; shows its own message on failure. */
export async function exportHeadcountCertificate(input: HeadcountCertificateInput): Promise<ExportOutcome> {
  void input;
  return 'failed';
}
