// The reference library (/raskladka/docs): the three legal acts the norms come from, with search inside the
// chosen act, its table of contents, copying of a section and printing. The texts load as their own chunk.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useSearchParams } from 'react-router';
import { BookOpenText, Check, Copy, FileText, Printer, Search, ShieldCheck, X } from 'lucide-react';
import { printHtml } from '../../../shell/fileOutput';
import { buttonClasses } from '../../../shell/ui/Button';
import { showAlert } from '../../../shell/ui/dialogs';
import { PageHeader, surfaceClasses } from '../../frame/PageHeader';
import type { LegalAct, LegalCallout, LegalSection, LegalTable } from './legalActTypes';

type LibraryModule = typeof import('./libraryBundle');

const COPIED_MS = 2500;

function useLibrary(): LibraryModule | null {
  const [lib, setLib] = useState<LibraryModule | null>(null);
  useEffect(() => {
    let alive = true;
    import('./libraryBundle')
      .then((m) => { if (alive) setLib(m); })
      .catch((err) => console.error('Failed to load the legal library:', err));
    return () => { alive = false; };
  }, []);
  return lib;
}

export function LegalLibraryPage() {
  const lib = useLibrary();
  const [params, setParams] = useSearchParams();
  const [query, setQuery] = useState('');

  const header = (
    <PageHeader
      badge="Официальные стандарты питания УИС"
      icon={<BookOpenText size={24} className="text-amber-300" />}
      title="Нормативно-правовая база (НПА)"
      lead="Официальные тексты, таблицы суточных норм, сезонных отходов овощей, уварки мяса/рыбы и коэффициентов замен продуктов питания."
    />
  );
  if (!lib) {
    return (
      <div data-testid="mealplan-docs">
        {header}
        <p className="py-16 text-center text-sm text-slate-400">Загрузка нормативно-правовой базы...</p>
      </div>
    );
  }
  const act = lib.actById(params.get('act'));
  const choose = (id: string) => {
    setQuery('');
    setParams({ act: id });
  };
  return (
    <div data-testid="mealplan-docs">
      {header}
      <div className="mb-5 grid gap-3 md:grid-cols-3">
        {lib.LEGAL_ACTS.map((a) => (
          <ActCard key={a.id} act={a} active={a.id === act.id} onOpen={() => choose(a.id)} />
        ))}
      </div>
      <ActView key={act.id} act={act} query={query} onQuery={setQuery} lib={lib} />
    </div>
  );
}

function ActCard({ act, active, onOpen }: { act: LegalAct; active: boolean; onOpen: () => void }) {
  return (
    <button
      type="button"
      onClick={onOpen}
      aria-pressed={active}
      data-act-id={act.id}
      className={`flex flex-col gap-1.5 rounded-2xl border p-4 text-left transition ${
        active ? 'border-amber-400/50 bg-amber-500/10 shadow-lg shadow-amber-950/30' : 'border-white/10 bg-white/[0.03] hover:border-white/20 hover:bg-white/[0.06]'
      }`}
    >
      <span className="flex items-center justify-between gap-2">
        <span className="text-base font-bold text-white">{act.code}</span>
        <span className="rounded-md border border-amber-400/30 bg-amber-500/10 px-1.5 py-px text-[10px] font-semibold text-amber-200">{act.badge}</span>
      </span>
      <span className="text-xs text-slate-400">{act.adoptionDate}</span>
      <span className="text-sm text-slate-200">{act.shortTitle}</span>
      <span className="mt-1 flex items-center justify-between text-xs">
        <span className="text-slate-400">Разделов: {act.sections.length}</span>
        <span className={`font-semibold ${active ? 'text-amber-200' : 'text-teal-300'}`}>Открыть акт</span>
      </span>
    </button>
  );
}

