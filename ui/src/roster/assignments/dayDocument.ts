// A day's assignment order ("РАЗНАРЯДКА") as a Worksheet: one description from which the ".xls" file, the print
// and the preview are all made. Every text taken from the records stays literal text.
import type { CellStyle, SheetCell, SheetRow, Worksheet } from '../../shell/documents/worksheet';
import { assignmentNumber, shortName, type DaySection } from './dayRoster';
import { isIsoDay, type AssignmentSigners } from './signers';
import { monthNames } from '../../shell/calendarNames';

/** Column widths as the order has always been laid out on screen, in pixels, turned into points (¾ pt each). */
export const DAY_COLUMNS: readonly number[] = [35, 85, 125, 165, 50, 120, 100, 80, 80, 95, 115].map((px) => px * 0.75);
const WIDTH = DAY_COLUMNS.length;
export const MONTHS_GENITIVE = monthNames('genitive');

export interface DayProfile {
  institution: string;
  region: string;
  bossTitle: string;
  bossRank: string;
  bossName: string;
}

export interface DayDocumentInput {
  year: number;
  month: number;
  day: number;
  sections: readonly DaySection[];
  signers: AssignmentSigners;
  /** "YYYY-MM-DD" the order is drawn up and approved on. */
  compositionDate: string;
  profile: DayProfile;
  /** The institution keeps its squad in cells (a remand centre). */
  cellMode: boolean;
  /** Used when the composition date cannot be read. */
  today?: Date;
}

/** '"05" мая 2026 г.' */
export function compositionDateText(iso: string, today = new Date()): string {
  const [y, m, d] = isIsoDay(iso) ? iso.split('-').map(Number) as [number, number, number] : [today.getFullYear(), today.getMonth() + 1, today.getDate()];
  return `"${String(d).padStart(2, '0')}" ${MONTHS_GENITIVE[m - 1]} ${y} г.`;
}

/** 'на "5" мая 2026 года' */
export const dayDateText = (year: number, month: number, day: number) => `на "${day}" ${MONTHS_GENITIVE[month - 1]} ${year} года`;

/** Register dates kept as "YYYY-MM-DD" print as "DD.MM.YYYY"; any other text prints as it stands. */
function registerDate(value: unknown): string {
  const text = String(value ?? '').trim();
  return isIsoDay(text) ? text.split('-').reverse().join('.') : text;
}

const BORDER: CellStyle = { border: true };
const wide = (value: string, style: CellStyle = {}): SheetCell => ({ value, colSpan: WIDTH, style });
const blankRow = (): SheetRow => ({ cells: [wide('')], height: 12 });

