// Fails the build when a document writer (docx, SheetJS) is among the scripts a screen loads
// before it shows: the entry's and every workspace route module's static imports. The writers are big
// and only an export needs them, so they are loaded with `await import(...)` behind the export itself.
import type { Plugin } from 'vite';

const WRITER = /[\\/]node_modules[\\/](docx|@e965[\\/]xlsx)[\\/]/;
const ROUTES_MODULE = /[\\/]src[\\/]app[\\/]routes\.tsx$/;

export interface ChunkInfo {
  fileName: string;
  imports: readonly string[];
  moduleIds: readonly string[];
}

/** The writer modules in `root` or in any chunk it imports statically, directly or not. */
export function writerModulesReachable(root: ChunkInfo, chunks: ReadonlyMap<string, ChunkInfo>): string[] {
  const found: string[] = [];
  const seen = new Set<string>();
  const visit = (chunk: ChunkInfo) => {
    if (seen.has(chunk.fileName)) return;
    seen.add(chunk.fileName);
    found.push(...chunk.moduleIds.filter((id) => WRITER.test(id)));
    for (const file of chunk.imports) {
      const next = chunks.get(file);
      if (next) visit(next);
    }
  };
  visit(root);
  return found;
}

export function writersStayLazy(): Plugin {
  return {
    name: 'velort-writers-stay-lazy',
    apply: 'build',
    generateBundle(_options, bundle) {
      const chunks = new Map<string, ChunkInfo & { isEntry: boolean; facadeModuleId: string | null }>();
      for (const out of Object.values(bundle)) if (out.type === 'chunk') chunks.set(out.fileName, out);
      const routes = [...this.getModuleIds()].find((id) => ROUTES_MODULE.test(id));
      const routeModules = new Set(routes ? this.getModuleInfo(routes)?.dynamicallyImportedIds ?? [] : []);
      for (const chunk of chunks.values()) {
        if (!chunk.isEntry && !(chunk.facadeModuleId && routeModules.has(chunk.facadeModuleId))) continue;
        const writers = writerModulesReachable(chunk, chunks);
        if (writers.length > 0) {
          this.error(
            `${chunk.fileName} loads a document writer before its screen shows (${writers[0]}). ` +
              'Load it with `await import(...)` inside the export that needs it.',
          );
        }
      }
    },
  };
}
