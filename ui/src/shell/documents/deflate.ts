// Raw deflate (RFC 1951) for the parts of a workbook package, with tables that live as long as the page and are
// used again for every call. fflate allocates about a quarter of a megabyte of fresh tables for each call, and
// over the hundreds of sheets of a card collection that garbage piled up in the page faster than it was
// collected. The page's CompressionStream is no better here: its compressor state stays allocated outside the
// script heap until the stream object is collected.
//
// Greedy LZ77 matching over a 32 KiB window with hash chains, then one block: with Huffman codes made for the
// part, or the fixed codes where those come out smaller (tiny parts).

const WINDOW = 1 << 15;
const WINDOW_MASK = WINDOW - 1;
const HASH_BITS = 15;
const MIN_MATCH = 3;
const MAX_MATCH = 258;
/** Candidates tried per position: the usual balance of time against size. */
const MAX_CHAIN = 64;
const END_OF_BLOCK = 256;

const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
  4097, 6145, 8193, 12289, 16385, 24577];
const DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
/** The order in which a dynamic block gives the lengths of the code-length codes. */
const CL_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

/** Match length -> index into LENGTH_BASE; distance - 1 -> index into DIST_BASE. */
const LENGTH_INDEX = new Uint8Array(MAX_MATCH + 1);
for (let i = 0; i < LENGTH_BASE.length; i++) {
  for (let l = LENGTH_BASE[i]!; l < (LENGTH_BASE[i + 1] ?? MAX_MATCH + 1); l++) LENGTH_INDEX[l] = i;
}
const DIST_INDEX = new Uint8Array(WINDOW);
for (let i = 0; i < DIST_BASE.length; i++) {
  for (let d = DIST_BASE[i]!; d < (DIST_BASE[i + 1] ?? WINDOW + 1); d++) DIST_INDEX[d - 1] = i;
}

/** A prefix code: each symbol's length in bits and its code, bit-reversed as the stream carries it (read from
 * the lowest bit). */
interface Code { bits: Uint8Array; code: Uint16Array }

// Scratch tables of the code builders below, used again by every call (a code has at most 286 symbols).
const perLength = new Uint16Array(16);
const nextCode = new Uint16Array(16);
const usedSymbols = new Int32Array(286);
const weight = new Float64Array(2 * 286);
const parent = new Int32Array(2 * 286);
const depth = new Uint16Array(2 * 286);

/** Canonical codes for the given lengths. */
function assignCodes(bits: Uint8Array, code: Uint16Array, count: number, maxBits: number): void {
  perLength.fill(0);
  for (let s = 0; s < count; s++) perLength[bits[s]!]!++;
  perLength[0] = 0;
  const next = nextCode;
  for (let b = 1, c = 0; b <= maxBits; b++) next[b] = c = (c + perLength[b - 1]!) << 1;
  for (let s = 0; s < count; s++) {
    const len = bits[s]!;
    if (len === 0) continue;
    let c = next[len]!++;
    let r = 0;
    for (let i = 0; i < len; i++, c >>= 1) r = (r << 1) | (c & 1);
    code[s] = r;
  }
}

const FIXED_LIT: Code = (() => {
  const bits = Uint8Array.from({ length: 288 }, (_, s) => (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8));
  const code = new Uint16Array(288);
  assignCodes(bits, code, 288, 15);
  return { bits, code };
})();
const FIXED_DIST: Code = (() => {
  const bits = new Uint8Array(30).fill(5);
  const code = new Uint16Array(30);
  assignCodes(bits, code, 30, 15);
  return { bits, code };
})();

/**
 * Huffman code lengths of at most `maxBits` for the frequencies, into `bits`. Always a complete code of two
 * symbols or more, which every reader accepts (a lone symbol gets a partner that is never used).
 */
