// "/raznoryadka": today's situation of the squad, the month's movement, a short guide and the demo sample.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Link } from 'react-router';
import { ArrowRight, CalendarCheck, ClipboardList, Download, FileSpreadsheet, Upload, Users } from 'lucide-react';
import { onDataRefresh } from '../../data/events';
import { MONTH_NAMES } from '../frame/sharedMonth';
import { buttonClasses } from '../../shell/ui/Button';
import { isCellMode } from '../frame/cellMode';
import { dashboardResumeStep, requestTourStart, TOUR_STEP_COUNT } from '../tour/tourProgress';
import { DemoSampleBlock } from './DemoSampleBlock';
import { loadDashboard, type DashboardData } from './loadDashboard';
import { countDay, countSquad, monthMovement } from './todayCounts';
import { monthNames } from '../../shell/calendarNames';

const MONTHS_GENITIVE = monthNames('genitive');

function Stat({ label, value, note, tone }: { label: string; value: number | string; note: string; tone: string }) {
  return (
    <div className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-4">
      <p className="text-xs font-semibold uppercase tracking-wide text-slate-400">{label}</p>
      <p className={`mt-1 text-3xl font-bold tabular-nums ${tone}`}>{value}</p>
      <p className="mt-1 text-xs text-slate-500">{note}</p>
    </div>
  );
}

const GUIDE = [
  { icon: Upload, title: 'Импортируйте базу осужденных', text: 'Загрузите список из Excel или добавьте карточки вручную.', to: '/raznoryadka/workers' },
  { icon: CalendarCheck, title: 'Заполните график смен', text: 'Коды смен, выходные, отпуска и больничные на каждый день месяца.', to: '/raznoryadka/schedule' },
  { icon: Download, title: 'Скачивайте точные бланки', text: 'Суточные разнарядки и табель по форме № 0504421 собираются из графика.', to: '/raznoryadka/timesheet' },
];

