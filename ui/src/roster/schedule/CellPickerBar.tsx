// The shift picker for the selected cell ("Смена", клик для выбора): every code in one row above the grid, so
// it never covers the cells; a choice is applied as if typed. "Направить на объект..." sends the person away.
import { MapPin } from 'lucide-react';
import { codeClasses } from './cellLook';
import type { ViewRow } from './gridView';

export function CellPickerBar({ active, year, month, choices, onPick, onObject }: {
  active: { row: ViewRow; day: number } | null;
  year: number;
  month: number;
  choices: readonly string[];
  onPick: (choice: string) => void;
  onObject: () => void;
}) {
  const date = active ? `${String(active.day).padStart(2, '0')}.${String(month).padStart(2, '0')}.${year}` : '';
  return (
    <div className="flex min-h-10 flex-wrap items-center gap-1.5 rounded-xl border border-white/10 bg-black/30 px-3 py-1" data-testid="cell-picker">
      <span className="mr-1 text-xs font-semibold text-slate-300">Смена <span className="font-normal text-slate-500">(клик для выбора)</span></span>
      {active ? (
        <>
          <span className="mr-2 max-w-[16rem] truncate text-xs text-slate-400" title={active.row.worker.name}>{active.row.worker.name}, {date}:</span>
          {choices.map((c) => (
            <button
              key={c}
              type="button"
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => onPick(c)}
              className={`h-7 min-w-8 rounded-md border border-white/10 px-2 text-xs font-bold transition hover:border-teal-300/60 ${codeClasses(c) || 'text-slate-300'}`}
            >
              {c}
            </button>
          ))}
          <button type="button" onMouseDown={(e) => e.preventDefault()} onClick={onObject} className="ml-auto flex h-7 items-center gap-1.5 rounded-md border border-white/10 px-2.5 text-xs font-semibold text-slate-200 hover:bg-white/10">
            <MapPin size={13} />Направить на объект...
          </button>
        </>
      ) : (
        <span className="text-xs text-slate-500">Выберите ячейку. Стрелки, Tab, Enter — переход; ввод заменяет значение; F2 — правка; Ctrl+V — блок из Excel.</span>
      )}
    </div>
  );
}
