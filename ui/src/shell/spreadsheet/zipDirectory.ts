// What a ZIP archive (an .xlsx) would unpack to, read from its central directory alone, so that a small file
// that inflates to gigabytes is refused before anything is inflated.

export interface ArchiveSize {
  /** Entries in the directory (counted up to the first one past `maxParts`). */
  parts: number;
  /** The sum of the entries' unpacked sizes as the directory states them, in bytes. */
  unpacked: number;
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
  let at = offset;
  while (parts < entries && parts <= maxParts) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== CENTRAL_HEADER) return null;
    let size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    if (size === 0xffffffff) {
      // The real size is the first field of the ZIP64 extra block.
      size = Number.POSITIVE_INFINITY;
      for (let e = at + 46 + nameLength; e + 4 <= at + 46 + nameLength + extraLength;) {
        const id = view.getUint16(e, true);
        const length = view.getUint16(e + 2, true);
        if (id === 0x0001 && length >= 8 && e + 12 <= bytes.length) {
          size = u64(view, e + 4);
          break;
        }
        e += 4 + length;
      }
    }
    unpacked += size;
    parts++;
    at += 46 + nameLength + extraLength + commentLength;
  }
  return { parts, unpacked };
}
