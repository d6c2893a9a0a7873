// Loads the roster engine's WebAssembly build.
import type { RawRosterModule } from './rosterWasmModule';
import { instantiateEngine } from './wasmLoader';
import wasmUrl from './generated/velort_roster.wasm?url';

export function instantiateRosterModule(): Promise<RawRosterModule> {
  return instantiateEngine<RawRosterModule>(() => import('./generated/velort_roster.mjs'), 'velort_roster.wasm', wasmUrl);
}
