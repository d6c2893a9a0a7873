// Frozen versions of the month: the choice between the live grid and each version, and the freezing of a new
// version (its title and composition date are asked in a small dialog).
import { useState, type ReactNode } from 'react';
import { Snowflake } from 'lucide-react';
import type { ScheduleSnapshot } from '../../data/records';
import { Button } from '../../shell/ui/Button';
import { DateField } from '../../shell/ui/DateField';
import { Modal } from '../../shell/ui/Modal';
import { TextInput } from '../../shell/ui/TextInput';
import { showAlert } from '../../shell/ui/dialogs';

export function VersionPanel({ snapshots, selectedId, onSelect, compositionDate, onCompositionDate, readOnly, onFreeze, extra }: {
  snapshots: readonly ScheduleSnapshot[];
  selectedId: number | null;
  onSelect: (id: number | null) => void;
  compositionDate: string;
  onCompositionDate: (iso: string) => void;
  readOnly: boolean;
  onFreeze: (title: string) => Promise<void>;
  extra?: ReactNode;
}) {
  const [open, setOpen] = useState(false);
  const [title, setTitle] = useState('');
  const [busy, setBusy] = useState(false);
  const pill = (active: boolean) =>
    `flex shrink-0 flex-col items-start rounded-lg border px-2.5 py-1 text-left leading-tight transition ${
      active ? 'border-teal-400/50 bg-teal-500/15 text-teal-100' : 'border-white/10 bg-black/20 text-slate-300 hover:bg-white/5'
    }`;
  const freeze = async () => {
    setBusy(true);
    try {
      await onFreeze(title);
      setTitle('');
      setOpen(false);
    } catch (err) {
      console.error('[schedule] Версия не сохранена:', err);
      await showAlert(`Не удалось заморозить версию: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };
  return (
    <section className="flex flex-wrap items-center gap-2 rounded-2xl border border-white/10 bg-[#06141a]/80 p-2" data-testid="schedule-versions">
      <div className="flex min-w-0 flex-1 items-center gap-1.5 overflow-x-auto" role="radiogroup" aria-label="Версия графика">
        <button type="button" role="radio" aria-checked={selectedId === null} className={pill(selectedId === null)} onClick={() => onSelect(null)}>
          <span className="text-xs font-semibold">Текущий график (Живой)</span>
          <span className="text-[10px] text-slate-500">редактируется</span>
        </button>
        {snapshots.map((s) => (
          <button key={s.id} type="button" role="radio" aria-checked={selectedId === s.id} className={pill(selectedId === s.id)} onClick={() => onSelect(s.id!)}>
            <span className="flex items-center gap-1 text-xs font-semibold"><Snowflake size={11} className="text-sky-300" />{s.name}</span>
            <span className="text-[10px] text-slate-500">Версия {s.version}</span>
          </button>
        ))}
      </div>
      {extra}
      {!readOnly && (
        <Button size="sm" variant="secondary" onClick={() => setOpen(true)} icon={<Snowflake size={14} />} data-testid="schedule-freeze-open">Заморозить версию</Button>
      )}
      <Modal
        open={open}
        onClose={() => { if (!busy) setOpen(false); }}
        title="Заморозка версии графика"
        icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-sky-500/15 text-sky-300"><Snowflake size={18} /></span>}
        testId="schedule-freeze-dialog"
        footer={(
          <>
            <Button variant="secondary" onClick={() => setOpen(false)} disabled={busy}>Отмена</Button>
            <Button onClick={() => void freeze()} disabled={busy} icon={<Snowflake size={16} />}>Заморозить версию</Button>
          </>
        )}
      >
        <p className="mb-4 text-slate-400">Заморозка версии графика (напр. "0" — первичный/нулёвка, или "1" — корректировочный)</p>
        <div className="grid gap-4 sm:grid-cols-[1fr_180px]">
          <TextInput label="Название версии" value={title} onChange={(e) => setTitle(e.target.value)} placeholder="без названия — по номеру версии" autoFocus />
          <DateField label="Дата составления:" value={compositionDate} onChange={onCompositionDate} />
        </div>
      </Modal>
    </section>
  );
}
