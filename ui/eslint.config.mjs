// The UI's lint: the recommended JavaScript and TypeScript rules, the React hooks rules, and the layers'
// import boundaries. Syntax only (no type information), so it runs in seconds on the whole tree.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const SRC = path.join(path.dirname(fileURLToPath(import.meta.url)), 'src');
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
  { ignores: ['dist/**', 'public/**', 'src/engine/generated/**'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  reactHooks.configs.flat.recommended,
  {
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: {
        window: 'readonly', document: 'readonly', navigator: 'readonly', console: 'readonly',
      },
    },
    rules: {
      // TypeScript reports undefined names itself, with the DOM and Node types it knows.
      'no-undef': 'off',
      // The unused-name check is tsc's (noUnusedLocals, noUnusedParameters); "_" marks a deliberate one.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' }],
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
    files: ['src/**'],
    plugins: { layers },
    rules: { 'layers/boundaries': 'error' },
  },
);
