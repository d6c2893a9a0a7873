// "Увольнение осужденного" from a schedule cell: the clicked day is the last working day.
import { useState } from 'react';
import { UserX } from 'lucide-react';
import { Modal } from '../../../shell/ui/Modal';
import { Button } from '../../../shell/ui/Button';
import { isoToDisplay } from '../../../shell/dates';

export function DismissDialog({ workerName, dateIso, onConfirm, onClose }: {
  workerName: string;
  dateIso: string;
  onConfirm: () => Promise<void> | void;
  onClose: () => void;
}) {
  const [busy, setBusy] = useState(false);
  const shown = isoToDisplay(dateIso);
  return (
    <Modal
      open
      onClose={onClose}
      title="Увольнение осужденного"
      width="sm"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-rose-500/15 text-rose-300"><UserX size={18} /></span>}
      testId="schedule-dismiss-dialog"
      footer={(
        <>
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          <Button variant="danger" disabled={busy} onClick={async () => { setBusy(true); try { await onConfirm(); } finally { setBusy(false); } }}>Уволить</Button>
        </>
      )}
    >
      <p>Вы действительно хотите уволить осужденного {workerName} начиная с {shown}?</p>
      <p className="mt-2 text-xs text-slate-400">(Последний активный день в табеле: {shown})</p>
    </Modal>
  );
}
