// The sheet reader's worker: parsing a large workbook takes seconds, which would freeze the page. The rows come
// back in batches, so that taking a 20,000-row sheet in is many short tasks for the page, not one long one.
import { parseSheets, type ParseOptions, type SheetCell } from './parseSheets';

export type WorkerMessage =
  | { kind: 'sheet'; name: string }
  | { kind: 'rows'; rows: SheetCell[][] }
  | { kind: 'done' }
  | { kind: 'failed'; reason: 'unreadable'; detail: string }
  | { kind: 'failed'; reason: 'tooManyRows'; sheet: string };

/** About this many cells per message: each takes the page a few milliseconds to receive. */
const CELLS_PER_BATCH = 20_000;

const post = (message: WorkerMessage) => self.postMessage(message);

self.onmessage = async (event: MessageEvent<{ bytes: Uint8Array; options: ParseOptions }>) => {
  const { bytes, options } = event.data;
  try {
    const result = await parseSheets(bytes, options);
    if (!result.ok) {
      post(result.reason === 'tooManyRows' ? { kind: 'failed', reason: 'tooManyRows', sheet: result.sheet } : { kind: 'failed', reason: 'unreadable', detail: result.detail });
      return;
    }
    for (const sheet of result.sheets) {
      post({ kind: 'sheet', name: sheet.name });
      let batch: SheetCell[][] = [];
      let cells = 0;
      for (const row of sheet.rows) {
        batch.push(row);
        cells += row.length + 1;
        if (cells >= CELLS_PER_BATCH) {
          post({ kind: 'rows', rows: batch });
          batch = [];
          cells = 0;
        }
      }
      if (batch.length > 0) post({ kind: 'rows', rows: batch });
    }
    post({ kind: 'done' });
  } catch (err) {
    post({ kind: 'failed', reason: 'unreadable', detail: err instanceof Error ? err.message : String(err) });
  }
};
