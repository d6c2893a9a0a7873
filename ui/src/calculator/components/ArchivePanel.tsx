// "Архив расчетов": saved calculations grouped by year, with load, edit and delete.

import { memo, useMemo, useState, type ReactNode } from 'react';
import { Archive, ChevronDown, Pencil, Trash2 } from 'lucide-react';
import { groupByYear } from '../model/archive';
import type { ArchiveRecord } from '../model/types';
import { Panel } from './Panel';

export interface ArchivePanelProps {
  records: ArchiveRecord[];
  /** From archiveHighlight(): the lower-cased name whose records are highlighted, or empty. */
  highlightFio: string;
  onLoad: (record: ArchiveRecord) => void;
  onEdit: (record: ArchiveRecord) => void;
  onDelete: (record: ArchiveRecord) => void;
}

/** The dismissal date in the local date format, or "Нейтральный" when there is none. */
function dismissalText(text: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (m) return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])).toLocaleDateString('ru-RU');
  return text || 'Нейтральный';
}

/**
 * The name of the locked calculation, whose records are highlighted; empty while nothing is locked, so that
 * typing a name does not redraw the list.
 */
export function archiveHighlight(employeeFio: string, locked: boolean): string {
  return locked ? employeeFio.trim().toLowerCase() : '';
}

export const ArchivePanel = memo(function ArchivePanel({ records, highlightFio, onLoad, onEdit, onDelete }: ArchivePanelProps) {
  const groups = useMemo(() => groupByYear(records), [records]);
  return (
    <Panel title="Архив расчетов" icon={<Archive size={18} className="text-indigo-300" />} badge={records.length} testId="archive-panel">
      {records.length === 0 ? (
        <p className="text-sm text-slate-500">Архив пуст. Сделайте свой первый расчет!</p>
      ) : (
        <div className="flex flex-col gap-3">
          {groups.map(([year, list]) => (
            <YearGroup key={year} year={year} count={list.length}>
              {list.map((record) => (
                <ArchiveLine
                  key={record.id}
                  record={record}
                  highlighted={highlightFio !== '' && record.employee_fio.trim().toLowerCase() === highlightFio}
                  onLoad={onLoad}
                  onEdit={onEdit}
                  onDelete={onDelete}
                />
              ))}
            </YearGroup>
          ))}
        </div>
      )}
    </Panel>
  );
});

interface ArchiveLineProps {
  record: ArchiveRecord;
  highlighted: boolean;
  onLoad: (record: ArchiveRecord) => void;
  onEdit: (record: ArchiveRecord) => void;
  onDelete: (record: ArchiveRecord) => void;
}

const ArchiveLine = memo(function ArchiveLine({ record, highlighted, onLoad, onEdit, onDelete }: ArchiveLineProps) {
  return (
    <li
      data-testid="archive-record"
      // Lines out of view are neither laid out nor painted: a long archive costs nothing while the user types.
      style={{ contentVisibility: 'auto', containIntrinsicSize: 'auto 58px' }}
      className={`flex items-center gap-2 rounded-xl border px-3 py-2 transition ${
        highlighted ? 'border-indigo-400/60 bg-indigo-500/15' : 'border-white/5 bg-black/20 hover:border-white/15'
      }`}
    >
      <button type="button" className="min-w-0 flex-1 text-left" onClick={() => onLoad(record)} title="Загрузить расчет">
        <span className="flex items-center gap-2">
          <span className="truncate text-sm font-semibold text-white">{record.employee_fio}</span>
          <span className={`shrink-0 rounded-full px-2 py-0.5 text-[10px] font-semibold ${
            record.dismissal_group === 'T' ? 'bg-amber-500/20 text-amber-200' : 'bg-teal-500/15 text-teal-200'
          }`}>
            {record.dismissal_group === 'T' ? 'Аттестат' : 'Справка'}
          </span>
        </span>
        <span className="block truncate text-xs text-slate-400">
          {record.employee_rank || 'Звание не указано'} • {dismissalText(record.dism_date)}
        </span>
      </button>
      <button
        type="button"
        title="Редактировать количество"
        aria-label={`Редактировать ${record.employee_fio}`}
        onClick={() => onEdit(record)}
        className="rounded-lg p-1.5 text-slate-400 transition hover:bg-white/10 hover:text-white"
      >
        <Pencil size={15} />
      </button>
      <button
        type="button"
        title="Удалить"
        aria-label={`Удалить ${record.employee_fio}`}
        onClick={() => onDelete(record)}
        className="rounded-lg p-1.5 text-slate-400 transition hover:bg-rose-500/15 hover:text-rose-300"
      >
        <Trash2 size={15} />
      </button>
    </li>
  );
});

function YearGroup({ year, count, children }: { year: number; count: number; children: ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <div>
      <button type="button" aria-expanded={open} onClick={() => setOpen(!open)} className="flex w-full items-center gap-2 py-1 text-left text-sm font-semibold text-slate-300">
        <ChevronDown size={16} className={`transition-transform ${open ? '' : '-rotate-90'}`} />
        {year} год
        <span className="rounded-full bg-white/10 px-2 text-xs text-slate-300">{count}</span>
      </button>
      {open && <ul className="mt-1 flex flex-col gap-1.5">{children}</ul>}
    </div>
  );
}
