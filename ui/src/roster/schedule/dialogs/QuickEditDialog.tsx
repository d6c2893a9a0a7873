// "Параметры осужденного": a quick correction of a person from the schedule, without leaving the grid.
import { useState } from 'react';
import { UserCog } from 'lucide-react';
import { Modal } from '../../../shell/ui/Modal';
import { Button } from '../../../shell/ui/Button';
import { TextInput } from '../../../shell/ui/TextInput';
import { Select } from '../../../shell/ui/Select';
import { DateField } from '../../../shell/ui/DateField';
import type { Worker, WorkerStatus } from '../../../data/records';

export interface QuickEditValues {
  name: string; workplace: string; position: string; hireDate: string; status: WorkerStatus; transferDate?: string; fireDate?: string;
}

const STATUSES: WorkerStatus[] = ['Активен', 'Переведен', 'Уволен'];

export function QuickEditDialog({ worker, onSave, onClose }: {
  worker: Worker;
  onSave: (values: QuickEditValues) => Promise<void> | void;
  onClose: () => void;
}) {
  const [v, setV] = useState<QuickEditValues>({
    name: worker.name ?? '', workplace: worker.workplace ?? '', position: worker.position ?? '', hireDate: worker.hireDate ?? '',
    status: worker.status ?? 'Активен', transferDate: worker.transferDate ?? '', fireDate: worker.fireDate ?? '',
  });
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const set = (patch: Partial<QuickEditValues>) => { setV((old) => ({ ...old, ...patch })); setError(''); };
  const submit = async () => {
    if (!v.name.trim() || !v.position.trim() || !v.workplace.trim()) { setError('Заполните обязательные поля!'); return; }
    setBusy(true);
    try { await onSave(v); } finally { setBusy(false); }
  };
  return (
    <Modal
      open
      onClose={onClose}
      closeOnBackdrop={false}
      title="Параметры осужденного"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300"><UserCog size={18} /></span>}
      testId="schedule-quick-edit-dialog"
      footer={(
        <>
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button onClick={() => void submit()} disabled={busy}>Сохранить</Button>
        </>
      )}
    >
      <div className="grid gap-4 sm:grid-cols-2">
        <TextInput label="ФИО" value={v.name} onChange={(e) => set({ name: e.target.value })} containerClassName="sm:col-span-2" />
        <TextInput label="Место работы" value={v.workplace} onChange={(e) => set({ workplace: e.target.value })} />
        <TextInput label="Должность" value={v.position} onChange={(e) => set({ position: e.target.value })} />
        <DateField label="Дата приема" value={v.hireDate} onChange={(hireDate) => set({ hireDate })} />
        <Select label="Статус" value={v.status} onChange={(status) => set({ status })} options={STATUSES.map((s) => ({ value: s, label: s }))} />
        {v.status === 'Переведен' && <DateField label="Дата перевода" value={v.transferDate ?? ''} onChange={(transferDate) => set({ transferDate })} />}
        {v.status === 'Уволен' && <DateField label="Дата увольнения" value={v.fireDate ?? ''} onChange={(fireDate) => set({ fireDate })} />}
      </div>
      {error && <p className="mt-3 text-xs text-rose-400" role="alert">{error}</p>}
    </Modal>
  );
}
