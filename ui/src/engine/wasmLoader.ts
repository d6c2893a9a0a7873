// Instantiates the WebAssembly build of the allowance engine, in the browser and under Node (Vitest).
import type { AllowanceWasmModule } from './wasmModule';
import wasmUrl from './generated/velort_allowance.wasm?url';

function isNode(): boolean {
  return typeof process !== 'undefined' && !!process.versions?.node;
}

export async function instantiateAllowanceModule(): Promise<AllowanceWasmModule> {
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
