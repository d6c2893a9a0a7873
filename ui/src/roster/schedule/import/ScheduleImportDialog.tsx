// "Импорт": how the import works, the file choice, and the preview of everything the import would do (the month,
// the people matched, the rows matched to nobody, the values left out, the records re-activated or with a moved
// hire date, the rows that wait for the clerk's pick of a person). Nothing is written until "Импортировать" is
// pressed.
import { useRef, useState } from 'react';
import { FileSpreadsheet, FileUp } from 'lucide-react';
import { isoToDisplay } from '../../../shell/dates';
import { Button } from '../../../shell/ui/Button';
import { Modal } from '../../../shell/ui/Modal';
import { showAlert } from '../../../shell/ui/dialogs';
import { MONTH_NAMES } from '../../frame/sharedMonth';
import { importDoneMessage, type ChoiceReason, type MatchedRow, type ScheduleImportPlan } from './planScheduleImport';
import { applyScheduleImport, IMPORT_FAILED, prepareScheduleImport, type PreparedImport } from './scheduleImport';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));
const SHOWN_ROWS = 200;

export function ScheduleImportDialog({ open, shown, onClose, beforeWrite, onImported }: {
  open: boolean;
  /** The month on the page: used when the file names none. */
  shown: { year: number; month: number };
  onClose: () => void;
  /** Runs before anything is written (the page saves its pending edits); a rejection stops the import. */
  beforeWrite: () => Promise<void>;
  /** After the write committed: the page switches to the imported month and reloads. */
  onImported: (period: { year: number; month: number }) => void;
}) {
  const fileRef = useRef<HTMLInputElement>(null);
  const [plan, setPlan] = useState<ScheduleImportPlan | null>(null);
  const [fileName, setFileName] = useState('');
  const [busy, setBusy] = useState(false);
  const replanRef = useRef<PreparedImport['replan']>(undefined);
  const [choices, setChoices] = useState<ReadonlyMap<number, number>>(new Map());

  const choose = (row: number, workerId: number | null) => {
    const next = new Map(choices);
    if (workerId === null) next.delete(row);
    else next.set(row, workerId);
    setChoices(next);
    if (replanRef.current) setPlan(replanRef.current(next));
  };

  const close = () => {
    if (busy) return;
    setPlan(null);
    onClose();
  };

  const read = async (file: File | undefined) => {
    if (fileRef.current) fileRef.current.value = '';
    if (!file) return;
    setBusy(true);
    try {
      const result = await prepareScheduleImport(file, shown);
      if (!result.ok) {
        await showAlert(result.message, { tone: 'error' });
        return;
      }
      setFileName(file.name);
      replanRef.current = result.replan;
      setChoices(new Map());
      setPlan(result.plan);
    } catch (err) {
      console.error('[schedule] Файл графика не прочитан:', err);
      await showAlert(`${IMPORT_FAILED}\n${messageOf(err)}`, { tone: 'error' });
    } finally {
      setBusy(false);
    }
  };

  const confirm = async () => {
    if (!plan) return;
    setBusy(true);
    try {
      await beforeWrite();
      await applyScheduleImport(plan);
    } catch (err) {
      console.error('[schedule] Импорт графика не записан:', err);
      setBusy(false);
      await showAlert(`${IMPORT_FAILED}\n${messageOf(err)}\nНичего не изменено.`, { tone: 'error' });
      return;
    }
    setBusy(false);
    const done = plan;
    setPlan(null);
    onClose();
    onImported({ year: done.year, month: done.month });
    await showAlert(importDoneMessage(done));
  };

  const footer = plan ? (
    <>
      <Button variant="secondary" onClick={() => setPlan(null)} disabled={busy}>Выбрать другой файл</Button>
      <Button variant="secondary" onClick={close} disabled={busy}>Отмена</Button>
      <Button onClick={() => void confirm()} disabled={busy || plan.count === 0} data-testid="schedule-import-confirm">
        {busy ? 'Импорт...' : 'Импортировать'}
      </Button>
    </>
  ) : (
    <>
      <Button variant="secondary" onClick={close} disabled={busy}>Отмена</Button>
      <Button icon={<FileUp size={16} />} onClick={() => fileRef.current?.click()} disabled={busy}>{busy ? 'Чтение файла...' : 'Выбрать файл...'}</Button>
    </>
  );

  return (
    <Modal
      open={open}
      onClose={close}
      closeOnBackdrop={false}
      width={plan ? 'xl' : 'md'}
      title={plan ? 'Проверьте импорт перед записью' : 'Как работает импорт графиков из Excel?'}
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-emerald-500/15 text-emerald-300"><FileSpreadsheet size={18} /></span>}
      testId="schedule-import-dialog"
      footer={footer}
    >
      <input ref={fileRef} type="file" accept=".xlsx,.xls" className="hidden" data-testid="schedule-import-input" onChange={(e) => void read(e.target.files?.[0])} />
      {plan ? <Preview plan={plan} fileName={fileName} onChoose={choose} /> : <Help />}
    </Modal>
  );
}

