// A section of the workspace whose screen is not in this build yet: says so inside the frame and offers the
// ready sections.
import { Link } from 'react-router';
import { Hammer, Scale, ShoppingBasket, UtensilsCrossed } from 'lucide-react';
import { buttonClasses } from '../../shell/ui/Button';
import { surfaceClasses } from './PageHeader';

export function SectionPlaceholder({ title, description }: { title: string; description: string }) {
  return (
    <section className={`${surfaceClasses} px-6 py-10 text-center`} data-testid="mealplan-section-preparing">
      <div className="mx-auto mb-4 flex h-14 w-14 items-center justify-center rounded-2xl border border-amber-400/20 bg-amber-500/10 text-amber-300">
        <Hammer size={26} />
      </div>
      <h2 className="text-xl font-bold text-white">{title}</h2>
      <p className="mx-auto mt-2 max-w-xl text-sm leading-relaxed text-slate-400">{description}</p>
      <p className="mt-4 text-sm font-semibold text-amber-200">Раздел готовится к выпуску.</p>
      <div className="mt-6 flex flex-wrap justify-center gap-2">
        <Link to="/raskladka/norms" className={buttonClasses('secondary', 'sm')}><Scale size={14} />Справочник норм</Link>
        <Link to="/raskladka/products" className={buttonClasses('secondary', 'sm')}><ShoppingBasket size={14} />Справочник продуктов</Link>
        <Link to="/raskladka/dishes" className={buttonClasses('secondary', 'sm')}><UtensilsCrossed size={14} />Блюда (Техкарты)</Link>
      </div>
    </section>
  );
}
