// "/raznoryadka/workers": the register of the squad's people — the working list by work object, the archive of
// dismissed and transferred records, the card form, the spreadsheet import and the demo squad.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Archive, ChevronDown, FileUp, Pencil, Plus, RotateCcw, Sparkles, Trash2, Users } from 'lucide-react';
import type { Worker } from '../../data/records';
import { onDataRefresh } from '../../data/events';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { PageLoading } from '../../shell/layout/PageLoading';
import { isoToDisplay } from '../../shell/dates';
import { subscribeToZarnOfficials } from '../../shell/settings/officials';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { isCellMode, unitLabels } from '../frame/cellMode';
import { deleteWorker, loadWorkers, newWorkerCard, rehireCard, saveWorkerCard, workerCardOf, type WorkerCard } from '../../data/roster/workers';
import { clearDemoData, demoCookRecord, seedDemoData } from '../../data/roster/demo';
import { importWorkersFile } from './import/importWorkers';
import { rosterRulesReady } from '../../data/roster/rules';
import { groupedWorkers, isArchivedRecord } from './workerOrder';
import { WorkerFormModal, type CardMode } from './WorkerFormModal';
import { fireTourEvent, useTourEvent } from '../tour/tourEvents';

export const WORKERS_TITLE = 'Справочник осужденных';

/** `tour` marks the card the guided tour filled in; it replaces a form the user had already opened. */
interface FormState { mode: CardMode; card: WorkerCard; editingId?: number; tour?: boolean }

const errorText = (err: unknown) => (err instanceof Error && err.message ? err.message : String(err));

