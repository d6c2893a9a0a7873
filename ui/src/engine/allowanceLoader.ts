// Loads the allowance engine's WebAssembly build and gives its byte answers as strings.
import type { AllowanceWasmModule, RawAllowanceModule } from './wasmModule';
import { decodeAnswer, instantiateEngine } from './wasmLoader';
import wasmUrl from './generated/velort_allowance.wasm?url';

export async function instantiateAllowanceModule(): Promise<AllowanceWasmModule> {
  const raw = await instantiateEngine<RawAllowanceModule>(
    () => import('./generated/velort_allowance.mjs'),
    'velort_allowance.wasm',
    wasmUrl,
  );
  return {
    catalogueJson: () => decodeAnswer(raw.catalogueJsonBytes()),
    calculateJson: (argsJson, rules, todayIso) => decodeAnswer(raw.calculateJsonBytes(argsJson, rules, todayIso)),
    calculateScreenWire: (argsJson, todayIso) => decodeAnswer(raw.calculateScreenWireBytes(argsJson, todayIso)),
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