function Help() {
  return (
    <ul className="list-disc space-y-2 pl-5 text-sm text-slate-300">
      <li>Из файла читаются только ФИО и отметки по дням; ФИО сопоставляются со справочником осужденных (полностью или фамилия с инициалами).</li>
      <li>Строка с числами месяца находится автоматически (нужно не меньше 15 дней в одной строке).</li>
      <li>Если в файле указан месяц (например, «ГРАФИК ИЮНЬ 2026»), график импортируется за этот месяц и страница переключится на него; иначе — за показанный месяц.</li>
      <li>Ячейки импортируемого месяца перезаписываются значениями из файла. Перед записью вы увидите, что именно изменится, и сможете отменить импорт.</li>
    </ul>
  );
}

const CHOICE_REASONS: Record<ChoiceReason, string> = {
  surname: 'найден только по фамилии',
  contradicts: 'имя или инициалы не совпадают с записью справочника',
  shared: 'на этого человека приходится несколько строк файла',
};

function Preview({ plan, fileName, onChoose }: { plan: ScheduleImportPlan; fileName: string; onChoose: (row: number, workerId: number | null) => void }) {
  const certain = plan.matched.filter((m) => !m.choice);
  const uncertain = plan.matched.filter((m) => m.choice);
  const period = `${MONTH_NAMES[plan.month - 1]} ${plan.year}`;
  const dayCount = (ids: number[]) => ids.reduce((sum, id) => sum + Object.keys(plan.days.get(id) ?? {}).length, 0);
  const reactivated = plan.changes.filter((c) => c.reactivate);
  const moved = plan.changes.filter((c) => c.hireDate);
  return (
    <div className="space-y-4 text-sm text-slate-300" data-testid="schedule-import-preview">
      <p>
        Файл <b className="text-white">{fileName}</b>, лист «{plan.sheetName}». Месяц: <b className="text-white">{period}</b>{' '}
        {plan.monthFromFile ? '(указан в файле)' : '(в файле не указан — показанный месяц)'}.
      </p>
      <p className="rounded-xl border border-amber-400/30 bg-amber-950/40 px-3 py-2 text-amber-100">
        Ячейки за {period} у найденных осужденных будут перезаписаны значениями из файла.
      </p>

      <section>
        <h3 className="mb-1 font-semibold text-white">Найдены в справочнике: {certain.length}</h3>
        {certain.length === 0 ? <p>{uncertain.length === 0 ? 'Ни одна строка файла не сопоставлена со справочником — импортировать нечего.' : 'Без вашего выбора ниже не будет записана ни одна строка.'}</p> : (
          <div className="max-h-64 overflow-y-auto rounded-xl border border-white/10">
            <table className="w-full text-left text-xs" data-testid="schedule-import-matched">
              <thead className="sticky top-0 bg-[#0b1329] text-slate-400">
                <tr><th className="px-2 py-1">Строка</th><th className="px-2 py-1">В файле</th><th className="px-2 py-1">В справочнике</th><th className="px-2 py-1">Дней</th></tr>
              </thead>
              <tbody>
                {certain.slice(0, SHOWN_ROWS).map((m) => (
                  <tr key={m.row} className="border-t border-white/5">
                    <td className="px-2 py-1">{m.row}</td>
                    <td className="px-2 py-1">{m.fileName}</td>
                    <td className="px-2 py-1 text-white">{m.workers.map((w) => w.name).join('; ')}</td>
                    <td className="px-2 py-1">{dayCount(m.workers.map((w) => w.id))}</td>
                  </tr>
                ))}
              </tbody>
            </table>
            {certain.length > SHOWN_ROWS && <p className="px-2 py-1 text-xs">и ещё {certain.length - SHOWN_ROWS}</p>}
          </div>
        )}
      </section>

      {uncertain.length > 0 && <Choices rows={uncertain} dayCount={dayCount} onChoose={onChoose} />}

      {plan.unmatched.length > 0 && (
        <section data-testid="schedule-import-unmatched">
          <h3 className="mb-1 font-semibold text-white">Не найдены в справочнике и будут пропущены: {plan.unmatched.length}</h3>
          <p className="max-h-28 overflow-y-auto text-xs">
            {plan.unmatched.slice(0, SHOWN_ROWS).map((u) => `строка ${u.row}: «${u.fileName}»`).join('; ')}
            {plan.unmatched.length > SHOWN_ROWS && `; и ещё ${plan.unmatched.length - SHOWN_ROWS}`}
          </p>
        </section>
      )}

      {(reactivated.length > 0 || moved.length > 0) && (
        <section className="rounded-xl border border-sky-400/30 bg-sky-950/40 px-3 py-2 text-sky-100" data-testid="schedule-import-changes">
          <h3 className="mb-1 font-semibold">Изменения в справочнике</h3>
          <ul className="list-disc space-y-0.5 pl-5 text-xs">
            {reactivated.map((c) => <li key={`a${c.id}`}>{c.name}: будет снова отмечен активным (статус «Активен»)</li>)}
            {moved.map((c) => (
              <li key={`h${c.id}`}>{c.name}: дата приема {isoToDisplay(c.hireDate!.from) || c.hireDate!.from} будет заменена на {isoToDisplay(c.hireDate!.to)}</li>
            ))}
          </ul>
        </section>
      )}

      {plan.rejected.length > 0 && (
        <section data-testid="schedule-import-rejected">
          <h3 className="mb-1 font-semibold text-white">Значения, которые не будут импортированы: {plan.rejected.length}</h3>
          <p className="text-xs text-slate-400">Допустимы буквы, цифры, пробел и знаки = / . , \ - не длиннее 30 символов; даты в ячейках дней не переносятся.</p>
          <p className="max-h-24 overflow-y-auto text-xs">
            {plan.rejected.slice(0, 50).map((r) => `строка ${r.row}, ${r.day} число: «${r.text}»`).join('; ')}
            {plan.rejected.length > 50 && `; и ещё ${plan.rejected.length - 50}`}
          </p>
        </section>
      )}
    </div>
  );
}