export default function WorkersPage() {
  const [workers, setWorkers] = useState<Worker[] | null>(null);
  const [form, setForm] = useState<FormState | null>(null);
  const [showArchive, setShowArchive] = useState(false);
  const [cellMode, setCellMode] = useState(isCellMode);
  const [importing, setImporting] = useState(false);
  const fileRef = useRef<HTMLInputElement>(null);

  const reload = useCallback(async () => {
    try {
      // The list's order asks the roster rules, so they are loaded before the first list is shown.
      await rosterRulesReady;
      setWorkers(await loadWorkers());
    } catch (err) {
      // The list stays as it was; the page remains usable.
      console.error('[workers] Не удалось загрузить список осужденных:', err);
      setWorkers((w) => w ?? []);
    }
  }, []);

  useEffect(() => {
    const previous = document.title;
    document.title = WORKERS_TITLE;
    void reload();
    return () => { document.title = previous; };
  }, [reload]);
  useEffect(() => onDataRefresh(() => void reload()), [reload]);
  useEffect(() => subscribeToZarnOfficials(() => setCellMode(isCellMode())), []);

  const byId = new Map((workers ?? []).map((w) => [w.id, w]));
  const active = (workers ?? []).filter((w) => !isArchivedRecord(w));
  const archived = (workers ?? []).filter(isArchivedRecord);
  const unit = unitLabels(cellMode);

  const save = async (card: WorkerCard) => {
    if (!form) return;
    try {
      await saveWorkerCard(card, form.mode === 'edit' ? form.editingId : undefined);
    } catch (err) {
      console.error('[workers] Карточка не сохранена:', err);
      await showAlert(`Не удалось сохранить карточку: ${errorText(err)}`, { tone: 'error' });
      return;
    }
    setForm(null);
    if (form.mode === 'new') fireTourEvent('zarn-tour-first-worker-saved');
    await reload();
  };

  // The guided tour opens the card form filled with its demo cook, and closes the form when it moves on.
  useTourEvent('zarn-tour-simulate-add', () => setForm({ mode: 'new', card: workerCardOf(demoCookRecord()), tour: true }));
  useTourEvent('zarn-tour-force-close-worker-modal', () => setForm(null));

  const remove = async (w: Worker) => {
    if (!(await showConfirm('Вы уверены, что хотите удалить этого осужденного?', { confirmText: 'Удалить', danger: true }))) return;
    try {
      await deleteWorker(w.id!);
    } catch (err) {
      await showAlert(`Не удалось удалить осужденного: ${errorText(err)}`, { tone: 'error' });
    }
    await reload();
  };

  const importFile = async (file: File | undefined) => {
    if (!file) return;
    setImporting(true);
    try {
      const { message } = await importWorkersFile(file);
      await showAlert(message);
    } catch (err) {
      console.error('[workers] Импорт не удался:', err);
      await showAlert(`Сбой импорта! ${err instanceof Error && err.message ? err.message : 'Файл не удалось прочитать или записать, ничего не добавлено.'}`, { tone: 'error' });
    } finally {
      setImporting(false);
      if (fileRef.current) fileRef.current.value = '';
      await reload();
    }
  };

  const fillDemo = async () => {
    try {
      const { count } = await seedDemoData();
      await showAlert(`Демонстрационный отряд добавлен: ${count} чел. с графиком на текущий месяц.`);
    } catch (err) {
      await showAlert(`Не удалось заполнить демо-отряд: ${errorText(err)}`, { tone: 'error' });
    }
    await reload();
  };

  const removeDemo = async () => {
    if (!(await showConfirm('Удалить ТОЛЬКО демонстрационных (тестовых) осужденных? Ваши реальные сотрудники не будут затронуты.', { confirmText: 'Удалить', danger: true }))) return;
    try {
      await clearDemoData();
      await showAlert('Тестовые осужденные успешно удалены!');
    } catch (err) {
      await showAlert(`Не удалось удалить демо-отряд: ${errorText(err)}`, { tone: 'error' });
    }
    await reload();
  };

  if (!workers) return <PageLoading />;

  return (
    <div className="flex flex-col gap-4 p-1" data-testid="workers-page">
      <RosterPageHeader
        title={WORKERS_TITLE}
        subtitle={`Работают: ${active.length} чел. · в архиве: ${archived.length}`}
        actions={(
          <>
            <input ref={fileRef} type="file" accept=".xlsx,.xls" className="hidden" data-testid="workers-import-input" onChange={(e) => void importFile(e.target.files?.[0])} />
            <Button variant="secondary" icon={<FileUp size={16} />} disabled={importing} onClick={() => fileRef.current?.click()}>
              {importing ? 'Импорт...' : 'Импорт Excel'}
            </Button>
            <Button id="tour-workers-add-btn" icon={<Plus size={16} />} onClick={() => { setForm({ mode: 'new', card: newWorkerCard() }); fireTourEvent('zarn-tour-add-btn-clicked'); }}>
              Добавить осужденного
            </Button>
          </>
        )}
      />

      {workers.length === 0 ? (
        <section className="flex flex-col items-center rounded-2xl border border-white/10 bg-[#06141a]/80 px-6 py-14 text-center" data-testid="workers-empty">
          <div className="mb-4 flex h-14 w-14 items-center justify-center rounded-2xl bg-teal-500/10 text-teal-300"><Users size={26} /></div>
          <h2 className="text-xl font-bold text-white">Справочник пуст</h2>
          <p className="mt-2 max-w-lg text-sm text-slate-400">
            Добавьте осужденных по одному, загрузите список из Excel (колонки «ФИО» и «Должность») или заполните 10 тестовых сотрудников для знакомства с системой.
          </p>
          <Button className="mt-6" variant="secondary" icon={<Sparkles size={16} />} onClick={() => void fillDemo()}>Заполнить демо-отряд (10 чел)</Button>
        </section>
      ) : (
        <WorkersTable
          id="tour-workers-table"
          workers={active}
          unitColumn={unit.column}
          onEdit={(w) => setForm({ mode: 'edit', card: workerCardOf(w), editingId: w.id })}
          onDelete={(w) => void remove(w)}
          byId={byId}
        />
      )}

      {archived.length > 0 && (
        <section className="rounded-2xl border border-white/10 bg-[#06141a]/60" data-testid="workers-archive">
          <button type="button" onClick={() => setShowArchive((v) => !v)} aria-expanded={showArchive}
            className="flex w-full items-center gap-2 px-4 py-3 text-left">
            <Archive size={17} className="text-slate-400" />
            <span className="text-sm font-bold text-slate-200">Архив: Уволенные и переведенные ({archived.length})</span>
            <span className="ml-auto flex items-center gap-1 text-xs font-semibold text-teal-300">
              {showArchive ? 'Скрыть архив' : 'Показать архив'}
              <ChevronDown size={15} className={`transition-transform ${showArchive ? 'rotate-180' : ''}`} />
            </span>
          </button>
          {showArchive && (
            <div className="border-t border-white/5 p-2">
              <WorkersTable
                workers={archived}
                unitColumn={unit.column}
                archive
                byId={byId}
                onEdit={(w) => setForm({ mode: 'edit', card: workerCardOf(w), editingId: w.id })}
                onDelete={(w) => void remove(w)}
                onRehire={(w) => setForm({ mode: 'rehire', card: rehireCard(w) })}
              />
            </div>
          )}
        </section>
      )}

      {workers.length > 0 && (
        <div className="flex flex-wrap items-center justify-end gap-2 text-xs text-slate-500">
          <span>Демонстрационные данные:</span>
          <Button size="sm" variant="ghost" icon={<Sparkles size={14} />} onClick={() => void fillDemo()}>Заполнить демо-отряд</Button>
          <Button size="sm" variant="ghost" icon={<Trash2 size={14} />} onClick={() => void removeDemo()}>Удалить демо-отряд</Button>
        </div>
      )}

      {form && (
        <WorkerFormModal key={form.tour ? 'tour' : 'user'} mode={form.mode} initial={form.card} cellMode={cellMode} onSave={save} onClose={() => setForm(null)} />
      )}
    </div>
  );
}

