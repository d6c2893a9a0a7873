import { describe, expect, it } from 'vitest';
import { writerModulesReachable, type ChunkInfo } from './writersStayLazy';

const chunk = (fileName: string, imports: string[], moduleIds: string[]): ChunkInfo => ({ fileName, imports, moduleIds });

// entry -> shared -> (nothing); page -> shared, page -> writer-bundle (static); lazy.js holds writers
// but is only reached dynamically, so it is not in any list of imports.
const CHUNKS = new Map(
  [
    chunk('entry.js', ['shared.js'], ['/repo/ui/src/app/main.tsx', '/repo/ui/node_modules/react/index.js']),
    chunk('shared.js', [], ['/repo/ui/src/shell/ui/Button.tsx']),
    chunk('page.js', ['shared.js', 'writer.js'], ['/repo/ui/src/roster/RosterWorkspace.tsx']),
    chunk('writer.js', [], ['/repo/ui/node_modules/@e965/xlsx/xlsx.mjs']),
    chunk('lazy.js', [], ['/repo/ui/node_modules/@e965/xlsx/xlsx.mjs', '/repo/ui/node_modules/docx/dist/index.mjs']),
    chunk('cycle-a.js', ['cycle-b.js'], []),
    chunk('cycle-b.js', ['cycle-a.js'], ['/repo/ui/node_modules/docx/dist/index.mjs']),
  ].map((c) => [c.fileName, c]),
);

describe('writerModulesReachable', () => {
  it.each([
    ['a screen without writers', 'entry.js', []],
    ['a writer imported statically through another chunk', 'page.js', ['/repo/ui/node_modules/@e965/xlsx/xlsx.mjs']],
    ['writers in the chunk itself', 'lazy.js', ['/repo/ui/node_modules/@e965/xlsx/xlsx.mjs', '/repo/ui/node_modules/docx/dist/index.mjs']],
    ['a cycle of imports', 'cycle-a.js', ['/repo/ui/node_modules/docx/dist/index.mjs']],
  ])('%s', (_name, root, expected) => {
    expect(writerModulesReachable(CHUNKS.get(root)!, CHUNKS)).toEqual(expected);
  });
});
