// "Смены:" above the grid: the codes used in the shown grid with their rule descriptions, then the fixed chips.
import { memo, useMemo } from 'react';
import type { ShiftRule } from '../../data/records';
import { codeClasses } from './cellLook';

const LEFT_OUT = new Set(['В', '-', 'КДС', 'О', 'Б', 'П', 'У', '']);
const FIXED: Array<[string, string]> = [['КДС', 'Длительные свидания'], ['О', 'Отпуск'], ['Б', 'Больничный'], ['-', 'Выходной']];

/** The codes of one row's cells. Rows keep their cell list while unchanged, so after a key only the edited row is read again. */
const rowCodes = new WeakMap<readonly string[], readonly string[]>();
function codesOf(row: readonly string[]): readonly string[] {
  let codes = rowCodes.get(row);
  if (!codes) {
    const found = new Set<string>();
    for (const text of row) {
      const at = text.indexOf('=');
      const code = (at < 0 ? text : text.slice(0, at)).trim().toUpperCase();
      if (!LEFT_OUT.has(code)) found.add(code);
    }
    rowCodes.set(row, (codes = [...found]));
  }
  return codes;
}

export const ScheduleLegend = memo(function ScheduleLegend({ cells, rules }: { cells: ReadonlyArray<readonly string[]>; rules: readonly ShiftRule[] }) {
  const used = useMemo(() => {
    const codes = new Set<string>();
    for (const row of cells) for (const code of codesOf(row)) codes.add(code);
    return [...codes].sort((a, b) => a.localeCompare(b, 'ru', { numeric: true }));
  }, [cells]);
  const describe = (code: string) => rules.find((r) => String(r.code ?? '').trim().toUpperCase() === code)?.description || `${code} смена`;
  return (
    <div className="flex flex-wrap items-center gap-1.5 text-xs" data-testid="schedule-legend">
      <span className="mr-1 font-semibold text-slate-400">Смены:</span>
      {used.map((code) => (
        <span key={code} title={describe(code)} className={`rounded-md px-2 py-0.5 font-semibold ${codeClasses(code)}`}>{code}</span>
      ))}
      {used.length > 0 && <span className="mx-1 h-4 w-px bg-white/10" />}
      {FIXED.map(([code, title]) => (
        <span key={code} title={title} className={`rounded-md border border-white/5 px-2 py-0.5 font-semibold ${codeClasses(code) || 'text-slate-400'}`}>
          {code} <span className="font-normal text-slate-500">{title}</span>
        </span>
      ))}
    </div>
  );
});