function codeLengths(freq: Uint32Array, count: number, maxBits: number, bits: Uint8Array): void {
  bits.fill(0, 0, count);
  let m = 0;
  for (let s = 0; s < count; s++) if (freq[s]! > 0) usedSymbols[m++] = s;
  if (m === 0) usedSymbols[m++] = 0;
  if (m === 1) usedSymbols[m++] = usedSymbols[0] === 0 ? 1 : 0;
  const used = usedSymbols.subarray(0, m).sort((a, b) => freq[a]! - freq[b]! || a - b);
  // Two-queue Huffman: leaves in frequency order, then the merged nodes as they are made (already in order).
  for (let i = 0; i < m; i++) weight[i] = freq[used[i]!]!;
  let leaf = 0;
  let node = m;
  const take = (made: number) => (leaf < m && (node >= made || weight[leaf]! <= weight[node]!) ? leaf++ : node++);
  for (let made = m; made < 2 * m - 1; made++) {
    const a = take(made);
    const b = take(made);
    weight[made] = weight[a]! + weight[b]!;
    parent[a] = parent[b] = made;
  }
  // Depths from the root down (parents come after their children); leaves' depths counted per length.
  perLength.fill(0);
  depth[2 * m - 2] = 0;
  for (let i = 2 * m - 3; i >= 0; i--) depth[i] = depth[parent[i]!]! + 1;
  for (let i = 0; i < m; i++) perLength[Math.min(depth[i]!, maxBits)]!++;
  // Leaves deeper than allowed were cut to the limit, which over-fills the code (Kraft sum, in units of the
  // deepest level, above the full 2^maxBits). Each step moves a leaf one level down and one cut leaf beside it,
  // which takes one unit off, until the code is exactly full again.
  let kraft = 0;
  for (let b = 1; b <= maxBits; b++) kraft += perLength[b]! << (maxBits - b);
  for (; kraft > 1 << maxBits; kraft--) {
    let b = maxBits - 1;
    while (perLength[b] === 0) b--;
    perLength[b]!--;
    perLength[b + 1]! += 2;
    perLength[maxBits]!--;
  }
  // The rarest symbols take the longest codes.
  for (let b = maxBits, i = 0; b >= 1; b--) {
    for (let k = perLength[b]!; k > 0; k--) bits[used[i++]!] = b;
  }
}

// Used again by every call. head: hash -> last position with it, plus one (0: none); prev: position -> the
// position before it with the same hash, plus one. A symbol is a literal byte (< 256) or length << 16 | distance.
const head = new Int32Array(1 << HASH_BITS);
const prev = new Int32Array(WINDOW);
const KEPT = 64 * 1024;
let symbols = new Int32Array(KEPT);
/** The extra bits of the lengths and distances of the last part. */
let extraBits = 0;
let out = new Uint8Array(KEPT);
const litFreq = new Uint32Array(286);
const distFreq = new Uint32Array(30);
const clFreq = new Uint32Array(19);
const LIT: Code = { bits: new Uint8Array(286), code: new Uint16Array(286) };
const DIST: Code = { bits: new Uint8Array(30), code: new Uint16Array(30) };
const CL: Code = { bits: new Uint8Array(19), code: new Uint16Array(19) };
/** The code lengths of a dynamic block as it sends them: symbol, then its extra bits' value, in pairs. */
const lengthRun = new Uint16Array(2 * (286 + 30));

