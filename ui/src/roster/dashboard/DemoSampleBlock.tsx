// The demo sample: ten made-up people with a month of shifts to try the workspace on, and their removal, which
// never touches the user's own records.
import { useEffect, useState } from 'react';
import { FlaskConical, Trash2, Zap } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { showConfirm } from '../../shell/ui/dialogs';
import { clearDemoData, isDemoRecord, seedDemoData } from '../../data/roster/demo';
import type { Worker } from '../../data/records';

type Notice = { text: string; tone: 'ok' | 'error' };

export function DemoSampleBlock({ workers }: { workers: readonly Worker[] }) {
  const [busy, setBusy] = useState(false);
  const [notice, setNotice] = useState<(Notice & { ms: number }) | null>(null);
  const hasDemo = workers.some(isDemoRecord);

  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), notice.ms);
    return () => clearTimeout(timer);
  }, [notice]);

  const seed = async () => {
    setBusy(true);
    try {
      const now = new Date();
      await seedDemoData(now.getFullYear(), now.getMonth() + 1);
      setNotice({ tone: 'ok', ms: 7000, text: '✨ Демонстрационный месяц успешно загружен! В картотеку добавлено 10 рабочих ХО, составлен график на весь месяц и сформированы суточные разнарядки.' });
    } catch (err) {
      console.error('Demo sample failed:', err);
      const why = err instanceof Error && err.message ? err.message : 'попробуйте ещё раз';
      setNotice({ tone: 'error', ms: 5000, text: `Ошибка при загрузке образца: ${why}` });
    } finally {
      setBusy(false);
    }
  };

  const clear = async () => {
    const agreed = await showConfirm('Очистить демонстрационных (тестовых) осужденных и их графики? Ваши собственные записи затронуты не будут.', { confirmText: 'Очистить', danger: true });
    if (!agreed) return;
    setBusy(true);
    try {
      await clearDemoData();
      setNotice({ tone: 'ok', ms: 5000, text: 'Демонстрационные данные успешно удалены. База готова для ввода ваших осужденных.' });
    } catch (err) {
      console.error('Demo removal failed:', err);
      setNotice({ tone: 'error', ms: 5000, text: `Ошибка при удалении образца: ${err instanceof Error ? err.message : String(err)}` });
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="rounded-2xl border border-violet-400/20 bg-violet-500/[0.06] p-5" data-testid="demo-sample">
      <div className="flex flex-wrap items-start justify-between gap-4">
        <div className="flex max-w-xl items-start gap-3">
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-violet-500/15 text-violet-300"><FlaskConical size={18} /></span>
          <div>
            <h2 className="text-base font-semibold text-white">Демонстрационный образец</h2>
            <p className="mt-1 text-sm text-slate-400">
              {hasDemo
                ? 'В базе есть демонстрационные осужденные. Их можно удалить одним нажатием — ваши собственные записи останутся.'
                : 'Загрузите 10 тестовых осужденных с графиком на текущий месяц, чтобы посмотреть, как работают разнарядки и табель.'}
            </p>
          </div>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button icon={<Zap size={16} />} onClick={() => void seed()} disabled={busy}>Экспресс-образец за 3 секунды</Button>
          {hasDemo && <Button variant="secondary" icon={<Trash2 size={16} />} onClick={() => void clear()} disabled={busy}>Очистить образец</Button>}
        </div>
      </div>
      {notice && (
        <p role="status" className={`mt-4 rounded-xl border px-4 py-3 text-sm ${notice.tone === 'ok' ? 'border-emerald-400/30 bg-emerald-500/10 text-emerald-100' : 'border-rose-400/30 bg-rose-500/10 text-rose-100'}`}>
          {notice.text}
        </p>
      )}
    </section>
  );
}
