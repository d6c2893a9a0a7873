// The schedule import's planning and the schedule document for a large squad: 300 file rows of 31 days against a
// register of 600 records, and the document of 300 people written as ".xls". Not part of the tests:
//   cd ui && npx vitest bench --run src/roster/schedule/import
import { bench, describe } from 'vitest';
import type { Worker } from '../../../data/records';
import { isAllowedCellText, monthDayStates, normalizeDateToIso, rosterRulesReady } from '../../../data/roster/rules';
import type { Cell, SheetRows } from '../../workers/import/planImport';
import { scheduleWorksheet } from '../document/scheduleDocument';
import { xlsWorkbook } from '../../../shell/documents/xlsWorkbook';
import { planScheduleImport } from './planScheduleImport';

await rosterRulesReady;
const SURNAMES = ['Иванов', 'Петров', 'Сидоров', 'Кузнецов', 'Смирнов', 'Попов', 'Васильев', 'Соколов', 'Михайлов', 'Новиков'];
const workers: Worker[] = Array.from({ length: 600 }, (_, i) => ({
  id: i + 1, name: `${SURNAMES[i % 10]}${Math.floor(i / 10)} Иван${i} Петрович`, workplace: ['ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'БПК'][i % 3],
  position: 'Повар', hireDate: '2025-01-10', isActive: i % 7 !== 0, status: 'Активен',
}));
const codes = ['1', '2', 'В', '-', '3', 'Б', '11/7'];
const rows: Cell[][] = [['ГРАФИК ИЮНЬ 2026'], ['ФИО', ...Array.from({ length: 31 }, (_, d) => `${d + 1}.06`)]];
for (let i = 0; i < 300; i++) {
  const w = workers[i * 2]!;
  const [surname, name, patronymic] = w.name.split(' ');
  rows.push([`${surname} ${name![0]}.${patronymic![0]}.`, ...Array.from({ length: 31 }, (_, d) => codes[(i + d) % codes.length]!)]);
}
const sheets: SheetRows[] = [{ name: 'Июнь', rows }];
const rules = { monthDayStates, normalizeDateToIso, isAllowedCellText };

describe('schedule import and document, 300 people', () => {
  bench('plan the import (300 rows x 31 days, 600 records)', () => {
    const result = planScheduleImport(sheets, workers, { year: 2026, month: 6 }, rules);
    if (!result.ok || result.plan.count !== 300) throw new Error('plan went wrong');
  });
  const people = workers.slice(0, 300).map((w, i) => ({ ...w, days: Object.fromEntries(Array.from({ length: 30 }, (_, d) => [String(d + 1), codes[(i + d) % 7]!])) }));
  bench('write the schedule document as .xls', () => {
    xlsWorkbook(scheduleWorksheet({ year: 2026, month: 6, version: null, people, holidays: new Set([12]), profile: null }));
  });
});