/** Finds the matches of `data`: the symbols and their frequencies. Answers the number of symbols. */
function findMatches(data: Uint8Array): number {
  const n = data.length;
  let syms = symbols;
  extraBits = 0;
  const hashAt = (i: number) => ((data[i]! << 10) ^ (data[i + 1]! << 5) ^ data[i + 2]!) & ((1 << HASH_BITS) - 1);
  const insert = (i: number) => {
    if (i + MIN_MATCH > n) return;
    const h = hashAt(i);
    prev[i & WINDOW_MASK] = head[h]!;
    head[h] = i + 1;
  };
  head.fill(0);
  litFreq.fill(0);
  distFreq.fill(0);
  let count = 0;
  let i = 0;
  while (i < n) {
    let bestLen = 0;
    let bestDist = 0;
    if (i + MIN_MATCH <= n) {
      const limit = Math.min(MAX_MATCH, n - i);
      let candidate = head[hashAt(i)]! - 1;
      for (let chain = 0; candidate >= 0 && i - candidate <= WINDOW && chain < MAX_CHAIN; chain++) {
        if (data[candidate + bestLen] === data[i + bestLen]) {
          let len = 0;
          while (len < limit && data[candidate + len] === data[i + len]) len++;
          if (len > bestLen) {
            bestLen = len;
            bestDist = i - candidate;
            if (len === limit) break;
          }
        }
        const next = prev[candidate & WINDOW_MASK]! - 1;
        // Within the window every slot holds its own position's link, which leads further back; the check
        // keeps the loop finite whatever the table holds.
        if (next >= candidate) break;
        candidate = next;
      }
    }
    // Grown as needed: a part of repeats takes a few symbols for many bytes.
    if (count === syms.length) {
      const grown = new Int32Array(2 * count);
      grown.set(syms);
      symbols = syms = grown;
    }
    if (bestLen >= MIN_MATCH) {
      syms[count++] = (bestLen << 16) | bestDist;
      const li = LENGTH_INDEX[bestLen]!;
      const di = DIST_INDEX[bestDist - 1]!;
      litFreq[257 + li]!++;
      distFreq[di]!++;
      extraBits += LENGTH_EXTRA[li]! + DIST_EXTRA[di]!;
      for (const end = i + bestLen; i < end; i++) insert(i);
    } else {
      syms[count++] = data[i]!;
      litFreq[data[i]!]!++;
      insert(i);
      i++;
    }
  }
  litFreq[END_OF_BLOCK] = 1;
  return count;
}

/** The code lengths of the literal/length and distance codes, run-length coded as a dynamic block sends them
 * (16: repeat the last length 3-6 times, 17: 3-10 zeros, 18: 11-138 zeros); their frequencies into clFreq.
 * Answers the number of values in lengthRun. */
function runLengths(hlit: number, hdist: number): number {
  clFreq.fill(0);
  let k = 0;
  const length = (i: number) => (i < hlit ? LIT.bits[i]! : DIST.bits[i - hlit]!);
  const total = hlit + hdist;
  for (let i = 0; i < total;) {
    const len = length(i);
    let run = 1;
    while (i + run < total && length(i + run) === len) run++;
    i += run;
    if (len === 0) {
      for (; run >= 11; run -= Math.min(run, 138)) { lengthRun[k++] = 18; lengthRun[k++] = Math.min(run, 138) - 11; clFreq[18]!++; }
      if (run >= 3) { lengthRun[k++] = 17; lengthRun[k++] = run - 3; clFreq[17]!++; run = 0; }
    } else {
      lengthRun[k++] = len; lengthRun[k++] = 0; clFreq[len]!++; run--;
      for (; run >= 3; run -= Math.min(run, 6)) { lengthRun[k++] = 16; lengthRun[k++] = Math.min(run, 6) - 3; clFreq[16]!++; }
    }
    for (; run > 0; run--) { lengthRun[k++] = len; lengthRun[k++] = 0; clFreq[len]!++; }
  }
  return k;
}

const EXTRA_OF_CL = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7];

/** Bits the symbols take with the given codes, extra bits left out (the same for every code). */
function symbolBits(lit: Code, dist: Code): number {
  let total = 0;
  for (let s = 0; s < 286; s++) total += litFreq[s]! * lit.bits[s]!;
  for (let d = 0; d < 30; d++) total += distFreq[d]! * dist.bits[d]!;
  return total;
}

