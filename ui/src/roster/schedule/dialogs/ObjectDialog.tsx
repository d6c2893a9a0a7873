// "Период работы на объекте": sends a worker to another work object for a range of days, or back to the base.
import { useState } from 'react';
import { MapPin } from 'lucide-react';
import { Modal } from '../../../shell/ui/Modal';
import { Button } from '../../../shell/ui/Button';
import { Select } from '../../../shell/ui/Select';
import { TextInput } from '../../../shell/ui/TextInput';
import { OBJECT_CHOICES } from '../gridView';

export interface ObjectDialogProps {
  workerName: string;
  baseGroup: string;
  day: number;
  days: number;
  onSave: (object: string | null, from: number, to: number) => void;
  onClose: () => void;
}

const DEFAULT = '__default__';
const clampDay = (text: string, fallback: number, days: number) => {
  const n = Number.parseInt(text, 10);
  return Number.isFinite(n) ? Math.max(1, Math.min(days, n)) : fallback;
};

export function ObjectDialog({ workerName, baseGroup, day, days, onSave, onClose }: ObjectDialogProps) {
  const choices = OBJECT_CHOICES.filter((o) => o !== baseGroup);
  const [object, setObject] = useState<string>(choices[0] ?? DEFAULT);
  const [from, setFrom] = useState(String(day));
  const [to, setTo] = useState(String(days));
  const digits = (v: string) => v.replace(/\D/g, '').slice(0, 2);
  return (
    <Modal
      open
      onClose={onClose}
      title="Период работы на объекте"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300"><MapPin size={18} /></span>}
      testId="schedule-object-dialog"
      footer={(
        <>
          <Button variant="secondary" onClick={onClose}>Отмена</Button>
          <Button onClick={() => {
            const a = clampDay(from, day, days), b = clampDay(to, days, days);
            onSave(object === DEFAULT ? null : object, Math.min(a, b), Math.max(a, b));
          }}>Сохранить период</Button>
        </>
      )}
    >
      <p className="mb-4 text-slate-400">{workerName}</p>
      <div className="grid gap-4 sm:grid-cols-[1fr_110px_110px]">
        <Select
          label="Объект"
          value={object}
          onChange={setObject}
          options={[...choices.map((o) => ({ value: o, label: o })), { value: DEFAULT, label: `По умолчанию (${baseGroup})` }]}
        />
        <TextInput label="С числа" inputMode="numeric" value={from} onChange={(e) => setFrom(digits(e.target.value))} />
        <TextInput label="По число" inputMode="numeric" value={to} onChange={(e) => setTo(digits(e.target.value))} />
      </div>
    </Modal>
  );
}
