// What a ZIP archive (an .xlsx) would unpack to, read from its central directory alone, so that a small file
// that inflates to gigabytes is refused before anything is inflated.

export interface ArchiveEntry {
  /** Where the entry's local header starts. */
  offset: number;
  /** 0 stored, 8 deflated. */
  method: number;
  packed: number;
  /** The unpacked size the directory states. */
  size: number;
}

export interface ArchiveSize {
  /** Entries in the directory (counted up to the first one past `maxParts`). */
  parts: number;
  /** The sum of the entries' unpacked sizes as the directory states them, in bytes. */
  unpacked: number;
  entries: ArchiveEntry[];
}

const EOCD = 0x06054b50;
const ZIP64_LOCATOR = 0x07064b50;
const ZIP64_EOCD = 0x06064b50;
const CENTRAL_HEADER = 0x02014b50;

const u64 = (view: DataView, at: number) => view.getUint32(at, true) + view.getUint32(at + 4, true) * 2 ** 32;

/** Whether the bytes start as a ZIP archive does. */
export const isZip = (bytes: Uint8Array) => bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

/**
 * The archive's parts and unpacked size; null when no readable directory is found (a damaged or cut file).
 * Stops counting after `maxParts + 1` entries: the caller refuses such a file anyway.
 */
export function archiveSize(bytes: Uint8Array, maxParts: number): ArchiveSize | null {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  // The end record is 22 bytes plus a comment of at most 65,535.
  let end = -1;
  for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65_535); i--) {
    if (view.getUint32(i, true) === EOCD) {
      end = i;
      break;
    }
  }
  if (end < 0) return null;
  let entries = view.getUint16(end + 10, true);
  let offset = view.getUint32(end + 16, true);
  if ((entries === 0xffff || offset === 0xffffffff) && end >= 20 && view.getUint32(end - 20, true) === ZIP64_LOCATOR) {
    const record = u64(view, end - 12);
    if (record + 56 > bytes.length || view.getUint32(record, true) !== ZIP64_EOCD) return null;
    entries = u64(view, record + 32);
    offset = u64(view, record + 48);
  }
  let parts = 0;
  let unpacked = 0;
  const list: ArchiveEntry[] = [];
  let at = offset;
  while (parts < entries && parts <= maxParts) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== CENTRAL_HEADER) return null;
    const method = view.getUint16(at + 10, true);
    let packed = view.getUint32(at + 20, true);
    let local = view.getUint32(at + 42, true);
    let size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    if (size === 0xffffffff || packed === 0xffffffff || local === 0xffffffff) {
      // The real values stand in the ZIP64 extra block, in this order, each only when its field is full.
      const wide = size === 0xffffffff;
      size = wide ? Number.POSITIVE_INFINITY : size;
      for (let e = at + 46 + nameLength; e + 4 <= at + 46 + nameLength + extraLength;) {
        const id = view.getUint16(e, true);
        const length = view.getUint16(e + 2, true);
        if (id === 0x0001 && e + 4 + length <= bytes.length) {
          let field = e + 4;
          const next = () => (field + 8 <= e + 4 + length ? u64(view, (field += 8) - 8) : Number.POSITIVE_INFINITY);
          if (wide) size = next();
          if (packed === 0xffffffff) packed = next();
          if (local === 0xffffffff) local = next();
          break;
        }
        e += 4 + length;
      }
    }
    unpacked += size;
    list.push({ offset: local, method, packed, size });
    parts++;
    at += 46 + nameLength + extraLength + commentLength;
  }
  return { parts, unpacked, entries: list };
}

/**
 * Whether every deflated entry inflates to no more than the directory states, found by inflating each without
 * keeping what comes out and stopping at the first excess: a crafted directory can understate its sizes, and
 * the checked total would then not bound what the parser unpacks. Null where the engine has no
 * DecompressionStream. A stream that breaks counts as not keeping to its size (the parser would fail on it).
 */
export async function keepsStatedSizes(bytes: Uint8Array, entries: readonly ArchiveEntry[]): Promise<boolean | null> {
  if (typeof DecompressionStream === 'undefined' || typeof ReadableStream === 'undefined') return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  for (const entry of entries) {
    if (entry.method !== 8) continue;
    if (entry.offset + 30 > bytes.length) return false;
    const start = entry.offset + 30 + view.getUint16(entry.offset + 26, true) + view.getUint16(entry.offset + 28, true);
    const packed = bytes.slice(start, start + entry.packed);
    const source = new ReadableStream<BufferSource>({ start: (c) => { c.enqueue(packed); c.close(); } });
    const reader = source.pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    let inflated = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        inflated += value.byteLength;
        if (inflated > entry.size) {
          await reader.cancel();
          return false;
        }
      }
    } catch {
      return false;
    }
  }
  return true;
}