export default function DashboardPage() {
  const [data, setData] = useState<DashboardData | null>(null);
  const [resumeStep, setResumeStep] = useState(dashboardResumeStep);
  const today = useMemo(() => new Date(), []);

  const reload = useCallback(() => {
    loadDashboard(today).then(setData, (err: unknown) => console.error('[dashboard] Данные не прочитаны:', err));
    setResumeStep(dashboardResumeStep());
  }, [today]);
  useEffect(reload, [reload]);
  useEffect(() => onDataRefresh(reload), [reload]);
  useEffect(() => {
    const onProgress = () => setResumeStep(dashboardResumeStep());
    window.addEventListener('zarn-tour-progress-updated', onProgress);
    window.addEventListener('zarn-tour-status', onProgress);
    return () => {
      window.removeEventListener('zarn-tour-progress-updated', onProgress);
      window.removeEventListener('zarn-tour-status', onProgress);
    };
  }, []);

  const cellMode = isCellMode();
  const workers = data?.workers ?? [];
  const counts = data ? countDay(today, workers, data.monthRows, data.rules) : { working: 0, off: 0, vacation: 0, sick: 0 };
  const squad = countSquad(workers);
  const yearMonth = `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, '0')}`;
  const movement = monthMovement(workers, yearMonth);

  return (
    <div className="flex flex-col gap-5 p-1" data-testid="roster-dashboard">
      <section className="relative overflow-hidden rounded-3xl border border-teal-400/15 bg-gradient-to-br from-[#052e2b]/90 via-[#06141a]/90 to-[#0b1329]/90 p-6 lg:p-8">
        <div className="flex flex-wrap items-start justify-between gap-6">
          <div className="max-w-2xl">
            <div className="flex flex-wrap items-center gap-3">
              <span className="rounded-full border border-teal-400/30 bg-teal-500/10 px-3 py-1 font-mono text-[11px] tracking-[0.25em] text-teal-200">МОДУЛЬ 02</span>
              <button
                type="button"
                data-testid="dashboard-tour-button"
                onClick={() => requestTourStart(resumeStep ?? 1)}
                className="rounded-full border border-amber-300/30 bg-amber-400/10 px-3 py-1 text-xs font-semibold text-amber-100 transition hover:bg-amber-400/20"
              >
                {resumeStep !== null ? `🚀 Продолжить полный гайд (шаг ${resumeStep} из ${TOUR_STEP_COUNT}) ➔` : '✨ Полный гайд по системе'}
              </button>
            </div>
            <h1 className="mt-4 text-2xl font-bold leading-tight text-white lg:text-3xl">
              {cellMode ? 'Система учета рабочего времени ХЛО' : 'Система учета времени осужденных'}
            </h1>
            <p className="mt-3 text-sm leading-relaxed text-slate-300">
              Автоматическое составление суточных разнарядок дежурных смен, учет фактически отработанного времени и расчет табелей для бухгалтерии без риска ошибок.
            </p>
            <div className="mt-5 flex flex-wrap gap-2">
              <Link to="/raznoryadka/schedule" className={buttonClasses('primary')}><CalendarCheck size={16} />Составить график</Link>
              <Link to="/raznoryadka/assignments" className={buttonClasses('secondary')}><ClipboardList size={16} />Разнарядка на сегодня</Link>
            </div>
          </div>
          <img src="/images/zarn_emblem.svg" alt="" className="hidden h-32 w-32 opacity-80 drop-shadow-[0_0_24px_rgba(45,212,191,0.25)] md:block" />
        </div>
      </section>

      <section>
        <h2 className="mb-3 text-sm font-semibold text-slate-300">
          На {today.getDate()} {MONTHS_GENITIVE[today.getMonth()]} {today.getFullYear()} г.
        </h2>
        <div className="grid grid-cols-2 gap-3 md:grid-cols-5" data-testid="dashboard-counts">
          <Stat label="Всего в базе" value={squad.total} note={cellMode ? `${squad.household} ХО, ${squad.others} следств.` : 'Все отряды'} tone="text-white" />
          <Stat label="На работе" value={counts.working} note="Вышли в смену" tone="text-emerald-300" />
          <Stat label="Выходной" value={counts.off} note="Межсменный отдых" tone="text-slate-200" />
          <Stat label="В отпуске" value={counts.vacation} note="Плановый отпуск" tone="text-sky-300" />
          <Stat label="Больничный" value={counts.sick} note="В медчасти / листке" tone="text-rose-300" />
        </div>
      </section>

      <section className="grid gap-3 md:grid-cols-3">
        <div className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-4">
          <p className="flex items-center gap-2 text-xs font-semibold uppercase tracking-wide text-slate-400"><Users size={14} />Движение за месяц</p>
          <p className="mt-2 text-sm text-slate-200" data-testid="dashboard-movement">Переводов: {movement.transfers} / Увольнений: {movement.dismissals}</p>
        </div>
        <div className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-4">
          <p className="text-xs font-semibold uppercase tracking-wide text-slate-400">Текущий период</p>
          <p className="mt-2 text-sm text-slate-200">{MONTH_NAMES[today.getMonth()]} {today.getFullYear()}</p>
        </div>
        <div className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-4">
          <p className="flex items-center gap-2 text-xs font-semibold uppercase tracking-wide text-slate-400"><FileSpreadsheet size={14} />Сохранено табелей</p>
          <p className="mt-2 text-sm text-slate-200">{data?.frozenTimesheets ?? 0} архивных выгрузок</p>
        </div>
      </section>

      <section className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-5">
        <h2 className="text-base font-semibold text-white">Как работать с системой:</h2>
        <ol className="mt-3 grid gap-3 md:grid-cols-3">
          {GUIDE.map(({ icon: Icon, title, text, to }, i) => (
            <li key={title}>
              <Link to={to} className="group flex h-full flex-col gap-2 rounded-xl border border-white/10 bg-black/20 p-4 transition hover:border-teal-400/30">
                <span className="flex items-center gap-2 text-sm font-semibold text-teal-100"><Icon size={16} className="text-teal-300" />{i + 1}. {title}</span>
                <span className="text-xs text-slate-400">{text}</span>
                <span className="mt-auto flex items-center gap-1 text-xs text-teal-300 opacity-70 group-hover:opacity-100">Перейти <ArrowRight size={12} /></span>
              </Link>
            </li>
          ))}
        </ol>
      </section>

      <DemoSampleBlock workers={workers} />
    </div>
  );
}
