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
    // One line of fixed height whatever is selected: the grid below must not move under the pointer between
    // the two clicks of a double click. Codes that do not fit scroll sideways.
    <div className="flex h-10 shrink-0 flex-nowrap items-center gap-1.5 overflow-x-auto overflow-y-hidden whitespace-nowrap rounded-xl border border-white/10 bg-black/30 px-3" data-testid="cell-picker">
      <span className="mr-1 shrink-0 text-xs font-semibold text-slate-300">Смена <span className="font-normal text-slate-500">(клик для выбора)</span></span>
      {active ? (
        <>
          <span className="mr-2 min-w-0 max-w-[16rem] shrink truncate text-xs text-slate-400" title={active.row.worker.name}>{active.row.worker.name}, {date}:</span>
          {choices.map((c) => (
            <button
              key={c}
              type="button"
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => onPick(c)}
              className={`h-7 min-w-8 shrink-0 rounded-md border border-white/10 px-2 text-xs font-bold transition hover:border-teal-300/60 ${codeClasses(c) || 'text-slate-300'}`}
            >
              {c}
            </button>
          ))}
          <button type="button" onMouseDown={(e) => e.preventDefault()} onClick={onObject} className="ml-auto flex h-7 shrink-0 items-center gap-1.5 rounded-md border border-white/10 px-2.5 text-xs font-semibold text-slate-200 hover:bg-white/10">
            <MapPin size={13} />Направить на объект...
          </button>
        </>
      ) : (
        <span className="truncate text-xs text-slate-500">Выберите ячейку. Стрелки, Tab, Enter — переход; ввод заменяет значение; F2 — правка; Ctrl+V — блок из Excel.</span>
      )}
    </div>
  );
}
