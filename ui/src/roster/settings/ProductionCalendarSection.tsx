// "Производственный календарь и праздничные дни": loads a year's holidays from the calendar service (or the
// fixed federal list) and shows how many holiday records each of the next years holds.
import { useCallback, useEffect, useState } from 'react';
import { CalendarDays, RefreshCw } from 'lucide-react';
import { onDataRefresh } from '../../data/events';
import { CALENDAR_SERVICE_NAME } from '../../data/roster/calendarService';
import { countHolidayYears, loadHolidayYear, type YearLoadResult } from '../../data/roster/productionCalendar';
import { Button } from '../../shell/ui/Button';

export const STATUS_YEARS = [2025, 2026, 2027, 2028, 2029] as const;

type Tone = 'ok' | 'warn' | 'error';

/** The user's message after a load: success only when the service's calendar was stored. */
export function loadMessage(year: number, result: YearLoadResult, kind: 'refresh' | 'load'): { text: string; tone: Tone } {
  const manual = result.keptManual > 0 ? ` Дни, отмеченные вручную в графике, сохранены: ${result.keptManual}.` : '';
  if (result.source === 'service') {
    const text = kind === 'refresh'
      ? `Успешно обновлено! Загружено праздников: ${result.count}`
      : `Успешно загружено для ${year} года! Найдено праздников: ${result.count}`;
    return { text: text + (manual ? `.${manual}` : ''), tone: 'ok' };
  }
  const why = `Сервис производственного календаря не ответил как следует (${result.failure ?? 'ошибка'}).`;
  if (result.source === 'kept') {
    return { text: `${why} Праздники ${year} года оставлены без изменений: ${result.count}.`, tone: 'warn' };
  }
  return {
    text: `${why} Для ${year} года записан только постоянный список федеральных праздников: ${result.count}. ` +
      'Перенесённые выходные дни в нём отсутствуют — отметьте их щелчком по дню в графике смен или обновите год позже.' + manual,
    tone: 'warn',
  };
}

const TONES: Record<Tone, string> = {
  ok: 'border-emerald-400/30 bg-emerald-500/10 text-emerald-200',
  warn: 'border-amber-400/30 bg-amber-500/10 text-amber-100',
  error: 'border-rose-400/30 bg-rose-500/10 text-rose-200',
};

export function ProductionCalendarSection() {
  const [counts, setCounts] = useState<Map<number, number> | null>(null);
  const [loading, setLoading] = useState<ReadonlySet<number>>(new Set());
  const [yearText, setYearText] = useState('2030');
  const [message, setMessage] = useState<{ text: string; tone: Tone } | null>(null);
  const currentYear = new Date().getFullYear();

  const recount = useCallback(() => {
    countHolidayYears(STATUS_YEARS).then(setCounts, (err: unknown) => console.error('[settings] Праздники не прочитаны:', err));
  }, []);
  useEffect(recount, [recount]);
  useEffect(() => onDataRefresh(recount), [recount]);

  const load = async (year: number, kind: 'refresh' | 'load') => {
    setLoading((s) => new Set(s).add(year));
    try {
      setMessage(loadMessage(year, await loadHolidayYear(year), kind));
    } catch (err) {
      const text = err instanceof Error ? err.message : String(err);
      setMessage({ text: (kind === 'refresh' ? 'Ошибка при загрузке праздников: ' : 'Ошибка при загрузке: ') + text, tone: 'error' });
    } finally {
      setLoading((s) => { const next = new Set(s); next.delete(year); return next; });
      recount();
    }
  };

  const loadTyped = () => {
    const year = Number(yearText.trim());
    if (!yearText.trim() || !Number.isInteger(year) || year < 2000 || year > 2100) {
      setMessage({ text: 'Введите корректный год (от 2000 до 2100)', tone: 'error' });
      return;
    }
    void load(year, 'load');
  };
  const typedYear = Number(yearText.trim());

  return (
    <section className="rounded-2xl border border-white/10 bg-[#0b1d22]/80 p-5" data-testid="production-calendar">
      <h2 className="flex items-center gap-2 text-base font-semibold text-white">
        <CalendarDays size={18} className="text-teal-300" /> Производственный календарь и праздничные дни
      </h2>
      <p className="mt-1 text-sm text-slate-400">
        Праздники используются для автоматического расчета рабочих норм времени и сверхурочных часов в табелях.
      </p>
      <div className="mt-4 grid gap-2 sm:grid-cols-2 xl:grid-cols-5">
        {STATUS_YEARS.map((y) => {
          const count = counts?.get(y);
          return (
            <div key={y} className="flex items-center justify-between gap-2 rounded-xl border border-white/10 bg-black/20 px-3 py-2" data-testid={`calendar-year-${y}`}>
              <div className="min-w-0">
                <div className="text-sm font-semibold text-white">{y}{y === currentYear && <span className="ml-1 text-xs font-normal text-teal-300">(текущий)</span>}</div>
                <div className="text-xs text-slate-400">{count === undefined || count === 0 ? 'не загружено' : `${count} праздников`}</div>
              </div>
              <Button size="sm" variant="secondary" disabled={loading.has(y)} onClick={() => void load(y, 'refresh')} icon={<RefreshCw size={13} />}>
                {loading.has(y) ? 'Загрузка...' : 'Обновить'}
              </Button>
            </div>
          );
        })}
      </div>
      <div className="mt-4 flex flex-wrap items-end gap-3">
        <label className="flex flex-col gap-1 text-xs text-slate-400">
          <span className="max-w-xl">Введите год для автоматического получения производственного календаря из государственного реестра (через API {CALENDAR_SERVICE_NAME})</span>
          <input
            type="number" min={2020} max={2100} value={yearText} onChange={(e) => setYearText(e.target.value)}
            className="h-10 w-32 rounded-xl border border-white/15 bg-black/30 px-3 text-sm text-white" aria-label="Год календаря"
          />
        </label>
        <Button disabled={loading.has(typedYear)} onClick={loadTyped}>{loading.has(typedYear) ? 'Загрузка...' : 'Загрузить год'}</Button>
      </div>
      {message && (
        <p role="status" data-testid="calendar-message" className={`mt-4 rounded-xl border px-4 py-2.5 text-sm ${TONES[message.tone]}`}>{message.text}</p>
      )}
    </section>
  );
}
