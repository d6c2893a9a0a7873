// Shown over the grid while a frozen version is viewed: which version, when it was frozen, the way back.
import { Lock, Trash2, Undo2 } from 'lucide-react';
import type { ScheduleSnapshot } from '../../data/records';
import { Button } from '../../shell/ui/Button';
import { isoToDisplay } from '../../shell/dates';

const pad = (n: number) => String(n).padStart(2, '0');
function frozenAt(iso: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return iso;
  return `${pad(d.getDate())}.${pad(d.getMonth() + 1)}.${d.getFullYear()} ${pad(d.getHours())}:${pad(d.getMinutes())}`;
}

export function SnapshotBanner({ snapshot, onBack, onDelete }: { snapshot: ScheduleSnapshot; onBack: () => void; onDelete: () => void }) {
  return (
    <div className="flex flex-wrap items-center gap-3 rounded-2xl border border-sky-400/30 bg-sky-950/40 px-4 py-3 text-sm text-sky-100" role="status" data-testid="snapshot-banner">
      <Lock size={18} className="shrink-0 text-sky-300" />
      <p className="min-w-0 flex-1">
        Вы просматриваете <b>архивный снимок</b> графика ({snapshot.name}), сохраненный {frozenAt(snapshot.createdAt)}. Изменения в живом графике на него не влияют.
        {snapshot.data.compositionDate && <span className="block text-xs text-sky-200/70">Дата составления: {isoToDisplay(snapshot.data.compositionDate)}</span>}
      </p>
      <div className="flex gap-2">
        <Button variant="ghost" size="sm" icon={<Trash2 size={14} />} onClick={onDelete}>Удалить снимок</Button>
        <Button variant="secondary" size="sm" icon={<Undo2 size={14} />} onClick={onBack}>Вернуться к текущему</Button>
      </div>
    </div>
  );
}
