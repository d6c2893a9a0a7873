// The schedule import's planning for 300, 750 and 1,500 file rows of 31 days, each against a register of twice
// as many records (the time should grow with the rows, not faster), and the document of 300 people written as
// ".xls". Not part of the tests:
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
const codes = ['1', '2', 'В', '-', '3', 'Б', '11/7'];
const rules = { monthDayStates, normalizeDateToIso, isAllowedCellText };

/** A register of twice `rows` records and a June file naming every other one by surname and initials. */
function squad(rows: number) {
  const workers: Worker[] = Array.from({ length: rows * 2 }, (_, i) => ({
    id: i + 1, name: `${SURNAMES[i % 10]}${Math.floor(i / 10)} Иван${i} Петрович`, workplace: ['ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'БПК'][i % 3],
    position: 'Повар', hireDate: '2025-01-10', isActive: i % 7 !== 0, status: 'Активен',
  }));
  const table: Cell[][] = [['ГРАФИК ИЮНЬ 2026'], ['ФИО', ...Array.from({ length: 31 }, (_, d) => `${d + 1}.06`)]];
  for (let i = 0; i < rows; i++) {
    const [surname, name, patronymic] = workers[i * 2]!.name.split(' ');
    table.push([`${surname} ${name![0]}.${patronymic![0]}.`, ...Array.from({ length: 31 }, (_, d) => codes[(i + d) % codes.length]!)]);
  }
  return { workers, sheets: [{ name: 'Июнь', rows: table }] as SheetRows[] };
}

describe('schedule import plan as the squad grows', () => {
  for (const size of [300, 750, 1500]) {
    const { workers, sheets } = squad(size);
    bench(`plan the import (${size} rows x 31 days, ${size * 2} records)`, () => {
      const result = planScheduleImport(sheets, workers, { year: 2026, month: 6 }, rules);
      if (!result.ok || result.plan.count !== size) throw new Error('plan went wrong');
    });
  }
});

const { workers } = squad(300);
describe('schedule document, 300 people', () => {
  const people = workers.slice(0, 300).map((w, i) => ({ ...w, days: Object.fromEntries(Array.from({ length: 30 }, (_, d) => [String(d + 1), codes[(i + d) % 7]!])) }));
  bench('write the schedule document as .xls', () => {
    xlsWorkbook(scheduleWorksheet({ year: 2026, month: 6, version: null, people, holidays: new Set([12]), profile: null }));
  });
});
