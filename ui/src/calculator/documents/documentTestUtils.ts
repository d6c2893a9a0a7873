// Test fixtures shared by the document tests: the desktop host's side of the file bridge, and an empty
// compensation request.
import { afterEach, beforeEach, vi } from 'vitest';
import type { RequestDocumentInput } from './request/requestDocx';

export interface SavedFile {
  filename: string;
  bytes: number[];
}

/**
 * Installs, around every test of the file, a desktop host that records what the page asks it to save;
 * the returned list holds the current test's files.
 */
export function recordHostSaves(): SavedFile[] {
  const saved: SavedFile[] = [];
  beforeEach(() => {
    saved.length = 0;
    window.velortHost = {
      invoke: async (command, args) => {
        if (command !== 'save_file_to_downloads') throw new Error(`unexpected ${command}`);
        saved.push({ filename: String(args.filename), bytes: Array.from(new Uint8Array(await (args.bytes as Blob).arrayBuffer())) });
        return `/home/user/Downloads/${String(args.filename)}`;
      },
      listen: () => () => {},
    };
  });
  afterEach(() => {
    vi.restoreAllMocks();
    delete window.velortHost;
    document.getElementById('zarn-download-toast')?.remove();
  });
  return saved;
}

/** A request with every text empty and no periods or results. */
export const EMPTY_REQUEST_INPUT: Readonly<RequestDocumentInput> = Object.freeze({
  employeeFio: '',
  employeeRank: '',
  institution: '',
  region: '',
  bossRank: '',
  bossName: '',
  okbiRank: '',
  okbiName: '',
  accTitle: '',
  accRank: '',
  accName: '',
  periods: [],
  processedPeriods: [],
  results: [],
});
