// The documents each workspace produces, shown on the start page ("Образцы" of the roster card scrolls here).

export const SAMPLES_SECTION_ID = 'zarn-samples';

const SAMPLES: ReadonlyArray<{ module: string; accent: string; image: string; title: string; text: string; format: string }> = [
  { module: '01', accent: '#818cf8', image: '/images/sample_certificate.svg', title: 'Справка-расчёт компенсации', text: 'Предметы, нормы, сроки и суммы к выплате по каждому периоду службы, итог прописью и подписи.', format: 'XLS' },
  { module: '01', accent: '#818cf8', image: '/images/sample_request.svg', title: 'Рапорт на компенсацию', text: 'Рапорт сотрудника на имя начальника учреждения, заполненный данными расчёта.', format: 'DOCX' },
  { module: '02', accent: '#2dd4bf', image: '/images/sample_timesheet.svg', title: 'Табель учёта рабочего времени', text: 'Табель по форме 0504421 за месяц: часы по дням, итоги и подписи ответственных лиц.', format: 'XLS' },
  { module: '02', accent: '#2dd4bf', image: '/images/sample_schedule.svg', title: 'График смен и разнарядка', text: 'Месячный график выходов и ежедневная разнарядка с распределением по участкам работ.', format: 'XLS' },
  { module: '03', accent: '#fbbf24', image: '/images/sample_menu.svg', title: 'Меню-раскладка на неделю', text: 'Семидневная раскладка продуктов по нормам питания с учётом замен и остатков склада.', format: 'XLSX' },
  { module: '03', accent: '#fbbf24', image: '/images/sample_card.svg', title: 'Технологическая карта', text: 'Рецептура блюда: закладка продуктов брутто и нетто, выход и порядок приготовления.', format: 'XLSX' },
];

export function SamplesSection() {
  return (
    <section id={SAMPLES_SECTION_ID} className="scroll-mt-20 border-t border-white/5 py-16" aria-labelledby="zarn-samples-title">
      <div className="mx-auto max-w-6xl px-6">
        <p className="font-mono text-xs tracking-[0.3em] text-slate-500">ОБРАЗЦЫ ДОКУМЕНТОВ</p>
        <h2 id="zarn-samples-title" className="mt-2 text-3xl font-bold text-white">Что программа готовит за вас</h2>
        <p className="mt-3 max-w-2xl text-sm leading-relaxed text-slate-400">
          Каждый документ формируется из введённых данных и реквизитов учреждения, которые заполняются один раз в настройках.
        </p>
        <div className="mt-10 grid gap-5 sm:grid-cols-2 lg:grid-cols-3">
          {SAMPLES.map((s) => (
            <article key={s.title} className="overflow-hidden rounded-2xl border border-white/[0.07] bg-white/[0.025]">
              <div className="flex h-40 items-center justify-center border-b border-white/5 bg-gradient-to-b from-white/[0.04] to-transparent">
                <img src={s.image} alt="" loading="lazy" className="h-32" />
              </div>
              <div className="p-5">
                <div className="flex items-center justify-between">
                  <span className="font-mono text-[11px] tracking-[0.25em]" style={{ color: s.accent }}>МОДУЛЬ {s.module}</span>
                  <span className="rounded-md border border-white/10 px-1.5 py-0.5 font-mono text-[10px] text-slate-400">{s.format}</span>
                </div>
                <h3 className="mt-3 font-semibold text-white">{s.title}</h3>
                <p className="mt-2 text-sm leading-relaxed text-slate-400">{s.text}</p>
              </div>
            </article>
          ))}
        </div>
      </div>
    </section>
  );
}