function ActView({ act, query, onQuery, lib }: { act: LegalAct; query: string; onQuery: (q: string) => void; lib: LibraryModule }) {
  const sections = useMemo(() => lib.matchingSections(act, query), [act, query, lib]);
  const sectionRefs = useRef(new Map<string, HTMLElement>());
  const scrollTo = (id: string) => sectionRefs.current.get(id)?.scrollIntoView({ behavior: 'smooth', block: 'start' });

  return (
    <div className="grid items-start gap-5 md:grid-cols-[240px_minmax(0,1fr)] xl:grid-cols-[300px_minmax(0,1fr)]">
      <aside className="flex flex-col gap-4 md:sticky md:top-4">
        <section className={`${surfaceClasses} p-4`}>
          <h2 className="mb-2 flex items-center gap-2 text-sm font-semibold text-white"><Search size={15} />Поиск по документу</h2>
          <div className="flex flex-col gap-2">
            <input
              type="search"
              value={query}
              onChange={(e) => onQuery(e.target.value)}
              placeholder="Поиск (рыба, уварка, картофель, замена, ОКГ)..."
              aria-label="Поиск по документу"
              className="w-full rounded-lg border border-white/10 bg-black/30 px-3 py-1.5 text-sm text-white placeholder:text-slate-500 focus:border-amber-400/50 focus:outline-none"
            />
            <button type="button" onClick={() => onQuery('')} className={`${buttonClasses('secondary', 'sm')} self-end`} disabled={!query}>Очистить</button>
          </div>
          {query.trim() && (
            <p className="mt-2 text-xs text-slate-400" data-testid="docs-found">Найдено разделов: {sections.length} из {act.sections.length}</p>
          )}
        </section>
        <section className={`${surfaceClasses} p-4`}>
          <h2 className="mb-2 text-sm font-semibold text-white">Оглавление документа</h2>
          <ol className="flex flex-col gap-1 text-sm">
            {act.sections.map((s, i) => (
              <li key={s.id}>
                <button
                  type="button"
                  onClick={() => scrollTo(s.id)}
                  disabled={!sections.includes(s)}
                  className="w-full rounded-md px-2 py-1 text-left text-slate-300 hover:bg-white/5 hover:text-white disabled:cursor-default disabled:text-slate-600 disabled:hover:bg-transparent"
                >
                  {i + 1}. {s.title}
                </button>
              </li>
            ))}
          </ol>
        </section>
        <section className={`${surfaceClasses} p-4 text-xs leading-relaxed text-slate-400`}>
          <h2 className="mb-2 flex items-center gap-2 text-sm font-semibold text-white"><ShieldCheck size={15} />Юридический статус</h2>
          <p>{act.editorialInfo}</p>
          {act.registrationInfo && <p className="mt-2">{act.registrationInfo}</p>}
        </section>
      </aside>

      <article className={`${surfaceClasses} min-w-0 p-5`}>
        <div className="mb-4 flex flex-wrap items-start justify-between gap-3 border-b border-white/10 pb-4">
          <div className="min-w-0">
            <p className="flex flex-wrap items-center gap-2 text-xs font-semibold uppercase tracking-wide text-amber-300">
              {act.code}
              <span className="rounded-md border border-emerald-400/30 bg-emerald-500/10 px-1.5 py-px normal-case tracking-normal text-emerald-200">✓ Действующая редакция</span>
            </p>
            <p className="mt-1 text-xs text-slate-400">Дата утверждения: {act.adoptionDate}</p>
            <h2 className="mt-2 text-lg font-bold leading-snug text-white">{act.officialTitle}</h2>
          </div>
          <button type="button" className={buttonClasses('secondary', 'sm')} onClick={() => printHtml(lib.actPrintHtml(act, sections))}>
            <Printer size={14} />Печать / PDF
          </button>
        </div>
        <p className="text-sm leading-relaxed text-slate-300">{act.summary}</p>
        <p className="mt-2 text-xs italic text-slate-400">Подписал: {act.signatory}</p>

        {sections.length === 0 ? (
          <div className="py-12 text-center" data-testid="docs-nothing-found">
            <p className="text-base font-semibold text-white">Ничего не найдено</p>
            <p className="mt-1 text-sm text-slate-400">По запросу «{query.trim()}» совпадений в разделах этого документа не обнаружено.</p>
            <button type="button" className={`${buttonClasses('secondary', 'sm')} mt-4`} onClick={() => onQuery('')}>
              <X size={14} />Сбросить фильтр
            </button>
          </div>
        ) : (
          sections.map((s) => (
            <SectionView
              key={s.id}
              act={act}
              section={s}
              number={act.sections.indexOf(s) + 1}
              copyText={() => lib.sectionClipboardText(act, s)}
              refCallback={(el) => { if (el) sectionRefs.current.set(s.id, el); else sectionRefs.current.delete(s.id); }}
            />
          ))
        )}
      </article>
    </div>
  );
}