export function dayWorksheet(input: DayDocumentInput): Worksheet {
  const { year, month, day, sections, signers, profile, cellMode } = input;
  const dateLine = compositionDateText(input.compositionDate, input.today);
  const number = assignmentNumber(year, month, day);
  const rows: SheetRow[] = [];

  // Approval block over the last four columns.
  const approval = (value: string, style: CellStyle = {}): SheetRow => ({
    cells: [{ value: '', colSpan: WIDTH - 4 }, { value, colSpan: 4, style: { align: 'left', size: 10, ...style } }],
  });
  rows.push(approval('УТВЕРЖДАЮ:', { bold: true, size: 11 }));
  rows.push(approval(`${profile.bossTitle} ${profile.institution}`.trim()));
  rows.push(approval(profile.region));
  rows.push(approval(profile.bossRank));
  rows.push({
    cells: [{ value: '', colSpan: WIDTH - 4 }, { value: '_______________', colSpan: 2, style: { align: 'left', size: 10 } }, { value: profile.bossName, colSpan: 2, style: { align: 'left', size: 10, bold: true } }],
  });
  rows.push(approval(dateLine));
  rows.push(blankRow(), blankRow());

  rows.push({ cells: [wide(`Р А З Н А Р Я Д К А   № ${number}`, { bold: true, size: 14 })] });
  rows.push({ cells: [wide(`на вывод осужденных ${cellMode ? 'из числа отряда по хозяйственному обслуживанию' : 'на объекты работы'}`, { italic: true, size: 10 })] });
  rows.push({ cells: [wide(dayDateText(year, month, day), { bold: true })] });

  const head: CellStyle = { ...BORDER, fill: '#f2f2f2', bold: true, size: 8.5 };
  rows.push({
    height: 28,
    cells: ['№\nп/п', 'Камера №,\nотряд №', 'Должность', 'Ф.И.О. осужденных', 'Год\nрожд.', 'Статья\nУК РФ', 'Срок\nл/св', 'Начало\nсрока', 'Конец\nсрока', 'Категория\nпроф.учета', 'Отметка о невыводе\n(причина)']
      .map((value): SheetCell => ({ value, style: head })),
  });
  const group = [cellMode ? 'Обслуживающий персонал' : 'Осужденные', profile.institution, cellMode ? '(ХЛО)' : ''].filter(Boolean).join(' ');
  rows.push({ cells: [wide(group, { ...BORDER, fill: '#e6e6e6', bold: true })] });

  const body: CellStyle = { ...BORDER, size: 9 };
  for (const section of sections) {
    rows.push({ cells: [wide(section.heading, { ...BORDER, bold: true, size: 11, fill: '#f7f7f7' })] });
    for (const shift of section.groups) {
      if (shift.showHeading) rows.push({ cells: [wide(shift.label, { ...BORDER, bold: true, italic: true, size: 10, fill: '#fafafa' })] });
      shift.people.forEach((person, i) => {
        const w = person.worker;
        const born = typeof w.birthYear === 'number' && Number.isFinite(w.birthYear) && w.birthYear > 0 ? w.birthYear : null;
        rows.push({
          cells: [
            { value: i + 1, style: { ...body, numberFormat: '0' } },
            { value: String(w.cellNumber ?? ''), style: body },
            { value: String(w.position ?? ''), style: body },
            { value: shortName(String(w.name ?? '')), style: { ...body, bold: true, align: 'left' } },
            born === null ? { value: '', style: body } : { value: born, style: { ...body, numberFormat: '0' } },
            { value: String(w.crimeArticle ?? ''), style: body },
            { value: String(w.term ?? ''), style: body },
            { value: registerDate(w.termStart), style: body },
            { value: registerDate(w.termEnd), style: body },
            { value: String(w.category ?? ''), style: body },
            { value: '', style: body },
          ],
        });
      });
      rows.push({
        cells: [wide(`Итого подлежит выводу на работу ${shift.people.length} чел., в действительности выведено ____ чел. ${shift.workingTime}`, { ...BORDER, bold: true, italic: true, size: 10, align: 'left' })],
      });
    }
  }

  // Signatures: the title on the left, the name on the right, the rank under them.
  rows.push(blankRow());
  const label = (value: string): SheetRow => ({ cells: [wide(value, { bold: true, align: 'left' })] });
  const signer = (title: string, name: string, rank: string): SheetRow[] => [
    { cells: [{ value: title, colSpan: 7, style: { align: 'left', size: 10 } }, { value: name, colSpan: 4, style: { align: 'right', bold: true, size: 10 } }] },
    { cells: [wide(rank, { align: 'left', italic: true, size: 9, color: '#555555' })] },
  ];
  const date = (): SheetRow => ({ cells: [wide(dateLine, { align: 'left', size: 10 })] });
  rows.push(label('СОСТАВИЛ:'), ...signer(signers.creatorTitle, signers.creatorName, signers.creatorRank), date());
  rows.push(blankRow(), label('СОГЛАСОВАНО:'));
  rows.push(...signer(signers.deputyTitle, signers.deputyName.trim() || '____________________', signers.deputyRank), date());
  for (const [title, name, rank] of [
    [signers.operTitle, signers.operName, signers.operRank],
    [signers.ornTitle, signers.ornName, signers.ornRank],
    [signers.ovrTitle, signers.ovrName, signers.ovrRank],
  ] as const) {
    rows.push(blankRow(), ...signer(title, name, rank));
  }

  return {
    name: `Разнарядка ${day}`,
    title: 'Печать Разнарядки',
    columns: DAY_COLUMNS,
    rows,
    page: { landscape: false, marginCm: 1 },
  };
}

/** "Разнарядка_День_32_(1_2_2026).xls" */
export const dayFileName = (year: number, month: number, day: number) => `Разнарядка_День_${assignmentNumber(year, month, day)}_(${day}_${month}_${year}).xls`;

/** "Разнарядка_01_02_2026.xls", the name of a day inside the month's archive. */
export const monthEntryName = (year: number, month: number, day: number) =>
  `Разнарядка_${String(day).padStart(2, '0')}_${String(month).padStart(2, '0')}_${year}.xls`;

export const monthArchiveName = (year: number, month: number) => `Разнарядки_${month}_${year}.zip`;
