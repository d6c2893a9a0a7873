// The shared table of names (read by the engines' test too) is in Intl.Collator('ru')'s order, and the pages'
// comparison gives that order from any start.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { compareNames } from './russianOrder';

const tablePath = join(dirname(fileURLToPath(import.meta.url)), '../../../engine/common/tests/names_in_russian_order.json');
const { names } = JSON.parse(readFileSync(tablePath, 'utf8')) as { names: string[] };

describe('the order of names', () => {
  it('is the collator\'s order of the shared table', () => {
    expect([...names].sort(new Intl.Collator('ru').compare)).toEqual(names);
  });

  it('sorts the table from reverse and rotated starts, no two names equal', () => {
    const half = Math.floor(names.length / 2);
    for (const start of [[...names].reverse(), [...names.slice(half), ...names.slice(0, half)]]) {
      expect(start.sort(compareNames)).toEqual(names);
    }
    for (let i = 1; i < names.length; i++) expect(compareNames(names[i - 1], names[i])).toBeLessThan(0);
  });

});
