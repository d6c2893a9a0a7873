// "/raznoryadka/settings": the roster's settings. The shift codes and the production calendar are here; the institution's details
// and the other settings of the workspace come with a later release.
import { Building2 } from 'lucide-react';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { ProductionCalendarSection } from './ProductionCalendarSection';
import { ShiftRulesEditor } from './ShiftRulesEditor';

export default function SettingsPage() {
  return (
    <div className="flex flex-col gap-4 p-1" data-testid="settings-page">
      <RosterPageHeader title="Настройки" subtitle="Учет рабочего времени осужденных" />
      <ShiftRulesEditor />
      <ProductionCalendarSection />
      <section className="flex items-center gap-3 rounded-2xl border border-dashed border-white/10 bg-black/20 px-5 py-4 text-sm text-slate-400">
        <Building2 size={18} className="shrink-0 text-slate-500" />
        Реквизиты учреждения, подписи и норма часов по умолчанию появятся здесь в следующем выпуске; сейчас реквизиты задаются в калькуляторе.
      </section>
    </div>
  );
}
