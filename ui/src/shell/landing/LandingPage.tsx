// The start page of the program: headline, the three workspace cards and what the program does.
import { useNavigate } from 'react-router';
import { Link } from 'react-router';
import { ArrowRight, Calculator, Clock, FlaskConical, FileSpreadsheet, UtensilsCrossed } from 'lucide-react';
import { dispatchZarnEvent, OPEN_RASKLADKA_BETA_EVENT } from '../events';
import { ModuleCard } from './ModuleCard';
import { AdvantagesSection } from './AdvantagesSection';
import { SamplesSection, SAMPLES_SECTION_ID } from './SamplesSection';
import { FaqSection } from './FaqSection';
import { buttonClasses } from '../ui/Button';
import { EmojiText } from './EmojiText';

export function LandingPage() {
  const navigate = useNavigate();

  const scrollToSamples = () => {
    document.getElementById(SAMPLES_SECTION_ID)?.scrollIntoView({ behavior: 'smooth', block: 'start' });
  };
  const openMealPlanBeta = () => {
    dispatchZarnEvent(OPEN_RASKLADKA_BETA_EVENT);
    // The meal-plan frame is not mounted yet when the event fires; the navigation state lets it open the dialog.
    navigate('/raskladka', { state: { openBetaModal: true } });
  };

  return (
    <main data-testid="zarn-landing">
      <section className="relative overflow-hidden">
        {/* Soft glows are radial gradients, not blurred shapes: the window paints without compositing, where
            a CSS blur costs a buffer of its own and a pass over it on every repaint. */}
        <div
          className="pointer-events-none absolute -top-64 left-1/2 h-[780px] w-[1160px] -translate-x-1/2"
          style={{ background: 'radial-gradient(closest-side, rgba(79,70,229,0.1) 55%, rgba(79,70,229,0) 100%)' }}
        />
        <div className="relative mx-auto grid max-w-6xl items-center gap-10 px-6 pb-10 pt-10 lg:grid-cols-[1.2fr_0.8fr] lg:pt-12">
          <div>
            <p className="inline-flex items-center gap-2 rounded-full border border-teal-400/20 bg-teal-400/5 px-3 py-1 text-xs font-semibold tracking-wide text-teal-300">
              <span className="h-1.5 w-1.5 rounded-full bg-teal-400" />
              Работает без интернета · данные остаются на этом компьютере
            </p>
            <h1 className="mt-5 text-4xl font-extrabold leading-[1.12] tracking-tight text-white xl:text-[46px]">
              Тыловые расчёты и документы —{' '}
              <span className="bg-gradient-to-r from-indigo-300 via-teal-300 to-amber-300 bg-clip-text text-transparent">точно и по форме</span>
            </h1>
            <p className="mt-5 max-w-xl text-base leading-relaxed text-slate-300">
              Компенсация за вещевое имущество, табель учёта рабочего времени отряда хозяйственного обслуживания и
              меню-раскладка столовой в одной программе. Введите данные один раз — справки, рапорты и табели
              сформируются сами и сохранятся в папку «Загрузки».
            </p>
            <div className="mt-8 flex flex-wrap gap-3">
              <Link to="/calc?tour=start" className={buttonClasses('primary', 'lg')}><EmojiText text="Полный гайд 🚀" /></Link>
              <Link to="/calc" className={buttonClasses('secondary', 'lg')}>
                Открыть калькулятор <ArrowRight size={18} />
              </Link>
            </div>
          </div>
          <div className="relative hidden lg:block">
            <img src="/images/landing_documents.svg" alt="" className="mx-auto w-full max-w-md" />
          </div>
        </div>
      </section>

      <section className="mx-auto max-w-6xl px-6 pb-16" aria-labelledby="zarn-modules-title">
        <h2 id="zarn-modules-title" className="sr-only">Модули программы</h2>
        <div className="grid gap-5 md:grid-cols-3">
          <ModuleCard
            number="01"
            icon={Calculator}
            accent="#818cf8"
            glow="rgba(99,102,241,0.18)"
            title="Калькулятор компенсаций"
            text="Денежная компенсация за невыданные предметы вещевого имущества по постановлениям № 150, 720 и 789 и удержание при увольнении. Справка-расчёт, ведомость удержаний, рапорт и вещевой аттестат."
            testId="zarn-module-calc"
            primary={{ label: 'Открыть калькулятор', to: '/calc' }}
            secondary={{ label: 'Образец', to: '/calc?sample=true', icon: FileSpreadsheet }}
            extra={{ label: 'Полный гайд 🚀', to: '/calc?tour=start' }}
          />
          <ModuleCard
            number="02"
            icon={Clock}
            accent="#2dd4bf"
            glow="rgba(20,184,166,0.16)"
            title="Учёт рабочего времени"
            text="Реестр осуждённых отряда хозяйственного обслуживания, графики смен на месяц, ежедневные разнарядки и табель учёта рабочего времени по форме 0504421 с сохранёнными версиями."
            testId="zarn-module-raznoryadka"
            primary={{ label: 'Открыть разнарядку', to: '/raznoryadka' }}
            secondary={{ label: 'Образцы', onClick: scrollToSamples, icon: FileSpreadsheet }}
          />
          <ModuleCard
            number="03"
            icon={UtensilsCrossed}
            accent="#fbbf24"
            glow="rgba(245,158,11,0.14)"
            title="Питание (Beta)"
            text="Тринадцать норм питания, продукты, блюда и технологические карты столовой. Генератор семидневной меню-раскладки с заменами продуктов и проверкой остатков на складе."
            testId="zarn-module-raskladka"
            primary={{ label: 'Открыть питание', to: '/raskladka' }}
            secondary={{ label: 'Бета-тест', onClick: openMealPlanBeta, icon: FlaskConical }}
          />
        </div>
      </section>

      <AdvantagesSection />
      <SamplesSection />
      <FaqSection />

      <footer className="border-t border-white/5 py-8">
        <div className="mx-auto flex max-w-6xl flex-wrap items-center justify-between gap-3 px-6 text-xs text-slate-500">
          <span className="flex items-center gap-2">
            <img src="/images/zarn_emblem.svg" alt="" className="h-5 w-5 opacity-70" />
            ВЕЛОРТ ЗАРН — цифровой помощник сотрудника тыла
          </span>
          <span>Все данные хранятся в профиле программы на этом компьютере.</span>
        </div>
      </footer>
    </main>
  );
}
