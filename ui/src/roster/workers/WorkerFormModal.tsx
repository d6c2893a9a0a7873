// The card form of one person: a new card, an edited one, or a re-hire after dismissal (a new record).
// The browser's own required-field check runs before the save.
import { useState, type FormEvent } from 'react';
import { UserPlus } from 'lucide-react';
import type { WorkerStatus } from '../../data/records';
import type { WorkerCard } from '../../data/roster/workers';
import { Modal } from '../../shell/ui/Modal';
import { Button } from '../../shell/ui/Button';
import { TextInput } from '../../shell/ui/TextInput';
import { Select } from '../../shell/ui/Select';
import { DateField } from '../../shell/ui/DateField';
import { unitLabels } from '../frame/cellMode';

export type CardMode = 'new' | 'edit' | 'rehire';

const TITLES: Record<CardMode, string> = {
  new: 'Новый осужденный (Хозобслуживание)',
  edit: 'Редактировать карточку осужденного',
  rehire: 'Повторный прием осужденного (Новый ID)',
};
const STATUSES: WorkerStatus[] = ['Активен', 'Переведен', 'Уволен'];
const NORMS = ['40', '36', '35', '24'];
/** Dates the masked fields accept. */
const MIN_DATE = '1900-01-01';
const MAX_DATE = '2100-12-31';
/** The calendar's year list: from 1960 to five years ahead. */

export function WorkerFormModal({ mode, initial, cellMode, onSave, onClose }: {
  mode: CardMode;
  initial: WorkerCard;
  cellMode: boolean;
  onSave: (card: WorkerCard) => Promise<void>;
  onClose: () => void;
}) {
  const [card, setCard] = useState<WorkerCard>(initial);
  const [busy, setBusy] = useState(false);
  const set = (patch: Partial<WorkerCard>) => setCard((c) => ({ ...c, ...patch }));
  const text = (field: keyof WorkerCard) => ({
    value: String(card[field] ?? ''),
    onChange: (e: { target: { value: string } }) => set({ [field]: e.target.value } as Partial<WorkerCard>),
  });
  const status = (card.status || 'Активен') as WorkerStatus;
  const unit = unitLabels(cellMode);
  const norm = String(card.weeklyHours ?? 40);

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setBusy(true);
    try {
      await onSave(card);
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      closeOnBackdrop={false}
      width="xl"
      title={TITLES[mode]}
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300"><UserPlus size={18} /></span>}
      testId="worker-form"
    >
      <form id="tour-worker-modal-container" onSubmit={(e) => void submit(e)} className="grid gap-5">
        <fieldset className="grid gap-4 sm:grid-cols-6">
          <legend className="mb-3 text-xs font-bold uppercase tracking-wider text-teal-300/80">Работа</legend>
          <TextInput label="ФИО (полностью)" required autoFocus containerClassName="sm:col-span-4" {...text('name')} />
          <TextInput label="Год рождения" inputMode="numeric" containerClassName="sm:col-span-2" {...text('birthYear')} />
          <TextInput label="Место работы (объект)" required placeholder="ПИЩЕБЛОК" containerClassName="sm:col-span-3" {...text('workplace')} />
          <TextInput label="Должность" required placeholder="Повар" containerClassName="sm:col-span-3" {...text('position')} />
          <TextInput label={unit.field} containerClassName="sm:col-span-2" {...text('cellNumber')} />
          <DateField label="Дата приема на работу" value={card.hireDate ?? ''} onChange={(hireDate) => set({ hireDate })} min={MIN_DATE} max={MAX_DATE} containerClassName="sm:col-span-2" />
          <Select label="Норма часов в неделю" value={NORMS.includes(norm) ? norm : '40'} onChange={(v) => set({ weeklyHours: Number(v) })}
            options={NORMS.map((n) => ({ value: n, label: `${n} ч` }))} containerClassName="sm:col-span-2" />
        </fieldset>

        <fieldset className="grid gap-4 sm:grid-cols-6">
          <legend className="mb-3 text-xs font-bold uppercase tracking-wider text-teal-300/80">Приговор и учет</legend>
          <TextInput label="Статья" containerClassName="sm:col-span-2" {...text('crimeArticle')} />
          <TextInput label="Срок" containerClassName="sm:col-span-2" {...text('term')} />
          <TextInput label="Профучет (категория)" containerClassName="sm:col-span-2" {...text('category')} />
          <TextInput label="Начало срока" containerClassName="sm:col-span-3" {...text('termStart')} />
          <TextInput label="Конец срока" containerClassName="sm:col-span-3" {...text('termEnd')} />
        </fieldset>

        <fieldset className="grid gap-4 sm:grid-cols-6">
          <legend className="mb-3 text-xs font-bold uppercase tracking-wider text-teal-300/80">Статус</legend>
          <Select label="Статус" value={status} onChange={(v) => set({ status: v })} options={STATUSES.map((s) => ({ value: s, label: s }))} containerClassName="sm:col-span-2" />
          {status === 'Уволен' && (
            <DateField label="Дата увольнения (последний рабочий день)" value={card.fireDate ?? ''} onChange={(fireDate) => set({ fireDate })} min={MIN_DATE} max={MAX_DATE} containerClassName="sm:col-span-3" />
          )}
          {status === 'Переведен' && (
            <>
              <DateField label="Дата перевода" value={card.transferDate ?? ''} onChange={(transferDate) => set({ transferDate })} min={MIN_DATE} max={MAX_DATE} containerClassName="sm:col-span-2" />
              <TextInput label="Новая должность" containerClassName="sm:col-span-2" {...text('newPosition')} />
              <TextInput label="Новое место работы" containerClassName="sm:col-span-3" {...text('newWorkplace')} />
              <p className="self-end pb-2 text-xs text-slate-500 sm:col-span-3">С даты перевода будет создана новая карточка для новой должности.</p>
            </>
          )}
          <TextInput label="Примечание" containerClassName="sm:col-span-6" {...text('notes')} />
        </fieldset>

        <div className="flex flex-wrap justify-end gap-2 border-t border-white/5 pt-4">
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button type="submit" id="tour-worker-save-btn" disabled={busy}>{busy ? 'Сохранение...' : 'Сохранить'}</Button>
        </div>
      </form>
    </Modal>
  );
}
