import { describe, expect, it } from 'vitest';
import type { Worker } from '../../data/records';
import { compareGroups, groupedWorkers, workplaceGroup } from './workerOrder';

describe('the register order', () => {
  it.each([
    ['', 'ПРОЧИЕ'],
    ['Хлебопекарня', 'ХЛЕБОПЕКАРНЯ'],
    ['столовая', 'ПИЩЕБЛОК'],
    ['Котельная №2', 'КОТЕЛЬНАЯ'],
    ['свинарник', 'ПОДСОБНЫЙ'],
    ['Банно-прачечный комбинат', 'БПК'],
    ['вне зоны', 'БЕСКОНВОЙ'],
    ['Гараж', 'ГАРАЖ'],
  ])('puts the workplace %j into the group %j', (workplace, group) => {
    expect(workplaceGroup(workplace)).toBe(group);
  });

  it('keeps the fixed groups first in their order, then other groups as plain text', () => {
    const groups = ['ГАРАЖ', 'БПК', 'ПРОЧИЕ', 'ХЛЕБОПЕКАРНЯ', 'АВТОБАЗА', 'КОТЕЛЬНАЯ'];
    expect([...groups].sort(compareGroups)).toEqual(['ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БПК', 'АВТОБАЗА', 'ГАРАЖ', 'ПРОЧИЕ']);
  });

  it('groups people by work object and orders names in Russian collation', () => {
    const w = (name: string, workplace: string): Worker => ({ name, workplace });
    const grouped = groupedWorkers([w('Ёлкин', 'ПИЩЕБЛОК'), w('Яковлев', 'Котельная'), w('Егоров', 'пищеблок'), w('Абрамов', 'Хлебопекарня')]);
    expect(grouped.map((g) => [g.group, g.workers.map((x) => x.name)])).toEqual([
      ['ХЛЕБОПЕКАРНЯ', ['Абрамов']],
      ['ПИЩЕБЛОК', ['Егоров', 'Ёлкин']],
      ['КОТЕЛЬНАЯ', ['Яковлев']],
    ]);
  });
});
