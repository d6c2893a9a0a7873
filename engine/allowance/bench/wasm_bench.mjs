// Speed of the WebAssembly build under Node: the engine call alone, and the round trip the page pays per
// keystroke (JSON.stringify of the arguments, the call, JSON.parse of the answer), for the compact answer
// the wrapper uses and for the full records (native command's and screen's shapes).
//   node engine/allowance/bench/wasm_bench.mjs        (after engine/wasm/build.sh allowance)
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const generated = join(here, '../../../ui/src/engine/generated');
const factory = (await import(join(generated, 'velort_allowance.mjs'))).default;
const raw = await factory({ wasmBinary: readFileSync(join(generated, 'velort_allowance.wasm')) });
// As ui/src/engine/wasmLoader.ts does it: the answer is ASCII bytes in the module's memory.
const decoder = new TextDecoder('latin1');
const mod = {
  calculateJson: (args, rules, today) => decoder.decode(raw.calculateJsonBytes(args, rules, today)),
  calculateScreenWire: (args, today) => decoder.decode(raw.calculateScreenWireBytes(args, today)),
};

// Wall time and this process's CPU time per call (the CPU figure is steadier on a busy machine).
function measure(name, fn) {
  for (let i = 0; i < 200; i++) fn();  // warm-up (JIT, wasm tier-up)
  const wall = [];
  const cpu = [];
  for (let round = 0; round < 15; round++) {
    const n = 100;
    const c0 = process.cpuUsage();
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < n; i++) fn();
    wall.push(Number(process.hrtime.bigint() - t0) / n / 1e3);
    const c = process.cpuUsage(c0);
    cpu.push((c.user + c.system) / n);
  }
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`${name.padEnd(30)} wall ${median(wall).toFixed(0).padStart(6)} µs   cpu ${median(cpu).toFixed(0).padStart(6)} µs`);
}

for (const sex of ['M', 'F']) {
  const args = JSON.parse(readFileSync(join(here, `career_${sex}.json`), 'utf8'));
  const text = JSON.stringify(args);
  // The screen's path as the wrapper takes it: compact answer (its expansion into records is measured by
  // ui/src/engine/allowance.bench.ts).
  measure(`screen ${sex}: compact round trip`, () => JSON.parse(mod.calculateScreenWire(JSON.stringify(args), '2025-01-15')));
  for (const rules of ['screen', 'native']) {
    measure(`${rules} ${sex}: call only`, () => mod.calculateJson(text, rules, '2025-01-15'));
    measure(`${rules} ${sex}: JSON round trip`, () => JSON.parse(mod.calculateJson(JSON.stringify(args), rules, '2025-01-15')));
  }
}