/** The raw deflate stream of `data`, in a new array of its exact size. */
export function deflateRaw(data: Uint8Array): Uint8Array {
  const count = findMatches(data);
  codeLengths(litFreq, 286, 15, LIT.bits);
  codeLengths(distFreq, 30, 15, DIST.bits);
  assignCodes(LIT.bits, LIT.code, 286, 15);
  assignCodes(DIST.bits, DIST.code, 30, 15);
  let hlit = 286;
  while (hlit > 257 && LIT.bits[hlit - 1] === 0) hlit--;
  let hdist = 30;
  while (hdist > 1 && DIST.bits[hdist - 1] === 0) hdist--;
  const runs = runLengths(hlit, hdist);
  codeLengths(clFreq, 19, 7, CL.bits);
  assignCodes(CL.bits, CL.code, 19, 7);
  let hclen = 19;
  while (hclen > 4 && CL.bits[CL_ORDER[hclen - 1]!] === 0) hclen--;
  let headerBits = 5 + 5 + 4 + 3 * hclen;
  for (let k = 0; k < runs; k += 2) headerBits += CL.bits[lengthRun[k]!]! + EXTRA_OF_CL[lengthRun[k]!]!;
  const dynamicBits = headerBits + symbolBits(LIT, DIST);
  const fixedBits = symbolBits(FIXED_LIT, FIXED_DIST);
  const dynamic = dynamicBits < fixedBits;

  // The stream's exact size: the block's three head bits, the codes, the symbols and their extra bits.
  const room = Math.ceil((3 + Math.min(dynamicBits, fixedBits) + extraBits) / 8);
  if (out.length < room) out = new Uint8Array(room);
  const o = out;
  let at = 0;
  let bitBuf = 0;
  let bitCount = 0;
  const put = (value: number, bits: number) => {
    bitBuf |= value << bitCount;
    bitCount += bits;
    while (bitCount >= 8) {
      o[at++] = bitBuf & 0xff;
      bitBuf >>>= 8;
      bitCount -= 8;
    }
  };

  put(1, 1); // the last block
  put(dynamic ? 2 : 1, 2);
  const lit = dynamic ? LIT : FIXED_LIT;
  const dist = dynamic ? DIST : FIXED_DIST;
  if (dynamic) {
    put(hlit - 257, 5);
    put(hdist - 1, 5);
    put(hclen - 4, 4);
    for (let k = 0; k < hclen; k++) put(CL.bits[CL_ORDER[k]!]!, 3);
    for (let k = 0; k < runs; k += 2) {
      const s = lengthRun[k]!;
      put(CL.code[s]!, CL.bits[s]!);
      if (s >= 16) put(lengthRun[k + 1]!, EXTRA_OF_CL[s]!);
    }
  }
  const syms = symbols;
  for (let k = 0; k < count; k++) {
    const v = syms[k]!;
    if (v < 256) {
      put(lit.code[v]!, lit.bits[v]!);
      continue;
    }
    const len = v >>> 16;
    const d = v & 0xffff;
    const li = LENGTH_INDEX[len]!;
    put(lit.code[257 + li]!, lit.bits[257 + li]!);
    put(len - LENGTH_BASE[li]!, LENGTH_EXTRA[li]!);
    const di = DIST_INDEX[d - 1]!;
    put(dist.code[di]!, dist.bits[di]!);
    put(d - DIST_BASE[di]!, DIST_EXTRA[di]!);
  }
  put(lit.code[END_OF_BLOCK]!, lit.bits[END_OF_BLOCK]!);
  if (bitCount > 0) o[at++] = bitBuf & 0xff;
  // Writes past the buffer's end would be lost without a word: a document is never written from a short stream.
  if (at !== room) throw new Error(`сбой сжатия: ${at} байт вместо ${room}`);
  const packed = o.slice(0, at);
  // The tables of a part much larger than a sheet are not kept for the rest of the page's life.
  if (out.length > KEPT * 8) out = new Uint8Array(KEPT);
  if (symbols.length > KEPT * 8) symbols = new Int32Array(KEPT);
  return packed;
}
