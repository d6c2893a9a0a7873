// The meal-plan settings screen: the institution and the officials who sign the workspace's documents (the
// shared officials record, which the calculator's documents use as well) and the canteen's two planning rules.
// Edits stay in the form until "Сохранить настройки".
import { useEffect, useRef, useState } from 'react';
import { Building2, Check, Save, Settings2, UserRound, Users, Wheat } from 'lucide-react';
import {
  DEFAULT_ZARN_OFFICIALS, OFFICIALS_KEYS, getZarnOfficials, saveZarnOfficials, subscribeToZarnOfficials, type ZarnOfficials,
} from '../../shell/settings/officials';
import { readKey } from '../../shell/storage/webStorage';
import { Button } from '../../shell/ui/Button';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import { showAlert } from '../../shell/ui/dialogs';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { getMealPlanRules, saveMealPlanRules, type BreadSupplyMethod, type MealPlanRules } from './mealPlanSettings';

const SAVED_NOTE_MS = 3000;

const FISH_DAYS: ReadonlyArray<{ value: number; label: string }> = [
  { value: 2, label: 'Среда (Рекомендуется по регламенту)' },
  { value: 3, label: 'Четверг (Традиционный рыбный день)' },
  { value: 4, label: 'Пятница' },
  { value: -1, label: 'Без фиксированного рыбного дня' },
];
// Days the generator screen offers but this choice does not; shown so that the stored day is visible and kept.
const OTHER_FISH_DAYS: Readonly<Record<number, string>> = { 0: 'Понедельник (выбран в генераторе)', 1: 'Вторник (выбран в генераторе)' };

type OfficialField = keyof ZarnOfficials;

interface OfficialBlock {
  heading: string;
  fields: readonly [OfficialField, OfficialField, OfficialField];
  placeholders: readonly [string, string, string];
}

const OFFICIAL_BLOCKS: readonly OfficialBlock[] = [
  { heading: 'Зам. начальника по тылу', fields: ['deputySupplyTitle', 'deputySupplyRank', 'deputySupplyName'],
    placeholders: ['Заместитель начальника по тылу', 'подполковник внутренней службы', 'П.П. Петров'] },
  { heading: 'Начальник ОКБИ и ХО', fields: ['okbTitle', 'okbRank', 'okbName'],
    placeholders: ['Начальник ОКБИ и ХО', 'майор внутренней службы', 'С.С. Сидоров'] },
  { heading: 'Начальник (зав.) столовой', fields: ['canteenTitle', 'canteenRank', 'canteenName'],
    placeholders: ['Заведующий столовой', 'старший прапорщик внутренней службы', 'А.А. Кузнецов'] },
  { heading: 'Медицинская часть (врач)', fields: ['medTitle', 'medRank', 'medName'],
    placeholders: ['Начальник филиала «Медицинская часть» ФКУЗ МСЧ', 'майор внутренней службы', 'В.В. Смирнова'] },
];

function Card({ icon, title, children }: { icon: React.ReactNode; title: string; children: React.ReactNode }) {
  return (
    <section className={`${surfaceClasses} p-5`}>
      <h2 className="mb-4 flex items-center gap-2 text-base font-semibold text-white">{icon}{title}</h2>
      {children}
    </section>
  );
}

