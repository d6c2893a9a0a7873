// The schedule document leaving the program: the ".xls" file through downloadBlob and the print through
// printHtml. Each catches its own failure and says it in the window's alert.
//
//   await downloadScheduleDocument(input);   // "График_6_2026.xls" into Downloads
//   printScheduleDocument(input);
import { xlsWorkbook } from '../../../shell/documents/xlsWorkbook';
import { worksheetHtml } from '../../../shell/documents/worksheetHtml';
import { downloadBlob, printHtml } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import { scheduleFileName, scheduleWorksheet, type ScheduleDocumentInput } from './scheduleDocument';

export const XLS_MIME = 'application/vnd.ms-excel';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

/** The ".xls" file of the document, with its name. */
export function scheduleDocumentFile(input: ScheduleDocumentInput): { blob: Blob; fileName: string } {
  const blob = new Blob([xlsWorkbook(scheduleWorksheet(input))], { type: XLS_MIME });
  return { blob, fileName: scheduleFileName(input.year, input.month, input.version, input.layout) };
}

/** The print page: landscape, small margins, 8 pt text, colours kept, no row split across pages. */
export function scheduleDocumentHtml(input: ScheduleDocumentInput): string {
  const archive = input.layout === 'archive';
  const print = [
    `  @page { size: A4 landscape; margin: ${archive ? 8 : 6}mm; }`,
    // The zoom lays the table out wider than the paper and prints it smaller, so a day column keeps "ПН 1"
    // on whole words instead of breaking the weekday.
    `  body { margin: 0; font-size: 8pt; zoom: ${archive ? 0.85 : 0.8}; }`,
    '  td { padding: 1px 2px; }',
    '  @media print { body { -webkit-print-color-adjust: exact; print-color-adjust: exact; } tr { break-inside: avoid; page-break-inside: avoid; } }',
  ].join('\n');
  // The page's own rules come last, so they win over the generic sheet page's margins.
  return worksheetHtml(scheduleWorksheet(input)).replace('</style>', `${print}\n</style>`);
}

export async function downloadScheduleDocument(input: ScheduleDocumentInput): Promise<void> {
  const failure = input.layout === 'archive' ? 'Ошибка экспорта графика: ' : 'Ошибка при экспорте графика: ';
  try {
    const { blob, fileName } = scheduleDocumentFile(input);
    await downloadBlob(blob, fileName);
  } catch (err) {
    console.error('[schedule] Документ графика не сформирован:', err);
    await showAlert(failure + messageOf(err), { tone: 'error' });
  }
}

export function printScheduleDocument(input: ScheduleDocumentInput): void {
  const failure = input.layout === 'archive' ? 'Ошибка печати графика: ' : 'Ошибка при печати графика: ';
  try {
    printHtml(scheduleDocumentHtml(input));
  } catch (err) {
    console.error('[schedule] Печать графика не удалась:', err);
    void showAlert(failure + messageOf(err), { tone: 'error' });
  }
}
