// Writes sample assignment orders for a visual check in LibreOffice and in a browser's print: one day's file, the
// month's archive, and the month's print page. Runs only when VELORT_DOCUMENTS_OUT names a folder
// (tools/render-documents.sh --samples sets it):
//
//   VELORT_DOCUMENTS_OUT=$PWD/../out/documents npx vitest run src/roster/assignments/writeSampleAssignments.test.ts
//
// The sample is the demo squad's schedule of February 2025 through the real engine.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import { db } from '../../data/db';
import { seedDemoData } from '../../data/roster/demo';
import { xlsWorkbook } from '../../shell/documents/xlsWorkbook';
import { worksheetsHtml } from '../../shell/documents/worksheetHtml';

const OUT = process.env.VELORT_DOCUMENTS_OUT;

describe.skipIf(!OUT)('sample assignments', () => {
  it('writes a day, the month archive and the month print', { timeout: 60_000 }, async () => {
    await mkdir(OUT!, { recursive: true });
    const { rosterRulesReady } = await import('../../data/roster/rules');
    await rosterRulesReady;
    await db.open();
    localStorage.setItem('zarn_instData', JSON.stringify({
      institution: 'ФКУ СИЗО-1', region: 'УЗАРН России по Тверской области', bossTitle: 'Начальник', bossRank: 'полковник внутренней службы', bossName: 'Смирнов А.Б.',
      okbiTitle: 'Начальник ОКБИ и ХО', okbiRank: 'майор внутренней службы', okbiName: 'Дронов В.Г.',
    }));
    await seedDemoData(2025, 2);
    const { daySheet, loadAssignmentsMonth, monthArchive, monthSheets } = await import('./assignmentOutput');
    const { signersForDay, compositionDateForDay } = await import('./signers');
    const { dayFileName, monthArchiveName } = await import('./dayDocument');
    const data = await loadAssignmentsMonth(2025, 2);
    const sheet = daySheet(data, 3, { signers: signersForDay('2025-02-03'), compositionDate: compositionDateForDay(2025, 2, 3) });
    await writeFile(join(OUT!, dayFileName(2025, 2, 3)), Buffer.from(xlsWorkbook(sheet)));
    await writeFile(join(OUT!, '..', monthArchiveName(2025, 2)), Buffer.from(await monthArchive(data)));
    await writeFile(join(OUT!, 'Печать_разнарядок_2_2025.html'), worksheetsHtml(monthSheets(data).slice(0, 3).map((s) => s.sheet), { title: 'Печать Разнарядок Месяц', zoom: 0.85 }));
  });
});
