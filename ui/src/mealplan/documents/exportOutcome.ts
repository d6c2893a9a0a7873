// What an export tells its caller once it has shown its own message, and the one way the meal-plan workbooks
// are saved: built, then handed to downloadBlob, with the document's own message when building fails.
import { XLSX_MIME_TYPE as XLSX_MIME } from '../../shell/documents/worksheetXlsx';
import { downloadBlob } from '../../shell/fileOutput';
import { showAlert } from '../../shell/ui/dialogs';

/** The author the meal plan's workbooks are signed with. */
export const WORKBOOK_AUTHOR = 'Велорт ЗАРН';

export { XLSX_MIME };

/** "saved": the file went to downloadBlob; "empty": nothing to export (message shown); "failed": message shown. */
export type ExportOutcome = 'saved' | 'empty' | 'failed';

export interface WorkbookExport {
  /** Logged with the error when building fails. */
  what: string;
  fileName: string;
  /** Shown when building fails. */
  failedMessage: string;
  build: () => Promise<Uint8Array>;
}

export async function saveWorkbook({ what, fileName, failedMessage, build }: WorkbookExport): Promise<ExportOutcome> {
  let bytes: Uint8Array;
  try {
    bytes = await build();
  } catch (err) {
    console.error(`${what} export failed:`, err);
    await showAlert(failedMessage, { tone: 'error' });
    return 'failed';
  }
  await downloadBlob(new Blob([bytes as BlobPart], { type: XLSX_MIME }), fileName);
  return 'saved';
}
