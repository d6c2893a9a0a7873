// The lint of the TypeScript and JavaScript tree (ui/, tests/, bench/): the recommended JavaScript and
// TypeScript rules, React's hooks rules for the UI, and the UI layers' import boundaries. Syntax only (no
// type information), so it runs in seconds.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

// The tools are the UI's devDependencies (ui/node_modules); this file sits at the root so that the tests and
// benchmarks beside ui/ are linted by the same rules.
const ROOT = path.dirname(fileURLToPath(import.meta.url));
const fromUi = createRequire(path.join(ROOT, 'ui', 'package.json'));
const load = async (name) => (await import(pathToFileURL(fromUi.resolve(name)).href)).default;
const js = await load('@eslint/js');
const reactHooks = await load('eslint-plugin-react-hooks');
const tseslint = await load('typescript-eslint');

const SRC = path.join(ROOT, 'ui', 'src');
const WORKSPACES = ['calculator', 'roster', 'mealplan'];
const SHARED = ['shell', 'data', 'engine'];

// The layers of src/ and what each may import, decided on the resolved path of every relative import
// (the folder names recur: data/roster and engine/mealplan are not the workspaces). A workspace never
// imports another, so each stays loaded on its own and removable; shell/, data/ and engine/ serve every
// workspace and never import one. Anything else (app/, packages) is free.
const layerOf = (file) => {
  const relative = path.relative(SRC, file);
  if (relative.startsWith('..') || path.isAbsolute(relative)) return null;
  return relative.split(path.sep)[0];
};
const layers = {
  rules: {
    boundaries: {
      meta: { type: 'problem', schema: [] },
      create(context) {
        const from = layerOf(context.filename);
        if (!WORKSPACES.includes(from) && !SHARED.includes(from)) return {};
        const check = (node) => {
          const source = node.source?.value;
          if (typeof source !== 'string' || !source.startsWith('.')) return;
          const to = layerOf(path.resolve(path.dirname(context.filename), source));
          if (to === from || !WORKSPACES.includes(to)) return;
          context.report({
            node: node.source,
            message: WORKSPACES.includes(from)
              ? `The ${from} workspace imports the ${to} workspace: move what both need into shell/, data/ or engine/.`
              : `${from}/ imports the ${to} workspace: shared layers never import a workspace; let it pass what is needed in.`,
          });
        };
        return { ImportDeclaration: check, ExportNamedDeclaration: check, ExportAllDeclaration: check, ImportExpression: check };
      },
    },
  },
};

export default tseslint.config(
  // The engines' generated WebAssembly glue is emscripten's, not ours.
  { ignores: ['ui/dist/**', 'ui/public/**', 'ui/src/engine/generated/**', 'ui/node_modules/**', 'build*/**', 'out/**'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    rules: {
      // TypeScript reports undefined names itself, with the DOM and Node types it knows.
      'no-undef': 'off',
      // "_" marks a name left unused on purpose (a callback's parameter, a skipped element).
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' }],
    },
  },
  // React's rules for the UI only: the tests' and benchmarks' use…() helpers are test fixtures, not hooks.
  { ...reactHooks.configs.flat.recommended, files: ['ui/**'] },
  {
    files: ['ui/**'],
    rules: {
      'react-hooks/exhaustive-deps': 'error',
      // Two of the React Compiler's checks are off until the pages they flag are reworked: 25 effects that
      // copy props into state (the edit fields' resync, the engine gates) and 12 reads of a ref's latest
      // value during render (the schedule grid and page, the calculator's state). Each is deliberate
      // today; turning them on means rewriting those pages, not silencing them one by one.
      'react-hooks/set-state-in-effect': 'off',
      'react-hooks/refs': 'off',
    },
  },
  {
    files: ['ui/src/**'],
    plugins: { layers },
    rules: { 'layers/boundaries': 'error' },
  },
);
