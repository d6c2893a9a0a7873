// "Печать" and "Скачать Excel" of the schedule page: the composition date is asked first, since it goes into the
// approval block and the signature of the document.
import { useEffect, useState } from 'react';
import { FileSpreadsheet, Printer } from 'lucide-react';
import { Button } from '../../../shell/ui/Button';
import { DateField } from '../../../shell/ui/DateField';
import { Modal } from '../../../shell/ui/Modal';

export type DocumentAction = 'print' | 'excel';

export function ScheduleDocumentDialog({ action, compositionDate, onClose, onRun }: {
  action: DocumentAction | null;
  compositionDate: string;
  onClose: () => void;
  /** Called with the chosen date; the dialog closes after it. */
  onRun: (action: DocumentAction, compositionDate: string) => Promise<void> | void;
}) {
  const [date, setDate] = useState(compositionDate);
  const [busy, setBusy] = useState(false);
  useEffect(() => { if (action) setDate(compositionDate); }, [action, compositionDate]);

  const run = async (which: DocumentAction) => {
    setBusy(true);
    try {
      await onRun(which, date);
    } finally {
      setBusy(false);
    }
    onClose();
  };

  return (
    <Modal
      open={action !== null}
      onClose={() => { if (!busy) onClose(); }}
      title={action === 'print' ? 'Печать графика сменности' : 'Экспорт графика в Excel'}
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300">{action === 'print' ? <Printer size={18} /> : <FileSpreadsheet size={18} />}</span>}
      testId="schedule-document-dialog"
      footer={(
        <>
          <Button variant="secondary" onClick={onClose} disabled={busy}>Отмена</Button>
          {action === 'print'
            ? <Button icon={<Printer size={16} />} onClick={() => void run('print')} disabled={busy}>Печать</Button>
            : <Button icon={<FileSpreadsheet size={16} />} onClick={() => void run('excel')} disabled={busy}>Скачать Excel</Button>}
        </>
      )}
    >
      <p className="mb-4 text-sm text-slate-400">
        Укажите дату составления графика (обычно за месяц до начала периода). Она будет внесена в шапку грифа «УТВЕРЖДАЮ» и в нижний блок подписей документа.
      </p>
      <DateField label="Дата составления графика:" value={date} onChange={setDate} />
    </Modal>
  );
}