/**
 * Rows that found a person only uncertainly: each is skipped unless the clerk picks the person it belongs to.
 * The first rows are listed with a select each; the rest of a long list stays skipped.
 */
function Choices({ rows, dayCount, onChoose }: {
  rows: MatchedRow[];
  dayCount: (ids: number[]) => number;
  onChoose: (row: number, workerId: number | null) => void;
}) {
  return (
    <section className="rounded-xl border border-amber-400/30 bg-amber-950/30 px-3 py-2" data-testid="schedule-import-choices">
      <h3 className="mb-1 font-semibold text-white">Требуют вашего выбора: {rows.length}</h3>
      <p className="mb-2 text-xs text-amber-100">
        Эти строки не будут записаны, пока вы не выберете, к кому из справочника они относятся. По умолчанию они пропускаются.
      </p>
      <div className="max-h-64 overflow-y-auto rounded-xl border border-white/10">
        <table className="w-full text-left text-xs">
          <thead className="sticky top-0 bg-[#0b1329] text-slate-400">
            <tr><th className="px-2 py-1">Строка</th><th className="px-2 py-1">В файле</th><th className="px-2 py-1">Почему</th><th className="px-2 py-1">Записать к</th><th className="px-2 py-1">Дней</th></tr>
          </thead>
          <tbody>
            {rows.slice(0, SHOWN_ROWS).map((m) => (
              <tr key={m.row} className="border-t border-white/5" data-testid="schedule-import-choice-row">
                <td className="px-2 py-1">{m.row}</td>
                <td className="px-2 py-1">{m.fileName}</td>
                <td className="px-2 py-1">
                  {CHOICE_REASONS[m.choice!]}
                  {m.conflict && <span className="block text-rose-300">Выбранный человек уже получает другую строку файла — строка будет пропущена.</span>}
                </td>
                <td className="px-2 py-1">
                  <select
                    className="rounded border border-white/10 bg-[#0b1329] px-1 py-0.5 text-white"
                    aria-label={`Строка ${m.row}: к кому записать`}
                    value={m.chosen ?? ''}
                    onChange={(e) => onChoose(m.row, e.target.value === '' ? null : Number(e.target.value))}
                  >
                    <option value="">Пропустить строку</option>
                    {m.workers.map((w) => <option key={w.id} value={w.id}>{w.name}</option>)}
                  </select>
                </td>
                <td className="px-2 py-1">{m.chosen !== undefined && !m.conflict ? dayCount([m.chosen]) : 0}</td>
              </tr>
            ))}
          </tbody>
        </table>
        {rows.length > SHOWN_ROWS && <p className="px-2 py-1 text-xs">и ещё {rows.length - SHOWN_ROWS} — будут пропущены</p>}
      </div>
    </section>
  );
}
