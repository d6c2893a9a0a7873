// The headcount certificate ("СПРАВКА О ЧИСЛЕННОСТИ ЛИЦ, СОСТОЯЩИХ НА ПИТАНИИ"): one row for every norm of the
// table, laid out as rows of cells, made a sheet and written by the shared workbook writer (loaded on the first export).
import type { Norm } from '../../engine/mealplan';
import { pointsOfCharWidth, type CellStyle, type SheetCell, type SheetRow, type Worksheet } from '../../shell/documents/worksheet';
import { worksheetXlsx } from '../../shell/documents/worksheetXlsx';
import { downloadBlob } from '../../shell/fileOutput';
import { getZarnOfficials, type ZarnOfficials } from '../../shell/settings/officials';
import { showAlert } from '../../shell/ui/dialogs';
import { WORKBOOK_AUTHOR, XLSX_MIME, type ExportOutcome } from './exportOutcome';
import { todayDotted } from './russianDates';

export const HEADCOUNT_CERTIFICATE_FAILED_MESSAGE =
  'Произошла ошибка при формировании справки о численности. Подробности в консоли разработчика.';
const SHEET_NAME = 'Справка о численности';
const LINE = '____________________';
const COLUMN_WIDTHS = [8, 55, 22, 24, 26, 24];

export interface HeadcountCertificateInput {
  /** Norm id -> people on that norm (absent, negative or unreadable counts as 0). */
  headcount: Readonly<Record<string, number>>;
  /** The food norms in table order (the engine's ZARN_NORMS); every one gets a row. */
  norms: readonly Norm[];
  /** "dd.mm.yyyy"; today when absent. */
  date?: string;
}

type CellValue = string | number | null;

/** "Справка_о_численности_dd_mm_yyyy.xlsx". */
export function headcountCertificateFileName(date: string): string {
  return `Справка_о_численности_${date.replace(/\./g, '_').replace(/[/\\?%*:|<>"]/g, '_')}.xlsx`;
}

/** People on a norm as a whole number of at least 0. */
function people(value: unknown): number {
  const n = Math.trunc(Number(value));
  return Number.isFinite(n) && n > 0 ? n : 0;
}

const trimmed = (v: string | undefined) => (v ?? '').trim();
const nameTail = (name: string) => (name ? ` / ${name} /` : ` / ${LINE} /`);

/** The certificate's cells, row by row (the first row is row 1). */
export function headcountCertificateRows(input: HeadcountCertificateInput, o: ZarnOfficials): CellValue[][] {
  const date = trimmed(input.date) || todayDotted();
  const day = date.split('.')[0] ?? '';
  const institution = trimmed(o.institution) || 'учреждения УИС';
  const bossRank = trimmed(o.bossRank);
  // The approval block starts in the fourth column: the boss's rank and name run over the columns to its right,
  // and a text that runs past the last column is cut where the print area ends.
  const approval = (text: string): CellValue[] => [null, null, null, text];
  const rows: CellValue[][] = [
    approval('УТВЕРЖДАЮ'),
    approval(`Начальник ${institution}`),
    approval(`${bossRank ? `${bossRank} ` : ''}${LINE}${nameTail(trimmed(o.bossName))}`),
    approval(`"${day}" ____________ 20__ г.`),
    [],
    ['СПРАВКА О ЧИСЛЕННОСТИ ЛИЦ, СОСТОЯЩИХ НА ПИТАНИИ'],
    [`в ${institution}`],
    [`по состоянию на "${date}" г.`],
    [],
    ['№ п/п', 'Наименование нормы питания', 'Состоит на питании (чел)', 'Подлежит снятию с питания (чел)',
      'Подлежит зачислению на питание (чел)', 'Итого состоит на питании (чел)'],
  ];
  let total = 0;
  input.norms.forEach((norm, i) => {
    const n = people(input.headcount?.[norm.id]);
    total += n;
    rows.push([i + 1, norm.name, n, 0, 0, n]);
  });
  rows.push([null, 'ИТОГО ПИТАЮЩИХСЯ:', total, 0, 0, total]);
  rows.push([]);
  const title = trimmed(o.deputySupplyTitle) || 'Начальник отдела тылового обеспечения';
  const rank = trimmed(o.deputySupplyRank);
  rows.push([`${title}: ${rank ? `${rank} ` : ''}${LINE}${nameTail(trimmed(o.deputySupplyName))}`]);
  return rows;
}

const TABLE_HEAD_ROW = 10;

/** The certificate as a sheet: the rows above, every cell in Times New Roman 12, the table framed. */
export function headcountCertificateSheet(input: HeadcountCertificateInput, officials: ZarnOfficials): Worksheet {
  const rows = headcountCertificateRows(input, officials);
  const tableLast = TABLE_HEAD_ROW + input.norms.length + 1;
  return {
    name: SHEET_NAME,
    columns: COLUMN_WIDTHS.map(pointsOfCharWidth),
    // Landscape, one page wide, so the six columns do not spread over four sheets of paper; margins of 0.5 inch
    // on the sides and 0.6 inch at the top and foot.
    page: { landscape: true, margins: { left: 1.27, right: 1.27, top: 1.524, bottom: 1.524 } },
    rows: rows.map((values, i): SheetRow => {
      const rowNo = i + 1;
      const inTable = rowNo >= TABLE_HEAD_ROW && rowNo <= tableLast;
      const font: CellStyle = {
        size: rowNo === 6 ? 13 : 12,
        ...(rowNo === 1 || rowNo === 6 || rowNo === TABLE_HEAD_ROW || rowNo === tableLast ? { bold: true } : {}),
      };
      // Outside the table a text starts at its cell and runs over the empty ones beside it.
      const cells = COLUMN_WIDTHS.map((_, c): SheetCell => ({
        value: values[c] ?? null,
        style: inTable
          ? { ...font, border: true, align: c === 1 ? 'left' : 'center', valign: 'center' }
          : { ...font, align: 'left', valign: 'bottom', overflow: true },
      }));
      return rowNo === TABLE_HEAD_ROW ? { cells, height: 48 } : { cells };
    }),
  };
}

/** The certificate's bytes. */
export async function buildHeadcountCertificate(
  input: HeadcountCertificateInput,
  officials: ZarnOfficials,
  now: Date = new Date(),
): Promise<Uint8Array> {
  return worksheetXlsx(headcountCertificateSheet(input, officials), { creator: WORKBOOK_AUTHOR, now, modified: true });
}

/** Builds the certificate with the current officials and saves it; shows its own message on failure. */
export async function exportHeadcountCertificate(input: HeadcountCertificateInput): Promise<ExportOutcome> {
  const date = trimmed(input.date) || todayDotted();
  let bytes: Uint8Array;
  try {
    bytes = await buildHeadcountCertificate({ ...input, date }, getZarnOfficials());
  } catch (err) {
    console.error('Headcount certificate export failed:', err);
    await showAlert(HEADCOUNT_CERTIFICATE_FAILED_MESSAGE, { tone: 'error' });
    return 'failed';
  }
  await downloadBlob(new Blob([bytes as BlobPart], { type: XLSX_MIME }), headcountCertificateFileName(date));
  return 'saved';
}
