// The one notice naming the records a page could not read and set aside (see data/setAside.ts), with a way to
// remove them. The rest of every page opens as usual; the records stay in the database until removed here.
import { useEffect, useState } from 'react';
import { AlertTriangle } from 'lucide-react';
import { forgetSetAside, SET_ASIDE_EVENT, setAsideRecords, type SetAsideRecord } from '../../data/setAside';
import { Button } from './Button';
import { showAlert, showConfirm } from './dialogs';

const STORE_NAMES: Record<string, string> = {
  workers: 'Осужденные',
  shiftRules: 'Правила смен',
  schedules: 'Графики смен',
  holidays: 'Производственный календарь',
  timesheetSnapshots: 'Сохраненные табели',
  scheduleSnapshots: 'Сохраненные графики',
  dishes: 'Блюда',
  savedWeeklyMenus: 'Сохраненные недели меню',
};

const SHOWN = 10;

export const describeSetAside = (r: SetAsideRecord) =>
  `«${STORE_NAMES[r.store] ?? r.store}», запись ${r.key === undefined ? 'без ключа' : String(r.key)}: ${r.problem}`;

async function removeRecords(records: readonly SetAsideRecord[]): Promise<void> {
  const { db } = await import('../../data/db');
  const { notifyDataRefresh } = await import('../../data/events');
  await db.transaction('rw', [...new Set(records.map((r) => r.store))], async () => {
    for (const r of records) if (r.key !== undefined) await db.table(r.store).delete(r.key as never);
  });
  forgetSetAside(records);
  notifyDataRefresh();
}

export function SetAsideNotice() {
  const [records, setRecords] = useState<SetAsideRecord[]>(setAsideRecords);
  const [hidden, setHidden] = useState(false);
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    const update = () => {
      setRecords(setAsideRecords());
      setHidden(false);
    };
    window.addEventListener(SET_ASIDE_EVENT, update);
    update();
    return () => window.removeEventListener(SET_ASIDE_EVENT, update);
  }, []);
  if (records.length === 0 || hidden) return null;

  const remove = async () => {
    const sure = await showConfirm(`Удалить поврежденные записи (${records.length}) из базы данных? Их содержимое будет потеряно.`, {
      confirmText: 'Удалить',
      danger: true,
    });
    if (!sure) return;
    setBusy(true);
    try {
      await removeRecords(records);
    } catch (err) {
      console.error('[data] Поврежденные записи не удалены:', err);
      await showAlert('Не удалось удалить поврежденные записи. Закройте программу, откройте ее снова и повторите.', { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };

  return (
    <div role="alert" data-testid="set-aside-notice" className="fixed bottom-4 left-1/2 z-50 w-[min(46rem,calc(100%-2rem))] -translate-x-1/2 rounded-2xl border border-amber-400/40 bg-[#1c1405]/95 p-4 text-sm text-amber-100 shadow-2xl">
      <p className="flex items-start gap-2 font-semibold text-amber-200">
        <AlertTriangle size={18} className="mt-0.5 shrink-0" />
        Некоторые записи повреждены и не показаны ({records.length}). Остальные данные открыты как обычно.
      </p>
      <ul className="mt-2 max-h-36 list-disc space-y-0.5 overflow-y-auto pl-6 text-xs">
        {records.slice(0, SHOWN).map((r) => <li key={`${r.store}:${typeof r.key}:${String(r.key)}`}>{describeSetAside(r)}</li>)}
        {records.length > SHOWN && <li>и ещё {records.length - SHOWN}</li>}
      </ul>
      <p className="mt-2 text-xs text-amber-200/80">Записи сохранены в базе данных без изменений. Если они не нужны, удалите их.</p>
      <div className="mt-3 flex justify-end gap-2">
        <Button variant="secondary" size="sm" onClick={() => setHidden(true)} disabled={busy}>Скрыть</Button>
        <Button size="sm" onClick={() => void remove()} disabled={busy} data-testid="set-aside-remove">{busy ? 'Удаление...' : 'Удалить поврежденные записи'}</Button>
      </div>
    </div>
  );
}
