// "Архив меню-раскладок": the saved weeks by year, each one opened, exported or deleted with one click. Reloads
// when a week is saved ("zarn-menu-archive-refresh") or on request.
import { useCallback, useEffect, useState } from 'react';
import { Archive, ChevronDown, ChevronRight, Download, FileSpreadsheet, RefreshCw, Trash2 } from 'lucide-react';
import { MENU_ARCHIVE_REFRESH_EVENT, deleteSavedWeek, listSavedWeeks, type SavedWeeklyMenu } from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { surfaceClasses } from '../frame/PageHeader';
import { groupWeeksByYear, staffedNormCount } from './archiveGroups';
import { MONTH_NAMES, ddmm, normsWord } from './weekDates';

export interface MenuArchivePanelProps {
  /** The start date chosen on the screen; the saved week with that start is highlighted. */
  selectedStartDate: string;
  onOpen: (week: SavedWeeklyMenu) => void;
  onExport: (week: SavedWeeklyMenu) => Promise<void>;
  /** Writes the week's substitution act. */
  onExportAct: (week: SavedWeeklyMenu) => Promise<unknown>;
}

export function MenuArchivePanel({ selectedStartDate, onOpen, onExport, onExportAct }: MenuArchivePanelProps) {
  const [weeks, setWeeks] = useState<SavedWeeklyMenu[]>([]);
  const [loading, setLoading] = useState(true);
  const [closedYears, setClosedYears] = useState<ReadonlySet<number>>(() => new Set());

  const reload = useCallback(async () => {
    setLoading(true);
    try {
      setWeeks(await listSavedWeeks());
    } catch (err) {
      console.error('Failed to load the menu archive', err);
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void reload();
    const onRefresh = () => void reload();
    window.addEventListener(MENU_ARCHIVE_REFRESH_EVENT, onRefresh);
    return () => window.removeEventListener(MENU_ARCHIVE_REFRESH_EVENT, onRefresh);
  }, [reload]);

  const remove = async (week: SavedWeeklyMenu) => {
    if (week.id === undefined) return;
    if (!(await showConfirm(`Удалить раскладку «${week.title}» из архива?`, { confirmText: 'Удалить', danger: true }))) return;
    try {
      await deleteSavedWeek(week.id);
    } catch (err) {
      console.error('Failed to delete a saved week', err);
      await showAlert('Не удалось удалить раскладку', { tone: 'error' });
    }
    await reload();
  };

  const toggleYear = (year: number) =>
    setClosedYears((cur) => {
      const next = new Set(cur);
      if (next.has(year)) next.delete(year);
      else next.add(year);
      return next;
    });

  return (
    <section className={`${surfaceClasses} p-5`} data-testid="mealplan-menu-archive">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 className="flex items-center gap-2 text-base font-bold text-white">
            <Archive size={18} className="text-amber-300" />Архив меню-раскладок
            <span className="rounded-full bg-white/10 px-2 py-0.5 text-xs font-semibold text-slate-300" data-testid="mealplan-archive-count">{weeks.length} нед.</span>
          </h2>
          <p className="mt-1 text-xs text-slate-400">Сохранённые недельные меню по приказам ЗАРН. Загружайте в 1 клик для просмотра или печати.</p>
        </div>
        <Button size="sm" variant="secondary" icon={<RefreshCw size={14} />} onClick={() => void reload()}>Обновить архив</Button>
      </div>

      {loading && weeks.length === 0 ? (
        <p className="mt-4 text-sm text-slate-400">Загрузка архива...</p>
      ) : weeks.length === 0 ? (
        <div className="mt-4 rounded-xl border border-dashed border-white/10 p-5 text-center">
          <p className="text-sm font-semibold text-slate-200">Архив пуст</p>
          <p className="mt-1 text-xs text-slate-400">Сгенерируйте раскладку и нажмите «Сохранить все раскладки» — они появятся здесь.</p>
        </div>
      ) : (
        <div className="mt-4 flex flex-col gap-3">
          {groupWeeksByYear(weeks).map(({ year, weeks: list }) => {
            const open = !closedYears.has(year);
            return (
              <div key={year}>
                <button type="button" onClick={() => toggleYear(year)} aria-expanded={open} className="flex items-center gap-1.5 text-sm font-bold text-slate-200">
                  {open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}{year} год
                  <span className="text-xs font-medium text-slate-400">({list.length})</span>
                </button>
                {open && (
                  <ul className="mt-2 grid gap-2 md:grid-cols-2">
                    {list.map((w) => {
                      const norms = staffedNormCount(w);
                      const highlighted = w.weekStartDate === selectedStartDate;
                      return (
                        <li
                          key={w.id ?? w.weekStartDate}
                          data-archive-week={w.weekStartDate}
                          className={`rounded-xl border p-3 ${highlighted ? 'border-amber-400/50 bg-amber-500/[0.08]' : 'border-white/10 bg-white/[0.03]'}`}
                        >
                          <button type="button" onClick={() => onOpen(w)} className="block w-full text-left" aria-label={`Открыть ${w.title}`}>
                            <span className="block text-sm font-bold text-white">
                              Неделя {w.weekNumber || '?'} <span className="font-medium text-slate-300">({ddmm(w.weekStartDate)} — {ddmm(w.weekEndDate)})</span>
                            </span>
                            <span className="mt-0.5 block text-xs text-slate-400">
                              {w.totalHeadcount} чел. · {norms} {normsWord(norms)} · {MONTH_NAMES[(w.month || Number(w.weekStartDate.slice(5, 7))) - 1]}
                            </span>
                            <span className="block text-[11px] text-teal-300/80">Нажмите для открытия</span>
                          </button>
                          <div className="mt-2 flex flex-wrap gap-1.5">
                            <Button size="sm" variant="secondary" icon={<Download size={13} />} onClick={() => void onExport(w)}>Скачать меню-раскладку в Excel</Button>
                            {(w.appliedSubstitutions?.length ?? 0) > 0 && (
                              <Button size="sm" variant="secondary" icon={<FileSpreadsheet size={13} />} onClick={() => void onExportAct(w)}>Акт замены продуктов (Excel)</Button>
                            )}
                            <Button size="sm" variant="ghost" icon={<Trash2 size={13} />} onClick={() => void remove(w)}>Удалить из архива</Button>
                          </div>
                        </li>
                      );
                    })}
                  </ul>
                )}
              </div>
            );
          })}
        </div>
      )}
      <div className="mt-4 flex justify-between border-t border-white/5 pt-3 text-[11px] text-slate-500">
        {/* Real figures only: the count of saved weeks and what the rotation actually does. */}
        <span>Недель в архиве: {weeks.length}</span>
        <span>Ротация: блюда предыдущей сохранённой недели получают меньший приоритет</span>
      </div>
    </section>
  );
}
