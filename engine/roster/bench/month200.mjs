// Writes bench/month_200.json: one month (March 2025) of 200 people as the stores keep them, for the
// timesheet and grid benchmarks (native and WebAssembly read the same file).
//   node engine/roster/bench/month200.mjs
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const places = ['ПИЩЕБЛОК', 'КОТЕЛЬНАЯ', 'ХЛЕБОПЕКАРНЯ', 'БАННО-ПРАЧЕЧНЫЙ КОМБИНАТ', 'ПОДСОБНЫЙ РАБОЧИЙ', 'Общий'];
const surnames = ['Иванов', 'Петров', 'Сидоров', 'Кузнецов', 'Смирнов', 'Попов', 'Васильев', 'Новиков', 'Фёдоров', 'Морозов'];
const patterns = [
  (t) => ['1', '2', 'В', 'В'][(t - 1) % 4],
  (t) => ['В', '1', '2', 'В'][(t - 1) % 4],
  (t) => ([0, 6].includes(new Date(2025, 2, t).getDay()) ? 'В' : '3'),
  (t) => (t >= 10 && t <= 14 ? 'Б' : ['2', 'В', '1', '2 = КОТЕЛЬНАЯ'][(t - 1) % 4]),
  (t) => (t % 7 === 0 ? '1 = 8,5' : t % 5 === 0 ? 'О' : '2'),
];

const workers = [];
const schedules = [];
for (let i = 1; i <= 200; i++) {
  const w = {
    id: i,
    name: `${surnames[i % 10]} ${String.fromCharCode(1040 + (i % 28))}. ${String.fromCharCode(1040 + ((i * 7) % 28))}. №${i}`,
    group: '1',
    position: i % 3 ? 'Повар' : 'машинист кочегар',
    workplace: places[i % places.length],
    hireDate: i % 17 === 0 ? '2025-03-10' : '2024-01-01',
    status: 'Активен',
    isActive: true,
    weeklyHours: i % 9 === 0 ? '36' : 40,
  };
  if (i % 23 === 0) Object.assign(w, { status: 'Уволен', isActive: false, fireDate: '20.03.2025' });
  if (i % 29 === 0) Object.assign(w, { status: 'Переведен', isActive: false, transferDate: '2025-03-15' });
  workers.push(w);
  const pattern = patterns[i % patterns.length];
  for (const [year, month, n] of [[2025, 2, 28], [2025, 3, 31]]) {
    const days = {};
    for (let t = 1; t <= n; t++) days[t] = pattern(t);
    schedules.push({ id: schedules.length + 1, workerId: i, year, month, days });
  }
}
const shiftRules = [
  { id: 1, code: '1', description: 'Дневная смена', startTime: '08:00', endTime: '20:00', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 11, nightHours: 0, weekendHours: 11 },
  { id: 2, code: '2', description: 'Ночная смена', startTime: '20:00', endTime: '08:00', lunchStart: '01:00', lunchEnd: '02:00', totalHours: 11, nightHours: 7, weekendHours: 11 },
  { id: 3, code: '3', description: 'Пятидневка', startTime: '08:40', endTime: '16:40', lunchStart: '12:00', lunchEnd: '13:00', totalHours: 7, nightHours: 0, weekendHours: 5 },
  { id: 4, code: 'В', description: 'Выходной', totalHours: 0, nightHours: 0, weekendHours: 0 },
  { id: 5, code: 'Б', description: 'Больничный', totalHours: 0, nightHours: 0, weekendHours: 0 },
  { id: 6, code: 'КДС', description: 'Длительные свидания (КДС)', startTime: '', endTime: '', totalHours: 0, nightHours: 0, weekendHours: 0 },
  { id: 7, code: 'О', description: 'Отпуск', totalHours: 0, nightHours: 0, weekendHours: 0 },
];
const holidays = [{ id: 1, year: 2025, month: 3, day: 10, isHoliday: true }];
const month = { year: 2025, month: 3, workers, shiftRules, schedules, holidays, defaultWeeklyHours: '40' };
writeFileSync(join(here, 'month_200.json'), JSON.stringify(month));
console.log(`month_200.json: ${workers.length} people, ${schedules.length} schedule rows`);
