// The functions the WebAssembly build of engine/allowance exports through embind (wasm/bindings.cpp).
// Dates cross the boundary as YYYY-MM-DD texts and records as JSON, which keeps the binding small.
export interface AllowanceWasmModule {
  /** {items, normsM, normsF, splitDate, splitDate720, maxIssuedCount} as JSON. */
  catalogueJson(): string;
  /** Runs the calculation under `rules` ("screen" | "native"); answers the result or {"error": text}. */
  calculateJson(argsJson: string, rules: string, todayIso: string): string;
  /** YYYY-MM-DD of the date the text denotes, or "" for none. */
  parseDate(text: string): string;
  getItemCategory(name: string): string;
  getRoundedMonths(y1: number, m1: number, d1: number, y2: number, m2: number, d2: number): number;
  formatCurrency(amount: number): string;
}

export interface AllowanceWasmOptions {
  wasmBinary?: Uint8Array;
  locateFile?: (file: string, prefix: string) => string;
}

export type AllowanceWasmFactory = (options?: AllowanceWasmOptions) => Promise<AllowanceWasmModule>;
