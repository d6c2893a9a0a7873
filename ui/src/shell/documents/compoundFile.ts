// The container of binary Office documents (Compound File Binary, version 3): one stream in a file
// system of 512-byte sectors. Enough for an Excel 97-2003 workbook, whose only required stream is
// "Workbook".

const SECTOR = 512;
const ENTRIES_PER_FAT_SECTOR = SECTOR / 4;
const HEADER_DIFAT_ENTRIES = 109;
const FREESECT = 0xffffffff;
const ENDOFCHAIN = 0xfffffffe;
const FATSECT = 0xfffffffd;
const NOSTREAM = 0xffffffff;
/** Streams shorter than this would live in the mini stream; the one stream is padded to avoid it. */
const MINI_STREAM_CUTOFF = 4096;

function directoryEntry(view: DataView, offset: number, name: string, type: number, child: number, start: number, size: number) {
  for (let i = 0; i < name.length; i++) view.setUint16(offset + i * 2, name.charCodeAt(i), true);
  view.setUint16(offset + 64, name ? (name.length + 1) * 2 : 0, true);
  view.setUint8(offset + 66, type);
  view.setUint8(offset + 67, 1); // black in the directory's red-black tree
  view.setUint32(offset + 68, NOSTREAM, true); // left sibling
  view.setUint32(offset + 72, NOSTREAM, true); // right sibling
  view.setUint32(offset + 76, child, true);
  view.setUint32(offset + 116, start, true);
  view.setUint32(offset + 120, size, true);
  view.setUint32(offset + 124, 0, true);
}

/** A compound file holding `data` as its one stream `streamName` (for a workbook: "Workbook"). */
export function compoundFile(streamName: string, data: Uint8Array): Uint8Array<ArrayBuffer> {
  const streamSize = Math.max(data.length, MINI_STREAM_CUTOFF);
  const streamSectors = Math.ceil(streamSize / SECTOR);
  let fatSectors = 1;
  while (fatSectors * ENTRIES_PER_FAT_SECTOR < streamSectors + 1 + fatSectors) fatSectors++;
  if (fatSectors > HEADER_DIFAT_ENTRIES) throw new Error('Документ слишком велик');
  const dirSector = streamSectors;
  const firstFat = streamSectors + 1;
  const total = SECTOR * (1 + streamSectors + 1 + fatSectors);
  const bytes = new Uint8Array(total);
  const view = new DataView(bytes.buffer);

  // Header.
  [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1].forEach((b, i) => view.setUint8(i, b));
  view.setUint16(24, 0x003e, true); // minor version
  view.setUint16(26, 0x0003, true); // major version 3
  view.setUint16(28, 0xfffe, true); // little-endian
  view.setUint16(30, 9, true); // 512-byte sectors
  view.setUint16(32, 6, true); // 64-byte mini sectors
  view.setUint32(44, fatSectors, true);
  view.setUint32(48, dirSector, true);
  view.setUint32(56, MINI_STREAM_CUTOFF, true);
  view.setUint32(60, ENDOFCHAIN, true); // no mini FAT
  view.setUint32(64, 0, true);
  view.setUint32(68, ENDOFCHAIN, true); // no further DIFAT sectors
  view.setUint32(72, 0, true);
  for (let i = 0; i < HEADER_DIFAT_ENTRIES; i++) view.setUint32(76 + i * 4, i < fatSectors ? firstFat + i : FREESECT, true);

  // The stream.
  bytes.set(data, SECTOR);

  // Directory: the root and the stream.
  const dir = SECTOR * (1 + dirSector);
  directoryEntry(view, dir, 'Root Entry', 5, 1, ENDOFCHAIN, 0);
  directoryEntry(view, dir + 128, streamName, 2, NOSTREAM, 0, streamSize);
  for (const empty of [2, 3]) {
    const at = dir + empty * 128;
    view.setUint32(at + 68, NOSTREAM, true);
    view.setUint32(at + 72, NOSTREAM, true);
    view.setUint32(at + 76, NOSTREAM, true);
  }

  // Sector allocation table: the stream's chain, the directory, the table's own sectors, the rest free.
  const fat = SECTOR * (1 + firstFat);
  for (let i = 0; i < fatSectors * ENTRIES_PER_FAT_SECTOR; i++) {
    let entry = FREESECT;
    if (i < streamSectors) entry = i === streamSectors - 1 ? ENDOFCHAIN : i + 1;
    else if (i === dirSector) entry = ENDOFCHAIN;
    else if (i >= firstFat && i < firstFat + fatSectors) entry = FATSECT;
    view.setUint32(fat + i * 4, entry, true);
  }
  return bytes;
}
