// A roster section whose screen comes in a later release: says so inside the roster frame and leads to the
// pages that already work.
import { Link } from 'react-router';
import { CalendarDays, Users, type LucideIcon } from 'lucide-react';
import { buttonClasses } from '../../shell/ui/Button';

export function SectionPreparing({ icon: Icon, title, description }: { icon: LucideIcon; title: string; description: string }) {
  return (
    <section className="flex min-h-[60vh] flex-col items-center justify-center px-6 py-12 text-center" data-testid="roster-section-preparing">
      <div className="mb-5 flex h-14 w-14 items-center justify-center rounded-2xl border border-teal-400/20 bg-teal-500/10 text-teal-300">
        <Icon size={26} />
      </div>
      <h1 className="text-2xl font-bold text-white">{title}</h1>
      <div className="mt-6 max-w-xl rounded-2xl border border-white/10 bg-black/30 px-6 py-5 text-sm leading-relaxed text-slate-300">
        <p className="font-semibold text-white">Раздел готовится к выпуску.</p>
        <p className="mt-2">{description}</p>
      </div>
      <div className="mt-7 flex flex-wrap justify-center gap-3">
        <Link to="/raznoryadka/workers" className={buttonClasses('secondary')}><Users size={16} />Справочник осужденных</Link>
        <Link to="/raznoryadka/schedule" className={buttonClasses('primary')}><CalendarDays size={16} />График смен</Link>
      </div>
    </section>
  );
}
