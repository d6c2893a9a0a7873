// Reading a spreadsheet file the user chose or dropped: what it is and what it would unpack to are checked
// first, from its first bytes and its archive directory, so that a small file inflating to gigabytes never
// reaches the parser; the parsing then runs in a worker, so the page keeps answering while it works.

import { parseSheets, type ParseOptions, type ParseResult, type ParsedSheet } from './parseSheets';
import type { WorkerMessage } from './sheetReader.worker';
import { archiveSize, isZip } from './zipDirectory';

/** Far above any register, schedule or stock report (a full 20,000-row sheet unpacks to a few tens of megabytes). */
export const MAX_UNPACKED_BYTES = 100 * 1024 * 1024;
/** A workbook holds a few dozen parts (sheets, styles, strings, images); thousands are not a table of ours. */
export const MAX_ARCHIVE_PARTS = 2_000;

export type SpreadsheetRefusal =
  | { reason: 'notSpreadsheet' }
  | { reason: 'damaged'; detail: string }
  | { reason: 'unpackedTooLarge'; unpackedMb: number }
  | { reason: 'tooManyParts' }
  | { reason: 'tooManyRows'; sheet: string };

export class SpreadsheetError extends Error {
  constructor(readonly refusal: SpreadsheetRefusal) {
    super(refusal.reason);
    this.name = 'SpreadsheetError';
  }
}

/**
 * An Excel workbook starts with a ZIP header (.xlsx, .ods), an OLE compound header (.xls) or markup (an .xls
 * saved as HTML or XML). Anything else would be read by SheetJS as plain text and "imported" line by line.
 */
export function looksLikeSpreadsheet(bytes: Uint8Array): boolean {
  const starts = (sig: number[]) => sig.every((b, i) => bytes[i] === b);
  if (isZip(bytes) || starts([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1])) return true;
  let i = 0;
  if (starts([0xef, 0xbb, 0xbf])) i = 3;
  while (i < bytes.length && i < 256 && (bytes[i] === 0x20 || bytes[i] === 0x09 || bytes[i] === 0x0a || bytes[i] === 0x0d)) i++;
  return bytes[i] === 0x3c; // "<"
}

/** The checks made before parsing; throws SpreadsheetError. */
export function checkSpreadsheet(bytes: Uint8Array): void {
  if (!looksLikeSpreadsheet(bytes)) throw new SpreadsheetError({ reason: 'notSpreadsheet' });
  if (!isZip(bytes)) return; // an .xls or markup file is not packed: its size is what gets parsed
  const size = archiveSize(bytes, MAX_ARCHIVE_PARTS);
  if (!size) throw new SpreadsheetError({ reason: 'damaged', detail: 'нет оглавления архива' });
  if (size.parts > MAX_ARCHIVE_PARTS) throw new SpreadsheetError({ reason: 'tooManyParts' });
  if (size.unpacked > MAX_UNPACKED_BYTES) {
    throw new SpreadsheetError({ reason: 'unpackedTooLarge', unpackedMb: Math.round(size.unpacked / 1048576) });
  }
}

function parseInWorker(bytes: Uint8Array, options: ParseOptions): Promise<ParseResult> {
  return new Promise((resolve) => {
    const worker = new Worker(new URL('./sheetReader.worker.ts', import.meta.url), { type: 'module' });
    const sheets: ParsedSheet[] = [];
    const finish = (result: ParseResult) => {
      worker.terminate();
      resolve(result);
    };
    worker.onmessage = (event: MessageEvent<WorkerMessage>) => {
      const message = event.data;
      if (message.kind === 'sheet') sheets.push({ name: message.name, rows: [] });
      else if (message.kind === 'rows') sheets[sheets.length - 1]!.rows.push(...message.rows);
      else if (message.kind === 'done') finish({ ok: true, sheets });
      else finish(message.reason === 'tooManyRows' ? { ok: false, reason: 'tooManyRows', sheet: message.sheet } : { ok: false, reason: 'unreadable', detail: message.detail });
    };
    worker.onerror = (event) => finish({ ok: false, reason: 'unreadable', detail: event.message ?? '' });
    // The bytes are copied, not moved: the caller's buffer stays readable.
    worker.postMessage({ bytes, options });
  });
}

/** The file's sheets, or a SpreadsheetError naming why it was refused. */
export async function readSheets(data: ArrayBuffer | Uint8Array, options: ParseOptions): Promise<ParsedSheet[]> {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
  checkSpreadsheet(bytes);
  const result = typeof Worker === 'undefined' ? await parseSheets(bytes, options) : await parseInWorker(bytes, options);
  if (result.ok) return result.sheets;
  if (result.reason === 'tooManyRows') throw new SpreadsheetError({ reason: 'tooManyRows', sheet: result.sheet });
  // The parser's reason is English and technical: it goes to the log, the user gets the Russian refusal.
  console.warn('[spreadsheet] Файл не разобран:', result.detail);
  throw new SpreadsheetError({ reason: 'damaged', detail: '' });
}
