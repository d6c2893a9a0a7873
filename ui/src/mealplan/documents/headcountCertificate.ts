// The headcount certificate ("СПРАВКА О ЧИСЛЕННОСТИ ЛИЦ, СОСТОЯЩИХ НА ПИТАНИИ"): one row for every norm of the
// table, laid out as rows of cells and written by the workbook writer, which is loaded on the first export.
import type { Norm } from '../../engine/mealplan';
import { loadExcelJS } from '../../shell/documents/exceljs';
import { downloadBlob } from '../../shell/fileOutput';
import { getZarnOfficials, type ZarnOfficials } from '../../shell/settings/officials';
import { showAlert } from '../../shell/ui/dialogs';
import { XLSX_MIME, type ExportOutcome } from './exportOutcome';
import { todayDotted } from './russianDates';

export const HEADCOUNT_CERTIFICATE_FAILED_MESSAGE =
  'Произошла ошибка при формировании справки о численности. Подробности в консоли разработчика.';
const SHEET_NAME = 'Справка о численности';
const LINE = '____________________';
const COLUMN_WIDTHS = [8, 55, 22, 24, 26, 24];
const FONT = 'Times New Roman';
const AUTHOR = 'Велорт ЗАРН';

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
  const approval = (text: string): CellValue[] => [null, null, null, null, text];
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
const thin = { style: 'thin' as const, color: { argb: 'FF000000' } };

/**
 * The certificate's bytes. The cells are the rows above; the workbook writer adds what the plain rows cannot
 * carry and a printed certificate needs: the table's borders and wrapped head, bold titles, and a landscape
 * page one page wide, so the six columns do not spread over four sheets of paper.
 */
export async function buildHeadcountCertificate(
  input: HeadcountCertificateInput,
  officials: ZarnOfficials,
  now: Date = new Date(),
): Promise<Uint8Array> {
  const rows = headcountCertificateRows(input, officials);
  const ExcelJS = await loadExcelJS();
  const wb = new ExcelJS.Workbook();
  wb.creator = AUTHOR;
  wb.created = now;
  wb.modified = now;
  const ws = wb.addWorksheet(SHEET_NAME, {
    pageSetup: {
      orientation: 'landscape', paperSize: 9, fitToPage: true, fitToWidth: 1, fitToHeight: 0,
      margins: { left: 0.5, right: 0.5, top: 0.6, bottom: 0.6, header: 0.3, footer: 0.3 },
    },
  });
  ws.columns = COLUMN_WIDTHS.map((width) => ({ width }));
  const tableLast = TABLE_HEAD_ROW + input.norms.length + 1;
  rows.forEach((cells, i) => {
    const rowNo = i + 1;
    const row = ws.getRow(rowNo);
    cells.forEach((value, c) => {
      if (value === null || value === undefined) return;
      row.getCell(c + 1).value = value;
    });
    const inTable = rowNo >= TABLE_HEAD_ROW && rowNo <= tableLast;
    for (let c = 1; c <= COLUMN_WIDTHS.length; c++) {
      const cell = row.getCell(c);
      const bold = rowNo === 1 || rowNo === 6 || rowNo === TABLE_HEAD_ROW || rowNo === tableLast;
      cell.font = { name: FONT, size: rowNo === 6 ? 13 : 12, bold };
      if (inTable) {
        cell.border = { top: thin, left: thin, bottom: thin, right: thin };
        cell.alignment = c === 2
          ? { vertical: 'middle', wrapText: true }
          : { horizontal: 'center', vertical: 'middle', wrapText: true };
      }
    }
    if (rowNo === TABLE_HEAD_ROW) row.height = 48;
  });
  return new Uint8Array(await wb.xlsx.writeBuffer());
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
