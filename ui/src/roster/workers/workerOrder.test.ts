import { beforeAll, describe, expect, it } from 'vitest';
import type { Worker } from '../../data/records';
import { rosterRulesReady } from '../../data/roster/rules';
import { compareGroups, groupedWorkers } from './workerOrder';

beforeAll(async () => {
  await rosterRulesReady;
});

describe('the register order', () => {
  it('keeps the fixed groups first in their order, then other groups as plain text', () => {
    const groups = ['ГАРАЖ', 'БПК', 'ПРОЧИЕ', 'ХЛЕБОПЕКАРНЯ', 'АВТОБАЗА', 'КОТЕЛЬНАЯ'];
    expect([...groups].sort(compareGroups)).toEqual(['ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БПК', 'АВТОБАЗА', 'ГАРАЖ', 'ПРОЧИЕ']);
  });

  it('groups people by work object and orders names in Russian collation', () => {
    const w = (name: string, workplace: string): Worker => ({ name, workplace });
    const grouped = groupedWorkers([w('Ёлкин', 'ПИЩЕБЛОК'), w('Яковлев', 'Котельная'), w('Егоров', 'пищеблок'), w('Абрамов', 'Хлебопекарня'), w('Борисов', 'Гараж'), w('Воронин', '')]);
    expect(grouped.map((g) => [g.group, g.workers.map((x) => x.name)])).toEqual([
      ['ХЛЕБОПЕКАРНЯ', ['Абрамов']],
      ['ПИЩЕБЛОК', ['Егоров', 'Ёлкин']],
      ['КОТЕЛЬНАЯ', ['Яковлев']],
      ['ГАРАЖ', ['Борисов']],
      ['ПРОЧИЕ', ['Воронин']],
    ]);
  });
});
