// Writes the notices of the npm packages the program's UI is built from (the production dependencies
// in the lock file, which include everything the bundle can hold) as one gzip-compressed text:
// name, version, licence and the licence text each package ships. Their licences ask for these
// notices to travel with every copy of the program.
//   node third_party_notices.mjs <ui folder> <output .gz>
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const [uiDir, output] = process.argv.slice(2);
if (!uiDir || !output) {
  console.error('usage: node third_party_notices.mjs <ui folder> <output .gz>');
  process.exit(2);
}

const lock = JSON.parse(readFileSync(path.join(uiDir, 'package-lock.json'), 'utf8'));
const LICENCE_FILE = /^(licen[cs]e|copying|notice)([.-].*)?$/i;

const sections = [];
for (const [where, entry] of Object.entries(lock.packages ?? {})) {
  if (!where || entry.dev || entry.devOptional) continue;
  const dir = path.join(uiDir, where);
  const manifest = existsSync(path.join(dir, 'package.json'))
    ? JSON.parse(readFileSync(path.join(dir, 'package.json'), 'utf8'))
    : {};
  const name = manifest.name ?? where.slice(where.lastIndexOf('node_modules/') + 'node_modules/'.length);
  const licence = entry.license ?? manifest.license ?? manifest.licenses?.map((l) => l.type).join(' OR ') ?? 'not stated';
  const texts = existsSync(dir)
    ? readdirSync(dir)
        .filter((f) => LICENCE_FILE.test(f))
        .sort()
        .map((f) => readFileSync(path.join(dir, f), 'utf8').trim())
    : [];
  const author = typeof manifest.author === 'string' ? manifest.author : manifest.author?.name;
  sections.push(
    [
      `${name} ${entry.version ?? manifest.version ?? ''}`.trim(),
      `License: ${licence}`,
      ...(author ? [`Author: ${author}`] : []),
      '',
      texts.length ? texts.join('\n\n') : `(The package ships no licence text; its licence is ${licence}.)`,
    ].join('\n'),
  );
}
sections.sort((a, b) => a.localeCompare(b));

const rule = '-'.repeat(78);
const text = [
  'Velort includes the following software, built into its user interface. Each is',
  'distributed under the licence named with it.',
  '',
  ...sections.flatMap((s) => [rule, s, '']),
].join('\n');
writeFileSync(output, gzipSync(Buffer.from(text, 'utf8'), { level: 9 }));
