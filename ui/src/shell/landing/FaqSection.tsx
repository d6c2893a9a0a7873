// Questions and answers of the start page.
import { ChevronDown } from 'lucide-react';

const FAQ: ReadonlyArray<{ q: string; a: string }> = [
  { q: 'Где хранятся введённые данные?', a: 'Только на этом компьютере, в профиле программы текущего пользователя. Программа ничего не отправляет в интернет; при переустановке профиль сохраняется.' },
  { q: 'Куда сохраняются сформированные документы?', a: 'В папку «Загрузки» текущего пользователя. Если файл с таким именем уже есть, новый получит номер в скобках, а прежний останется нетронутым. Щелчок по уведомлению покажет файл в папке.' },
  { q: 'Нужно ли каждый раз вводить реквизиты учреждения?', a: 'Нет. Наименование учреждения, звания и фамилии должностных лиц заполняются один раз и подставляются во все документы всех модулей.' },
  { q: 'По каким нормам ведётся расчёт компенсации?', a: 'По нормам снабжения вещевым имуществом постановлений № 150, 720 и 789 с учётом дат их вступления в силу; для каждого периода службы норму можно выбрать вручную.' },
  { q: 'Можно ли открыть документы в других программах?', a: 'Да. Таблицы открываются в Microsoft Excel и LibreOffice Calc, рапорт — в Microsoft Word и LibreOffice Writer; их можно дополнить и распечатать.' },
  { q: 'Что будет с несохранённым расчётом при закрытии окна?', a: 'Программа спросит подтверждение. Нажмите «Отмена», чтобы вернуться к работе и сохранить документы, или «Выйти», чтобы завершить работу.' },
];

export function FaqSection() {
  return (
    <section className="border-t border-white/5 py-16" aria-labelledby="zarn-faq-title">
      <div className="mx-auto max-w-3xl px-6">
        <p className="font-mono text-xs tracking-[0.3em] text-slate-500">ВОПРОСЫ И ОТВЕТЫ</p>
        <h2 id="zarn-faq-title" className="mt-2 text-3xl font-bold text-white">Частые вопросы</h2>
        <div className="mt-8 flex flex-col gap-3">
          {FAQ.map(({ q, a }) => (
            <details key={q} className="group rounded-2xl border border-white/[0.07] bg-white/[0.025] px-5 py-4 open:border-white/15 open:bg-white/[0.04]">
              <summary className="flex cursor-pointer list-none items-center justify-between gap-4 font-semibold text-white [&::-webkit-details-marker]:hidden">
                {q}
                <ChevronDown size={18} className="shrink-0 text-slate-400 transition group-open:rotate-180" />
              </summary>
              <p className="mt-3 text-sm leading-relaxed text-slate-400">{a}</p>
            </details>
          ))}
        </div>
      </div>
    </section>
  );
}