function SectionView({ section, number, copyText, refCallback }: {
  act: LegalAct; section: LegalSection; number: number; copyText: () => string; refCallback: (el: HTMLElement | null) => void;
}) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return undefined;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(copyText());
      setCopied(true);
    } catch (err) {
      console.error('Copying the section failed:', err);
      await showAlert('Не удалось скопировать текст раздела в буфер обмена.', { tone: 'error' });
    }
  };
  return (
    <section ref={refCallback} data-section-id={section.id} className="mt-6 scroll-mt-4 border-t border-white/10 pt-5">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className="min-w-0">
          <h3 className="flex items-start gap-2 text-base font-bold text-white"><FileText size={16} className="mt-0.5 shrink-0 text-amber-300" />{number}. {section.title}</h3>
          {section.subtitle && <p className="mt-1 text-sm italic text-slate-400">{section.subtitle}</p>}
        </div>
        <button type="button" onClick={() => void copy()} title="Скопировать текст раздела" className={buttonClasses('ghost', 'sm')}>
          {copied ? <><Check size={14} />Скопировано!</> : <><Copy size={14} />Копировать</>}
        </button>
      </div>
      <div className="mt-3 flex flex-col gap-2 text-sm leading-relaxed text-slate-300">
        {section.content.map((p, i) => <p key={i}>{p}</p>)}
      </div>
      {section.callouts?.map((c, i) => <CalloutView key={i} callout={c} />)}
      {section.tables?.map((t, i) => <TableView key={i} table={t} />)}
    </section>
  );
}

const CALLOUT_CLASSES: Record<LegalCallout['type'], string> = {
  accent: 'border-amber-400/40 bg-amber-500/10 text-amber-100',
  warning: 'border-rose-400/40 bg-rose-500/10 text-rose-100',
  info: 'border-sky-400/40 bg-sky-500/10 text-sky-100',
};

function CalloutView({ callout }: { callout: LegalCallout }) {
  return (
    <div className={`mt-3 rounded-xl border-l-4 px-4 py-2.5 text-sm ${CALLOUT_CLASSES[callout.type]}`}>
      <p className="font-semibold">{callout.title}</p>
      <p className="mt-0.5 opacity-90">{callout.text}</p>
    </div>
  );
}

function TableView({ table }: { table: LegalTable }) {
  return (
    <figure className="mt-4">
      <figcaption className="mb-1.5 text-sm font-semibold text-white">{table.title}</figcaption>
      {table.description && <p className="mb-2 text-xs text-slate-400">{table.description}</p>}
      <div className="overflow-x-auto rounded-xl border border-white/10">
        <table className="w-full border-collapse text-left text-xs">
          <thead className="bg-white/5 text-slate-300">
            <tr>{table.headers.map((h) => <th key={h} className="border-b border-white/10 px-3 py-2 font-semibold">{h}</th>)}</tr>
          </thead>
          <tbody className="text-slate-300">
            {table.rows.map((row, r) => (
              <tr key={r} className="odd:bg-white/[0.02]">
                {row.map((cell, c) => <td key={c} className={`border-b border-white/5 px-3 py-1.5 ${c === 0 ? 'font-medium text-slate-100' : ''}`}>{cell}</td>)}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {table.notes?.map((n, i) => <p key={i} className="mt-1.5 text-xs italic text-slate-400">{n}</p>)}
    </figure>
  );
}
