// What an export tells its caller once it has shown its own message.
export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** "saved": the file went to downloadBlob; "empty": nothing to export (message shown); "failed": message shown. */
export type ExportOutcome = 'saved' | 'empty' | 'failed';