export function MealPlanSettingsPage() {
  const [form, setForm] = useState<ZarnOfficials>(() => ({ ...DEFAULT_ZARN_OFFICIALS, ...getZarnOfficials() }));
  const [rules, setRules] = useState<MealPlanRules>(getMealPlanRules);
  const [saved, setSaved] = useState(false);
  const savedTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => subscribeToZarnOfficials((o) => setForm({ ...o })), []);
  useEffect(() => () => clearTimeout(savedTimer.current), []);

  const field = (name: OfficialField, label: string, placeholder: string) => (
    <TextInput
      label={label}
      value={form[name]}
      placeholder={placeholder}
      onChange={(e) => setForm((f) => ({ ...f, [name]: e.target.value }))}
    />
  );

  const save = () => {
    try {
      saveZarnOfficials(form);
      // The shared record reports no failure of its own: read the stored record back, so a refused write is not
      // called saved.
      const stored = JSON.parse(readKey(OFFICIALS_KEYS.officials) ?? '{}') as Partial<ZarnOfficials>;
      const lost = (Object.keys(form) as OfficialField[]).some((k) => stored[k] !== form[k]);
      if (lost) throw new Error('the officials record was not stored');
      saveMealPlanRules(rules);
    } catch (err) {
      console.error('Saving the meal-plan settings failed:', err);
      void showAlert('Не удалось сохранить настройки: хранилище браузера недоступно или переполнено.', { tone: 'error' });
      return;
    }
    setSaved(true);
    clearTimeout(savedTimer.current);
    savedTimer.current = setTimeout(() => setSaved(false), SAVED_NOTE_MS);
  };

  const fishOptions = [
    ...(OTHER_FISH_DAYS[rules.fishDayOfWeek] ? [{ value: rules.fishDayOfWeek, label: OTHER_FISH_DAYS[rules.fishDayOfWeek] }] : []),
    ...FISH_DAYS,
  ].map((d) => ({ value: String(d.value), label: d.label }));

  return (
    <div data-testid="mealplan-settings">
      <PageHeader
        badge={<><Settings2 size={12} />Конфигурация Службы питания</>}
        title="Настройки модуля и реквизиты"
        lead="Реквизиты учреждения для автоматического заполнения бланков ТТК и Меню-раскладок по Приказу № 327."
        actions={
          <Button onClick={save} icon={saved ? <Check size={16} /> : <Save size={16} />} data-testid="mealplan-settings-save">
            {saved ? 'Сохранено везде!' : 'Сохранить настройки'}
          </Button>
        }
      />
      <div className="mb-5 rounded-2xl border border-teal-400/20 bg-teal-500/5 px-4 py-3 text-sm text-slate-300">
        <p className="font-semibold text-teal-200">Сквозная синхронизация реквизитов</p>
        <p className="mt-1">
          Введенные здесь данные автоматически синхронизируются с <b>Калькулятором вещевого имущества</b>,{' '}
          <b>Меню-раскладкой</b>, <b>бланками ТТК</b> и официальными выгрузками в <b>Excel</b>.
        </p>
      </div>
      <div className="grid gap-5 xl:grid-cols-2">
        <Card icon={<Building2 size={18} className="text-amber-300" />} title="Реквизиты учреждения">
          <div className="grid gap-3">
            {field('institution', 'Наименование учреждения УИС', 'ФКУ ИК-2 ГУЗАРН России')}
            {field('region', 'Регион / Территориальный орган', 'ГУЗАРН России по Кемеровской области - Кузбассу')}
          </div>
        </Card>
        <Card icon={<UserRound size={18} className="text-amber-300" />} title="Начальник учреждения (Гриф «УТВЕРЖДАЮ»)">
          {/* One field a line: side by side in half the window the rank ("полковник внутренней службы") was cut. */}
          <div className="grid gap-3">
            {field('bossTitle', 'Должность', 'Начальник')}
            {field('bossRank', 'Звание', 'полковник внутренней службы')}
            {field('bossName', 'Инициалы и фамилия начальника учреждения', 'И.И. Иванов')}
          </div>
        </Card>
        <div className="xl:col-span-2">
          <Card icon={<Users size={18} className="text-amber-300" />} title="Должностные лица тыла, ОКБ и ХО, столовой">
            <div className="grid gap-4 lg:grid-cols-2">
              {OFFICIAL_BLOCKS.map((b) => (
                <fieldset key={b.heading} className="rounded-xl border border-white/10 bg-black/10 p-3">
                  <legend className="px-1 text-sm font-semibold text-slate-200">{b.heading}</legend>
                  <div className="grid gap-2">
                    {field(b.fields[0], 'Должность', b.placeholders[0])}
                    {field(b.fields[1], 'Звание', b.placeholders[1])}
                    {field(b.fields[2], 'ФИО / Инициалы и фамилия', b.placeholders[2])}
                  </div>
                </fieldset>
              ))}
            </div>
          </Card>
        </div>
        <div className="xl:col-span-2">
          <Card icon={<Wheat size={18} className="text-amber-300" />} title="Технологические регламенты планирования">
            <div className="grid gap-5 lg:grid-cols-2">
              <div>
                <p className="text-sm font-semibold text-slate-200">Способ обеспечения хлебом</p>
                <p className="mb-2 mt-1 text-xs text-slate-400">
                  При собственной выпечке система списывает сырье (муку 2с/обдирную, дрожжи, соль, масло) по Приказу № 327.
                </p>
                <div role="radiogroup" aria-label="Способ обеспечения хлебом" className="flex flex-wrap gap-2">
                  {([['baking', 'Собственная выпечка'], ['delivery', 'Доставка готового']] as const).map(([value, label]) => (
                    <button
                      key={value}
                      type="button"
                      role="radio"
                      aria-checked={rules.breadSupplyMethod === value}
                      onClick={() => setRules((r) => ({ ...r, breadSupplyMethod: value as BreadSupplyMethod }))}
                      className={`rounded-xl px-4 py-2 text-sm font-medium ring-1 transition-colors ${
                        rules.breadSupplyMethod === value
                          ? 'bg-amber-500/15 text-amber-200 ring-amber-400/40'
                          : 'bg-white/[0.03] text-slate-300 ring-white/10 hover:bg-white/10'
                      }`}
                    >
                      {label}
                    </button>
                  ))}
                </div>
              </div>
              <div>
                <Select
                  label="Рыбный день на обеде (Приказ № 189)"
                  hint="День недели, когда рыба выдается на обед вместо ужина/завтрака."
                  value={String(rules.fishDayOfWeek)}
                  onChange={(v) => setRules((r) => ({ ...r, fishDayOfWeek: Number(v) }))}
                  options={fishOptions}
                />
              </div>
            </div>
          </Card>
        </div>
      </div>
    </div>
  );
}