function Badge({ tone, children, title }: { tone: 'teal' | 'sky' | 'rose' | 'amber' | 'slate'; children: React.ReactNode; title?: string }) {
  const tones = {
    teal: 'bg-teal-500/15 text-teal-200', sky: 'bg-sky-500/15 text-sky-200', rose: 'bg-rose-500/15 text-rose-200',
    amber: 'bg-amber-500/15 text-amber-200', slate: 'bg-white/5 text-slate-300',
  };
  return <span title={title} className={`inline-flex items-center whitespace-nowrap rounded-md px-1.5 py-0.5 text-[10px] font-semibold ${tones[tone]}`}>{children}</span>;
}

function WorkersTable({ id, workers, unitColumn, archive = false, byId, onEdit, onDelete, onRehire }: {
  id?: string;
  workers: Worker[];
  unitColumn: string;
  archive?: boolean;
  byId: Map<number | undefined, Worker>;
  onEdit: (w: Worker) => void;
  onDelete: (w: Worker) => void;
  onRehire?: (w: Worker) => void;
}) {
  const [limit, setLimit] = useState(ROWS_AT_ONCE);
  const groups = shownGroups(groupedWorkers(workers), limit);
  // Numbers run on across the groups: each group's first row continues the one before.
  const firstNumbers: number[] = [];
  groups.reduce((next, { workers: list }) => { firstNumbers.push(next); return next + list.length; }, 1);
  const head = 'whitespace-nowrap px-3 py-2 text-left text-[11px] font-semibold uppercase tracking-wide text-slate-500';
  return (
    <div id={id} className="overflow-x-auto rounded-2xl border border-white/10 bg-[#06141a]/80" data-testid={archive ? 'workers-archive-table' : 'workers-table'}>
      <table className="w-full min-w-[880px] text-sm">
        <thead className="border-b border-white/10 bg-[#071a1e]">
          <tr>
            <th className={`${head} w-10`}>№</th>
            <th className={head}>ФИО</th>
            <th className={head}>Должность</th>
            <th className={head}>Статья / срок</th>
            <th className={head}>{unitColumn}</th>
            <th className={head}>Г.р.</th>
            <th className={head}>Принят</th>
            <th className={`${head} w-28 text-right`}>Действия</th>
          </tr>
        </thead>
        <tbody>
          {groups.map(({ group, workers: list, count }, g) => (
            <GroupRows key={group} group={group} count={count}>
              {list.map((w, i) => {
                const number = firstNumbers[g] + i;
                const from = w.transferredFromId !== undefined ? byId.get(w.transferredFromId) : undefined;
                const madeByTransfer = from?.status === 'Переведен';
                const category = String(w.category ?? '');
                const registered = /состоит/i.test(category) && !/не состоит/i.test(category);
                return (
                  <tr key={w.id} className="border-b border-white/5 align-top hover:bg-white/[0.02]" data-testid="worker-row" data-worker={w.id}>
                    <td className="px-3 py-2.5 text-xs tabular-nums text-slate-500">{number}</td>
                    <td className="px-3 py-2.5">
                      <p className="font-semibold text-white">{w.name}</p>
                      <div className="mt-1 flex flex-wrap gap-1">
                        {w.status === 'Переведен' ? <Badge tone="sky">Переведен с {isoToDisplay(w.transferDate) || w.transferDate}</Badge>
                          : w.status === 'Уволен' ? <Badge tone="rose">Уволен с {isoToDisplay(w.fireDate) || w.fireDate}</Badge>
                            : <Badge tone="teal">Активен</Badge>}
                        {w.weeklyHours !== undefined && Number(w.weeklyHours) !== 40 && <Badge tone="amber">{w.weeklyHours} ч/нед</Badge>}
                        {madeByTransfer && <Badge tone="slate" title={`Прежняя должность: ${from?.position ?? ''}`}>(Новая должность)</Badge>}
                      </div>
                    </td>
                    <td className="px-3 py-2.5">
                      <p className="text-slate-200">{w.position}</p>
                      <p className="text-xs text-slate-500">{w.workplace}</p>
                      {w.status === 'Переведен' && w.newPosition && <p className="text-xs text-sky-300/80">→ {w.newPosition}{w.newWorkplace ? `, ${w.newWorkplace}` : ''}</p>}
                    </td>
                    <td className="px-3 py-2.5 text-xs text-slate-300">
                      <p>{w.crimeArticle}</p>
                      <p className="text-slate-500">{[w.term, w.termStart && w.termEnd ? `${w.termStart} — ${w.termEnd}` : w.termStart || w.termEnd].filter(Boolean).join(' · ')}</p>
                      {category && <p className={registered ? 'mt-0.5 font-semibold text-amber-300' : 'mt-0.5 text-slate-500'}>{category}</p>}
                    </td>
                    <td className="px-3 py-2.5 text-xs text-slate-300">{w.cellNumber}</td>
                    <td className="px-3 py-2.5 text-xs tabular-nums text-slate-300">{w.birthYear}</td>
                    <td className="px-3 py-2.5 text-xs tabular-nums text-slate-300">{isoToDisplay(w.hireDate) || w.hireDate || '—'}</td>
                    <td className="px-3 py-2">
                      <div className="flex justify-end gap-1">
                        {archive && w.status === 'Уволен' && onRehire && (
                          <Button size="sm" variant="secondary" icon={<RotateCcw size={13} />} onClick={() => onRehire(w)}>Принять повторно</Button>
                        )}
                        <button type="button" aria-label={`Редактировать ${w.name}`} title="Редактировать" onClick={() => onEdit(w)} className="rounded-lg p-2 text-slate-400 hover:bg-white/10 hover:text-white"><Pencil size={15} /></button>
                        <button type="button" aria-label={`Удалить ${w.name}`} title="Удалить" onClick={() => onDelete(w)} className="rounded-lg p-2 text-slate-400 hover:bg-rose-500/15 hover:text-rose-300"><Trash2 size={15} /></button>
                      </div>
                    </td>
                  </tr>
                );
              })}
            </GroupRows>
          ))}
        </tbody>
      </table>
      {workers.length > limit && (
        <div className="flex items-center justify-center gap-3 border-t border-white/10 px-3 py-3 text-xs text-slate-400" data-testid="workers-more">
          <span>Показано {limit.toLocaleString('ru-RU')} из {workers.length.toLocaleString('ru-RU')} чел.</span>
          <Button size="sm" variant="secondary" onClick={() => setLimit((n) => n + ROWS_AT_ONCE)}>Показать ещё {Math.min(ROWS_AT_ONCE, workers.length - limit)}</Button>
        </div>
      )}
    </div>
  );
}

/**
 * Rows drawn at once. A register of ten thousand people drawn whole kept the window busy for seconds after an
 * import; the rest comes on request.
 */
const ROWS_AT_ONCE = 200;

/** The groups cut to their first `limit` people in list order; each keeps its full count for its heading. */
function shownGroups(groups: { group: string; workers: Worker[] }[], limit: number) {
  const out: { group: string; workers: Worker[]; count: number }[] = [];
  let left = limit;
  for (const g of groups) {
    if (left <= 0) break;
    out.push({ group: g.group, workers: g.workers.slice(0, left), count: g.workers.length });
    left -= g.workers.length;
  }
  return out;
}

function GroupRows({ group, count, children }: { group: string; count: number; children: React.ReactNode }) {
  return (
    <>
      <tr className="bg-[#0a2a2a]/70">
        <td colSpan={8} className="px-3 py-1.5">
          <span className="text-[11px] font-bold tracking-wide text-teal-200">{group}</span>
          <span className="ml-2 rounded-full bg-teal-500/15 px-1.5 text-[10px] font-semibold text-teal-300">{count} чел.</span>
        </td>
      </tr>
      {children}
    </>
  );
}
