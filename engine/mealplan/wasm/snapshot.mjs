// Writes the engine's catalogue (norms, categories, tabs and the seed tables: what it answers without any
// input) next to the module, at build time. The page reads that file instead of asking the engine at
// start: building it inside the page took WebKit 100-160 ms on the main thread, on every start.
//   node snapshot.mjs <velort_mealplan.mjs> <velort_mealplan.wasm> <out.json>
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [modulePath, wasmPath, outPath] = process.argv.slice(2);
const factory = (await import(pathToFileURL(modulePath).href)).default;
const engine = await factory({ wasmBinary: new Uint8Array(readFileSync(wasmPath)) });
writeFileSync(outPath, Buffer.from(engine.catalogueJsonBytes()));
