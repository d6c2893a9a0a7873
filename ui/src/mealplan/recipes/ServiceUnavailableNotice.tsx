// What the server recipe screens show inside the desktop program: the truth about where those cards live, and
// the way to the local dish catalogue.
import { Link } from 'react-router';
import { CloudOff, UtensilsCrossed } from 'lucide-react';
import { buttonClasses } from '../../shell/ui/Button';

export function ServiceUnavailableNotice() {
  return (
    <section className="rounded-2xl border border-sky-400/20 bg-sky-500/[0.06] px-6 py-8 text-center" data-testid="mealplan-recipes-offline">
      <div className="mx-auto mb-3 flex h-12 w-12 items-center justify-center rounded-2xl bg-sky-500/15 text-sky-300"><CloudOff size={24} /></div>
      <h2 className="text-lg font-bold text-white">Серверная база ТТК недоступна в настольной программе</h2>
      <p className="mx-auto mt-2 max-w-2xl text-sm leading-relaxed text-slate-300">
        Эти технологические карты хранятся на сервере веб-версии сервиса, а программа работает без сети.
        Рецептуры вашего учреждения ведутся в разделе «Блюда (Техкарты)»: они хранятся на этом компьютере,
        и по ним формируются технологические карты на любую норму довольствия.
      </p>
      <Link to="/raskladka/dishes" className={`${buttonClasses('primary', 'md')} mt-5`}><UtensilsCrossed size={16} />Открыть блюда (Техкарты)</Link>
    </section>
  );
}
