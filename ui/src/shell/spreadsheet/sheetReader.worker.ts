// The sheet reader's worker: parsing a large workbook takes seconds, which would freeze the page.
import { parseSheets, type ParseOptions } from './parseSheets';

self.onmessage = (event: MessageEvent<{ bytes: Uint8Array; options: ParseOptions }>) => {
  const { bytes, options } = event.data;
  parseSheets(bytes, options).then(
    (result) => self.postMessage(result),
    (err: unknown) => self.postMessage({ ok: false, reason: 'unreadable', detail: err instanceof Error ? err.message : String(err) }),
  );
};
