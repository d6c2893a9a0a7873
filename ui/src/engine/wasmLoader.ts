// Instantiates an engine's WebAssembly build (engine/wasm/build.sh <name> writes generated/velort_<name>.*),
// in the browser and under Node (Vitest). Every engine's loader goes through here; each names its own module
// and wasm URL statically, so the bundler can find them.

function isNode(): boolean {
  return typeof process !== 'undefined' && !!process.versions?.node;
}

/** Under Node, where generated/ is a folder beside this file rather than an address. */
async function readGeneratedFileInNode(file: string): Promise<Uint8Array> {
  const fs = await import(/* @vite-ignore */ 'node:fs/promises');
  const url = await import(/* @vite-ignore */ 'node:url');
  const path = await import(/* @vite-ignore */ 'node:path');
  return fs.readFile(path.join(path.dirname(url.fileURLToPath(import.meta.url)), 'generated', file));
}

export interface EngineWasmOptions {
  wasmBinary?: Uint8Array;
  locateFile?: (file: string, prefix: string) => string;
}

export type EngineWasmFactory<Raw> = (options?: EngineWasmOptions) => Promise<Raw>;

/**
 * `importFactory` imports generated/velort_<name>.mjs; `wasmFile` is "velort_<name>.wasm" and `wasmUrl` its
 * bundled address (imported with `?url`).
 */
export async function instantiateEngine<Raw>(
  importFactory: () => Promise<{ default: EngineWasmFactory<Raw> }>,
  wasmFile: string,
  wasmUrl: string,
): Promise<Raw> {
  const factory = (await importFactory()).default;
  if (isNode()) {
    // Vitest/jsdom and Node scripts: the browser loader cannot fetch file paths, so hand it the bytes.
    return factory({ wasmBinary: new Uint8Array(await readGeneratedFileInNode(wasmFile)) });
  }
  return factory({ locateFile: (file: string) => (file.endsWith('.wasm') ? wasmUrl : file) });
}

/** A file engine/wasm/build.sh wrote beside a module (`file` in generated/, `url` its bundled address). */
export async function readGeneratedText(file: string, url: string): Promise<string> {
  if (isNode()) return new TextDecoder().decode(await readGeneratedFileInNode(file));
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response.text();
}

// Engines answer ASCII JSON (non-ASCII escaped), so 'latin1' decodes it exactly; it is the fastest decoder
// everywhere. The bytes are a view into the module's memory, valid only until the next call.
const asciiDecoder = new TextDecoder('latin1');

export function decodeAnswer(bytes: Uint8Array): string {
  return asciiDecoder.decode(bytes);
}

const encoder = new TextEncoder();

/** Writes a large input into the module's memory (engine/common's wasm_input.hpp) and answers its length in
 * bytes, for the call that reads it next: far cheaper than passing the string, which embind copies one code
 * unit at a time. A UTF-16 code unit takes at most three bytes of UTF-8. */
export function stageInput(module: { inputBuffer(size: number): Uint8Array }, text: string): number {
  return encoder.encodeInto(text, module.inputBuffer(text.length * 3)).written;
}
