// The layers' import rule of the root eslint.config.mjs, run through ESLint with the tree's own
// configuration: the folder names recur (data/roster, engine/mealplan), so the rule must tell a workspace
// from its namesakes.
import path from 'node:path';
import { ESLint } from 'eslint';
import { describe, expect, test } from 'vitest';

const ui = path.resolve(import.meta.dirname, '..');
const eslint = new ESLint({ cwd: ui, cache: false });

async function layerErrors(file: string, source: string): Promise<string[]> {
  const [result] = await eslint.lintText(source, { filePath: path.join(ui, file) });
  return result.messages.filter((m) => m.ruleId === 'layers/boundaries').map((m) => m.message);
}

describe('the layers import rule', () => {
  test.each([
    ['src/calculator/x.ts', "import { a } from '../roster/schedule/editBuffer';", 'The calculator workspace imports the roster workspace'],
    ['src/roster/workers/x.ts', "export * from '../../mealplan/menu/week';", 'The roster workspace imports the mealplan workspace'],
    ['src/mealplan/x.ts', "void import('../calculator/CalculatorPage');", 'The mealplan workspace imports the calculator workspace'],
    ['src/shell/ui/x.ts', "import { a } from '../../roster/tour/tourEvents';", 'shell/ imports the roster workspace'],
    ['src/data/mealplan/x.ts', "import { a } from '../../mealplan/stock/stockPage';", 'data/ imports the mealplan workspace'],
    ['src/engine/x.ts', "export { a } from '../calculator/model/draft';", 'engine/ imports the calculator workspace'],
  ])('%s: %s is refused', async (file, source, message) => {
    const errors = await layerErrors(file, source);
    expect(errors).toHaveLength(1);
    expect(errors[0]).toContain(message);
  });

  test.each([
    ['src/data/mealplan/x.ts', "import { a } from '../../engine/mealplan';"],  // the engine's wrapper, not the workspace
    ['src/data/roster/x.ts', "import { a } from './workers';"],
    ['src/roster/x.ts', "import { a } from '../data/roster/workers';"],
    ['src/mealplan/x.ts', "import { a } from '../shell/events';"],
    ['src/roster/schedule/x.ts', "import { a } from '../workers/WorkersPage';"],  // within its own workspace
    ['src/app/x.ts', "import { a } from '../roster/RosterWorkspace';"],  // the routes load every workspace
  ])('%s: %s is allowed', async (file, source) => {
    expect(await layerErrors(file, source)).toEqual([]);
  });
});
