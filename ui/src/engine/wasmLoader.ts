// Instantiates the WebAssembly build of the allowance engine, in the browser and under Node (Vitest).
import type { AllowanceWasmModule, RawAllowanceModule } from './wasmModule';
import wasmUrl from './generated/velort_allowance.wasm?url';

function isNode(): boolean {
  return typeof process !== 'undefined' && !!process.versions?.node;
}

async function instantiateRaw(): Promise<RawAllowanceModule> {
  const factory = (await import('./generated/velort_allowance.mjs')).default;
  if (isNode()) {
    // Vitest/jsdom and Node scripts: the browser loader cannot fetch file paths, so hand it the bytes.
    const fs = await import(/* @vite-ignore */ 'node:fs/promises');
    const url = await import(/* @vite-ignore */ 'node:url');
    const path = await import(/* @vite-ignore */ 'node:path');
    const here = path.dirname(url.fileURLToPath(import.meta.url));
    const bytes = await fs.readFile(path.join(here, 'generated', 'velort_allowance.wasm'));
    return factory({ wasmBinary: new Uint8Array(bytes) });
  }
  return factory({ locateFile: (file: string) => (file.endsWith('.wasm') ? wasmUrl : file) });
}

export async function instantiateAllowanceModule(): Promise<AllowanceWasmModule> {
  const raw = await instantiateRaw();
  // The answers are ASCII, so 'latin1' decodes them exactly; it is the fastest decoder everywhere.
  const decoder = new TextDecoder('latin1');
  return {
    catalogueJson: () => decoder.decode(raw.catalogueJsonBytes()),
    calculateJson: (argsJson, rules, todayIso) => decoder.decode(raw.calculateJsonBytes(argsJson, rules, todayIso)),
    calculateScreenWire: (argsJson, todayIso) => decoder.decode(raw.calculateScreenWireBytes(argsJson, todayIso)),
    parseDate: (text) => raw.parseDate(text),
    getItemCategory: (name) => raw.getItemCategory(name),
    getRoundedMonths: (y1, m1, d1, y2, m2, d2) => raw.getRoundedMonths(y1, m1, d1, y2, m2, d2),
    formatCurrency: (amount) => raw.formatCurrency(amount),
    decreeForDate: (year, month, day) => raw.decreeForDate(year, month, day),
    wearFieldNames: () => raw.wearFieldNames(),
    resolveWear: (wear, decree, norm) => raw.resolveWear(wear, decree, norm),
    decreeWear: (wear, decree, norm) => raw.decreeWear(wear, decree, norm),
  };
}
