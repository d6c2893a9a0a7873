// The settings section of the server sync (not shown inside the desktop program). Each button says only what
// happened: success appears after a sync that took place, every failure is shown with its reason.
import { useState } from 'react';
import { CloudDownload, RefreshCw } from 'lucide-react';
import { downloadFromCloud, syncNow } from '../../data/roster/sync';
import { isDesktopMode } from '../../shell/platform/host';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';

const textOf = (err: unknown, fallback: string) => (err instanceof Error && err.message ? err.message : fallback);

export function CloudSyncSection() {
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState('');
  if (isDesktopMode()) return null;

  const say = (text: string) => {
    setNotice(text);
    setTimeout(() => setNotice(''), 4000);
  };
  const syncClick = async () => {
    setBusy(true);
    try {
      await syncNow();
      say('Данные успешно синхронизированы с облаком!');
    } catch (err) {
      await showAlert('Ошибка синхронизации: ' + textOf(err, 'Не удалось связаться с сервером'), { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };
  const pullClick = async () => {
    if (!(await showConfirm('Загрузить актуальную базу данных из облака? Локальные данные будут согласованы с сервером.'))) return;
    setBusy(true);
    try {
      const outcome = await downloadFromCloud();
      if (outcome === 'pulled') say('Локальная база успешно обновлена из облака!');
      else if (outcome === 'unauthorized') await showAlert('Ошибка скачивания: войдите в учетную запись, чтобы загрузить данные', { tone: 'error' });
      else await showAlert('Ошибка скачивания: сервер не вернул ни одного сотрудника, локальные данные оставлены без изменений', { tone: 'error' });
    } catch (err) {
      await showAlert('Ошибка скачивания: ' + textOf(err, 'Не удалось скачать данные'), { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="flex flex-col gap-3 rounded-2xl border border-white/10 bg-black/20 p-4" data-testid="cloud-sync-section">
      <h2 className="text-base font-bold text-white">Облачная синхронизация между устройствами</h2>
      <div className="flex flex-wrap items-center gap-2">
        <Button size="sm" icon={<RefreshCw size={14} />} disabled={busy} onClick={() => void syncClick()}>Синхронизировать сейчас</Button>
        <Button size="sm" variant="secondary" icon={<CloudDownload size={14} />} disabled={busy} onClick={() => void pullClick()}>Загрузить актуальную базу из облака</Button>
        {notice && <span role="status" className="text-sm text-emerald-300">{notice}</span>}
      </div>
    </section>
  );
}
