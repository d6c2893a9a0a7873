// "Why this program" section of the start page.
import { Download, HardDrive, Printer, Scale, ShieldCheck, WifiOff, type LucideIcon } from 'lucide-react';

const ADVANTAGES: ReadonlyArray<{ icon: LucideIcon; title: string; text: string }> = [
  { icon: WifiOff, title: 'Работает без интернета', text: 'Все страницы, нормы и шаблоны встроены в программу. Сеть не нужна ни для расчёта, ни для печати.' },
  { icon: HardDrive, title: 'Данные остаются у вас', text: 'Сведения об учреждении, сотрудниках и расчётах хранятся только в профиле программы на этом компьютере.' },
  { icon: Scale, title: 'Нормы из постановлений', text: 'Сроки носки и нормы выдачи вещевого имущества и продовольствия заложены в программу и применяются автоматически.' },
  { icon: ShieldCheck, title: 'Проверка на каждом шаге', text: 'Расчёт пересчитывается при каждом изменении, а ошибки ввода подсвечиваются до формирования документа.' },
  { icon: Download, title: 'Файлы сразу в «Загрузки»', text: 'Справки и табели сохраняются в папку «Загрузки»; щелчок по уведомлению покажет файл в папке.' },
  { icon: Printer, title: 'Печать в один щелчок', text: 'Документы готовы к печати по установленной форме: с реквизитами учреждения и подписями должностных лиц.' },
];

export function AdvantagesSection() {
  return (
    <section className="border-t border-white/5 py-16" aria-labelledby="zarn-advantages-title">
      <div className="mx-auto max-w-6xl px-6">
        <p className="font-mono text-xs tracking-[0.3em] text-slate-500">ПРЕИМУЩЕСТВА</p>
        <h2 id="zarn-advantages-title" className="mt-2 text-3xl font-bold text-white">Меньше ручной работы — меньше ошибок</h2>
        <div className="mt-10 grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
          {ADVANTAGES.map(({ icon: Icon, title, text }) => (
            <div key={title} className="rounded-2xl border border-white/[0.07] bg-white/[0.025] p-5 transition hover:border-white/15 hover:bg-white/[0.04]">
              <span className="flex h-10 w-10 items-center justify-center rounded-xl bg-teal-400/10 text-teal-300"><Icon size={20} /></span>
              <h3 className="mt-4 font-semibold text-white">{title}</h3>
              <p className="mt-2 text-sm leading-relaxed text-slate-400">{text}</p>
            </div>
          ))}
        </div>
      </div>
    </section>
  );
}
