// Writes a sample timesheet form (and its archive layout) for a visual check in LibreOffice, and the rows it was made from. Runs only
// when VELORT_DOCUMENTS_OUT names a folder (tools/render-documents.sh --samples sets it):
//
//   VELORT_DOCUMENTS_OUT=$PWD/../out/documents npx vitest run src/roster/timesheet/writeSampleTimesheet.test.ts
//
// The sample is the demo squad's schedule of February 2025 (with 23 February a holiday) through the real engine.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import { db } from '../../data/db';
import { seedDemoData } from '../../data/roster/demo';
import { loadHolidayYear } from '../../data/roster/productionCalendar';
import { xlsWorkbook } from '../../shell/documents/xlsWorkbook';
import { worksheetHtml } from '../../shell/documents/worksheetHtml';

const OUT = process.env.VELORT_DOCUMENTS_OUT;

describe.skipIf(!OUT)('sample timesheet', () => {
  it('writes the form and its rows', { timeout: 60_000 }, async () => {
    await mkdir(OUT!, { recursive: true });
    const { rosterRulesReady } = await import('../../data/roster/rules');
    await rosterRulesReady;
    await db.open();
    await loadHolidayYear(2025, { baseUrl: 'http://127.0.0.1:9' });
    await seedDemoData(2025, 2);
    const { holidayDays, liveRows, loadTimesheetMonth } = await import('./loadTimesheet');
    const { timesheetWorksheet } = await import('./timesheetForm');
    const data = await loadTimesheetMonth(2025, 2);
    const rows = liveRows(2025, 2, data);
    const sheetInput: Parameters<typeof timesheetWorksheet>[0] = {
      year: 2025, month: 2, rows, holidays: holidayDays(data.holidays), version: 0,
      profile: { institution: 'ФКУ ИК-1', region: 'УЗАРН России по Тверской области', bossTitle: 'Начальник', bossName: 'А. Б. Смирнов', okpo: '08558500' },
      signers: { creatorTitle: 'Начальник ОКБИ и ХО', creatorName: 'В. Г. Дронов', executorTitle: 'Зам начальник ОКБИ и ХО', executorName: 'Е. Ж. Зотов', accTitle: 'Главный бухгалтер', accName: 'И. К. Лаптева' },
      profileSaved: true, cellMode: false, today: '01.03.2025', forFile: true,
    };
    const sheet = timesheetWorksheet(sheetInput);
    await writeFile(join(OUT!, 'Табель_2_2025_VLive.xls'), Buffer.from(xlsWorkbook(sheet)));
    // The same rows as the archive writes a frozen version 1 of them.
    const archived = timesheetWorksheet({ ...sheetInput, version: 1, cellMode: true, today: '28.02.2025', layout: 'archive' });
    await writeFile(join(OUT!, 'Табель_2_2025_Версия_1.xls'), Buffer.from(xlsWorkbook(archived)));
    await writeFile(join(OUT!, '..', 'timesheet-rows.json'), JSON.stringify(rows));
    // A squad of 35 (the demo's ten people repeated under other names) runs to a second page: the file and the
    // print page must break between people, repeat the header and keep the signatures with the last rows.
    const surnames = ['Абрамов', 'Белов', 'Воронин', 'Гусев', 'Денисов', 'Ежов', 'Жуков'];
    const squad = Array.from({ length: 35 }, (_, i) => ({ ...rows[i % rows.length]!, workerId: i + 1, name: `${surnames[i % 7]} ${rows[i % rows.length]!.name.split(' ').slice(1).join(' ')} ${Math.floor(i / 7) + 1}` }));
    const large = timesheetWorksheet({ ...sheetInput, rows: squad });
    await writeFile(join(OUT!, 'Табель_35_человек.xls'), Buffer.from(xlsWorkbook(large)));
    await writeFile(join(OUT!, 'Табель_35_человек_печать.html'), worksheetHtml(timesheetWorksheet({ ...sheetInput, rows: squad, forFile: false })));
  });
});
