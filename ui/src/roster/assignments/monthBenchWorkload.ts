// The workload of bench/assignments-month.mjs (run by it through Vitest, not part of the test suite): a squad of
// 200 people with every day of a 31-day month filled, the calendar's daily counts and the month's ZIP of day
// files made as the page makes them. Writes its figures to the file named by VELORT_BENCH_OUT.
import { writeFileSync } from 'node:fs';
import { test } from 'vitest';
import type { ShiftRule, Worker } from '../../data/records';
import { rosterRulesReady } from '../../data/roster/rules';
import { monthArchive, type AssignmentsMonth } from './assignmentOutput';
import { dailyCounts } from './dayRoster';

const PLACES = ['ПИЩЕБЛОК', 'ХЛЕБОПЕКАРНЯ', 'КОТЕЛЬНАЯ', 'БПК', 'ПОДСОБНЫЙ РАБОЧИЙ', 'Гараж'];
const CODES = ['1', '2', 'В', 'Д', '1 = КОТЕЛЬНАЯ', '2 = 11/7', 'Б'];

test('a month of 200 people', async () => {
  await rosterRulesReady;
  const workers: Worker[] = Array.from({ length: 200 }, (_, i) => ({
    id: i + 1, name: `Фамилия${i} Имя${i} Отчество${i}`, workplace: PLACES[i % PLACES.length], position: 'Рабочий', hireDate: '2024-01-01',
    status: i % 50 === 7 ? 'Уволен' : 'Активен', fireDate: i % 50 === 7 ? '2025-03-15' : '', isActive: i % 50 !== 7,
    cellNumber: `${100 + (i % 40)}`, birthYear: 1970 + (i % 30), crimeArticle: 'ст. 158 ч. 2 УК РФ', term: '3 г.', termStart: '2023-01-01', termEnd: '2026-01-01', category: 'не состоит',
  }));
  const rules: ShiftRule[] = [
    { code: '1', description: 'Дневная смена', totalHours: 11, startTime: '08:00', endTime: '20:00' },
    { code: '2', description: 'Ночная смена', totalHours: 11, startTime: '20:00', endTime: '08:00' },
    { code: 'Д', description: 'Пятидневка', totalHours: 8 },
  ];
  const days = new Map(workers.map((w, i) => [w.id!, Object.fromEntries(Array.from({ length: 31 }, (_, d) => [String(d + 1), CODES[(i + d) % CODES.length]!]))]));
  const data: AssignmentsMonth = { year: 2025, month: 3, workers, rules, days, holidays: new Set([8]) };
  const rounds = Number(process.env.VELORT_BENCH_ROUNDS ?? 3);
  const results = [];
  for (let r = 0; r < rounds; r++) {
    const t0 = performance.now();
    const counts = dailyCounts(workers, days, 2025, 3, 31);
    const t1 = performance.now();
    const zip = await monthArchive(data);
    const t2 = performance.now();
    results.push({ countsMs: t1 - t0, zipMs: t2 - t1, zipBytes: zip.length, peopleDays: counts.reduce((a, b) => a + b, 0) });
  }
  writeFileSync(process.env.VELORT_BENCH_OUT ?? '/dev/null', JSON.stringify({ results, maxRssMiB: process.resourceUsage().maxRSS / 1024 }));
}, 300_000);
