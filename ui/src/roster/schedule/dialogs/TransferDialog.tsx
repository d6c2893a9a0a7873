// "Оформление перевода" from a schedule cell: the person moves to a new post from the clicked day.
import { useState } from 'react';
import { ArrowRightLeft } from 'lucide-react';
import { Modal } from '../../../shell/ui/Modal';
import { Button } from '../../../shell/ui/Button';
import { TextInput } from '../../../shell/ui/TextInput';
import { isoToDisplay } from '../../../shell/dates';

export function TransferDialog({ workerName, dateIso, onSave, onClose }: {
  workerName: string;
  dateIso: string;
  onSave: (workplace: string, position: string) => Promise<void> | void;
  onClose: () => void;
}) {
  const [workplace, setWorkplace] = useState('');
  const [position, setPosition] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    if (!workplace.trim() || !position.trim()) { setError('Заполните все поля перевода!'); return; }
    setBusy(true);
    try { await onSave(workplace, position); } finally { setBusy(false); }
  };
  return (
    <Modal
      open
      onClose={onClose}
      closeOnBackdrop={false}
      title="Оформление перевода"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-sky-500/15 text-sky-300"><ArrowRightLeft size={18} /></span>}
      testId="schedule-transfer-dialog"
      footer={(
        <>
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button onClick={() => void submit()} disabled={busy}>Перевести</Button>
        </>
      )}
    >
      <p className="mb-4">{workerName} — перевод с {isoToDisplay(dateIso)}</p>
      <div className="grid gap-4">
        <TextInput label="Новое место работы" value={workplace} onChange={(e) => { setWorkplace(e.target.value); setError(''); }} autoFocus />
        <TextInput label="Новая должность" value={position} onChange={(e) => { setPosition(e.target.value); setError(''); }} />
        {error && <p className="text-xs text-rose-400" role="alert">{error}</p>}
      </div>
    </Modal>
  );
}
