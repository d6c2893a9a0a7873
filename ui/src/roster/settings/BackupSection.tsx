// "Резервное копирование данных": the whole roster database to a JSON file and back.
import { useRef, useState, type ChangeEvent } from 'react';
import { DatabaseBackup, Download, Upload } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { downloadBlob } from '../../shell/fileOutput';
import { buildBackupBlob } from '../../data/roster/backup/createBackup';
import { BackupFormatError, readBackupFile } from '../../data/roster/backup/readBackup';
import { restoreBackup } from '../../data/roster/backup/restoreBackup';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

export function BackupSection() {
  const fileInput = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState<'create' | 'restore' | null>(null);

  const create = async () => {
    setBusy('create');
    try {
      const { blob, filename } = await buildBackupBlob();
      await downloadBlob(blob, filename);
    } catch (err) {
      console.error('Backup failed:', err);
      await showAlert(`Ошибка при создании резервной копии: ${messageOf(err)}`, { tone: 'error' });
    } finally {
      setBusy(null);
    }
  };

  const restore = async (e: ChangeEvent<HTMLInputElement>) => {
    const input = e.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    try {
      const agreed = await showConfirm(
        'Внимание! Импорт резервной копии полностью сотрет текущую базу данных в этом браузере и заменит её данными из файла. Вы уверены, что хотите продолжить?',
        { tone: 'warning', danger: true, confirmText: 'Восстановить' },
      );
      if (!agreed) return;
      setBusy('restore');
      // The whole file is read and checked first; the database is touched only when all of it is sound.
      const backup = await readBackupFile(file);
      await restoreBackup(backup);
      await showAlert('База данных успешно восстановлена!');
    } catch (err) {
      if (err instanceof BackupFormatError) console.warn('Backup file refused:', err.message);
      else console.error('Restore failed:', err);
      await showAlert(`Ошибка при восстановлении базы данных: ${messageOf(err)} Текущие данные не изменены.`, { tone: 'error' });
    } finally {
      input.value = '';
      setBusy(null);
    }
  };

  return (
    <section className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-5" data-testid="backup-section">
      <div className="flex flex-wrap items-start justify-between gap-4">
        <div className="flex max-w-2xl items-start gap-3">
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-sky-500/15 text-sky-300"><DatabaseBackup size={18} /></span>
          <div>
            <h2 className="text-base font-semibold text-white">Резервное копирование данных</h2>
            <p className="mt-1 text-sm text-slate-400">
              Вся база учета рабочего времени — картотека осужденных, графики, правила смен, праздничные дни, архивы табелей и графиков — сохраняется в файл «.json» для переноса на другой компьютер или на хранение. Из такого файла базу можно восстановить.
            </p>
          </div>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button icon={<Download size={16} />} onClick={() => void create()} disabled={busy !== null}>
            {busy === 'create' ? 'Сохранение...' : 'Создать резервную копию'}
          </Button>
          <Button variant="secondary" icon={<Upload size={16} />} onClick={() => fileInput.current?.click()} disabled={busy !== null}>
            {busy === 'restore' ? 'Восстановление...' : 'Восстановить из файла'}
          </Button>
          <input ref={fileInput} type="file" accept=".json,application/json" className="hidden" data-testid="backup-file" onChange={(e) => void restore(e)} />
        </div>
      </div>
    </section>
  );
}
