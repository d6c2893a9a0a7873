// Writes sample schedule documents for a visual check in LibreOffice and Chromium: the demo squad's live month
// (".xls" and the print page) and the same month as a frozen version in the archive's layout. Runs only when
// VELORT_DOCUMENTS_OUT names a folder (tools/render-documents.sh --samples sets it).
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import { db, sbHolidays, sbSchedules } from '../../../data/db';
import { seedDemoData } from '../../../data/roster/demo';
import { loadWorkers } from '../../../data/roster/workers';

const OUT = process.env.VELORT_DOCUMENTS_OUT;

describe.skipIf(!OUT)('sample schedule documents', () => {
  it('writes the live month and a version', { timeout: 60_000 }, async () => {
    await mkdir(OUT!, { recursive: true });
    const { buildMonthGrid, rosterRulesReady } = await import('../../../data/roster/rules');
    await rosterRulesReady;
    await db.open();
    await seedDemoData(2026, 6);
    await sbHolidays.add({ year: 2026, month: 6, day: 12, isHoliday: true });
    const workers = await loadWorkers();
    const rows = await sbSchedules.where({ year: 2026, month: 6 });
    // A typed hours value and an object assignment, as clerks write them.
    rows[0]!.days['2'] = '11/7';
    rows[0]!.days['3'] = '1 = КОТЕЛЬНАЯ';
    const grid = buildMonthGrid({ year: 2026, month: 6, workers, schedules: rows }).workers;
    const byId = new Map(workers.map((w) => [w.id!, w]));
    const { holidayDaySet, snapshotDocumentInput } = await import('./scheduleDocument');
    const { scheduleDocumentFile, scheduleDocumentHtml } = await import('./scheduleExport');
    const profile = { institution: 'ФКУ ИК-1', region: 'УЗАРН России по Тверской области', bossName: 'А. Б. Смирнов', okbiName: 'В. Г. Дронов' };
    const people = grid.map((g) => ({
      ...byId.get(g.workerId)!,
      days: Object.fromEntries(g.cells.flatMap((t, i) => (t ? [[String(i + 1), t]] : []))),
    }));
    const live = { year: 2026, month: 6, version: null, people, holidays: holidayDaySet(await sbHolidays.where({ year: 2026, month: 6 }), 2026, 6), profile, compositionDate: '2026-05-29' };
    const file = scheduleDocumentFile(live);
    await writeFile(join(OUT!, file.fileName), Buffer.from(await file.blob.arrayBuffer()));
    await writeFile(join(OUT!, 'График_печать_6_2026.html'), scheduleDocumentHtml(live));
    const version = snapshotDocumentInput({
      year: 2026, month: 6, version: 2, name: '2 (Корректировочный №2)', createdAt: '2026-06-10T09:00:00.000Z',
      data: {
        schedules: Object.fromEntries(people.map((p) => [String(p.id), p.days])),
        workers: people.map(({ days: _days, ...w }) => w),
        holidays: [{ year: 2026, month: 6, day: 12, isHoliday: true }],
        instData: profile,
        compositionDate: '2026-06-09',
      },
    }, { layout: 'archive' });
    const archived = scheduleDocumentFile(version);
    await writeFile(join(OUT!, archived.fileName), Buffer.from(await archived.blob.arrayBuffer()));
  });
});
