// The functions of the WebAssembly build of engine/allowance (wasm/bindings.cpp), and the string-based
// view of them that allowanceLoader.ts makes. Dates cross the boundary as YYYY-MM-DD texts, records as JSON.
import type { EngineWasmFactory } from './wasmLoader';

/** What embind exports. The *Bytes functions answer ASCII JSON as a view into the module's memory,
 * valid only until the next call into the module. */
export interface RawAllowanceModule {
  catalogueJsonBytes(): Uint8Array;
  calculateJsonBytes(argsJson: string, rules: string, todayIso: string): Uint8Array;
  calculateScreenWireBytes(argsJson: string, todayIso: string): Uint8Array;
  /** YYYY-MM-DD of the date the text denotes, or "" for none. */
  parseDate(text: string): string;
  getItemCategory(name: string): string;
  getRoundedMonths(y1: number, m1: number, d1: number, y2: number, m2: number, d2: number): number;
  formatCurrency(amount: number): string;
  /** "720", "789" or "150": the decree in force on that calendar day (month 1..12). */
  decreeForDate(year: number, month: number, day: number): string;
  /** The 15 wear field names, comma-separated, in the order of the `wear` arrays below. */
  wearFieldNames(): string;
  /** Months of the catalogue's wear rule for those wear values (not above 0 = absent), or 0 for none. */
  resolveWear(wear: number[], decree: string, norm: number): number;
  /** The decree's own period (per-norm override, else base field) without the 720 -> 789 fallback, or 0. */
  decreeWear(wear: number[], decree: string, norm: number): number;
}

/** The module as the wrapper uses it: the byte answers decoded to strings, everything else as exported. */
export interface AllowanceWasmModule
  extends Omit<RawAllowanceModule, 'catalogueJsonBytes' | 'calculateJsonBytes' | 'calculateScreenWireBytes'> {
  /** {items, normsM, normsF, itemCategories, splitDate, splitDate720, maxIssuedCount} as JSON. */
  catalogueJson(): string;
  /** Runs the calculation under `rules` ("screen" | "native"); answers the result or {"error": text}. */
  calculateJson(argsJson: string, rules: string, todayIso: string): string;
  /** The screen's calculation in the compact form (see ScreenWire in allowance.ts), or {"error": text}. */
  calculateScreenWire(argsJson: string, todayIso: string): string;
}

export type AllowanceWasmFactory = EngineWasmFactory<RawAllowanceModule>;
