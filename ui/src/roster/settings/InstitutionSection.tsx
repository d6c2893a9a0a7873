// "Реквизиты учреждения и подписи": the institution profile shared with the calculator and the meal plan, the
// timesheet's signers and the default weekly norm of new cards.
import { useEffect, useState, type FormEvent } from 'react';
import { Building2, Save } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import { showAlert } from '../../shell/ui/dialogs';
import { OFFICIALS_CHANGED_EVENT, getInstitutionProfile, isInstitutionLocked } from '../../shell/settings/officials';
import {
  INSTDATA_EVENT,
  initialForm,
  initialWeeklyNorm,
  saveInstitutionForm,
  type InstitutionForm,
  type WeeklyNorm,
} from './institutionForm';

const NAME_PLACEHOLDER = 'Иванов И.И.';

const NORM_OPTIONS = [
  { value: '40', label: '40 часов в неделю (Стандартная / Мужчины)' },
  { value: '36', label: '36 часов в неделю (Женщины, вредные условия)' },
  { value: '35', label: '35 часов в неделю (Подростки 16-18 лет, инвалиды)' },
  { value: '24', label: '24 часа в неделю (Подростки до 16 лет)' },
] as const;

function Block({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <fieldset className="rounded-xl border border-white/10 bg-black/20 p-4">
      <legend className="px-1 text-sm font-semibold text-teal-100">{title}</legend>
      <div className="grid gap-3 sm:grid-cols-2 xl:grid-cols-3">{children}</div>
    </fieldset>
  );
}

function Subhead({ children }: { children: React.ReactNode }) {
  return <p className="col-span-full mt-1 text-xs font-semibold uppercase tracking-wide text-slate-400">{children}</p>;
}

export function InstitutionSection() {
  const [form, setForm] = useState<InstitutionForm>(() => initialForm());
  const [norm, setNorm] = useState<WeeklyNorm>(initialWeeklyNorm);
  const [locked, setLocked] = useState(isInstitutionLocked);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    // Another page announced a new profile (the calculator, the guided tour): the form takes it over.
    const takeOver = (e: Event) => {
      const detail = (e as CustomEvent<unknown>).detail;
      const profile = detail && typeof detail === 'object' && !Array.isArray(detail) && e.type === INSTDATA_EVENT
        ? { ...(getInstitutionProfile() ?? {}), ...(detail as Record<string, unknown>) }
        : getInstitutionProfile();
      setForm(initialForm(profile));
      setLocked(isInstitutionLocked());
    };
    window.addEventListener(INSTDATA_EVENT, takeOver);
    window.addEventListener(OFFICIALS_CHANGED_EVENT, takeOver);
    return () => {
      window.removeEventListener(INSTDATA_EVENT, takeOver);
      window.removeEventListener(OFFICIALS_CHANGED_EVENT, takeOver);
    };
  }, []);

  const field = (name: keyof InstitutionForm, label: string, extra: { required?: boolean; placeholder?: string } = {}) => (
    <TextInput
      label={label}
      name={name}
      value={form[name]}
      required={extra.required}
      placeholder={extra.placeholder}
      onChange={(e) => setForm((f) => ({ ...f, [name]: e.target.value }))}
    />
  );

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setSaving(true);
    try {
      await saveInstitutionForm(form, norm);
      setLocked(true);
      await showAlert('Параметры учреждения и подписи табелей успешно сохранены.');
    } catch (err) {
      console.error('Failed to save the institution form:', err);
      await showAlert(`Не удалось сохранить параметры учреждения: ${err instanceof Error ? err.message : String(err)}`, { tone: 'error' });
    } finally {
      setSaving(false);
    }
  };

  return (
    <section id="tour-settings-institution" className="rounded-2xl border border-white/10 bg-[#06141a]/80 p-5" data-testid="institution-form">
      <div className="mb-4 flex items-start gap-3">
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300"><Building2 size={18} /></span>
        <div>
          <h2 className="text-base font-semibold text-white">Реквизиты учреждения и подписи (Табели, Разнарядки, Калькулятор)</h2>
          <p className="mt-1 text-sm text-slate-400">
            Эти данные используются для автоматической подстановки грифа «УТВЕРЖДАЮ», должностных лиц и подписей в Табели учета (Форма № 0504421), суточные разнарядки и справки вещевого калькулятора.
          </p>
        </div>
      </div>
      {!locked && (
        <p className="mb-4 rounded-xl border border-amber-400/30 bg-amber-500/10 px-4 py-3 text-sm text-amber-100" role="status">
          ⚠️ Вы используете демонстрационные (шаблонные) данные учреждения. Пожалуйста, введите ваши реальные параметры и сохраните их, чтобы они правильно выводились в табелях и разнарядках.
        </p>
      )}
      <form onSubmit={(e) => void submit(e)} className="flex flex-col gap-4">
        <Block title="🏛️ 1. Учреждение и начальник (Гриф «УТВЕРЖДАЮ»)">
          {field('institution', 'Название учреждения', { required: true, placeholder: 'ФКУ СИЗО-X' })}
          {field('region', 'Управление / Регион', { required: true, placeholder: 'УЗАРН России по [области]' })}
          {field('bossTitle', 'Должность руководителя', { required: true })}
          {field('bossRank', 'Звание руководителя', { required: true })}
          {field('bossName', 'ФИО руководителя', { required: true, placeholder: NAME_PLACEHOLDER })}
        </Block>
        <Block title="✍️ 2. Подписанты Табеля учета рабочего времени (Форма № 0504421)">
          <Subhead>Ответственный за заполнение табеля</Subhead>
          {field('okbiTitle', 'Должность')}
          {field('okbiRank', 'Звание')}
          {field('okbiName', 'ФИО (Фамилия И.О.)', { placeholder: NAME_PLACEHOLDER })}
          <Subhead>Исполнитель (Снизу табеля)</Subhead>
          {field('executorTitle', 'Должность')}
          {field('executorName', 'ФИО (Фамилия И.О.)', { placeholder: NAME_PLACEHOLDER })}
          <Subhead>Отметка бухгалтерии о принятии табеля</Subhead>
          {field('accTitle', 'Должность')}
          {field('accName', 'ФИО (Фамилия И.О.)', { placeholder: NAME_PLACEHOLDER })}
        </Block>
        <Block title="⏱️ 3. Норма рабочей недели">
          <Select
            label="Стандартная рабочая неделя по умолчанию для новых сотрудников"
            value={String(norm) as (typeof NORM_OPTIONS)[number]['value']}
            onChange={(v) => setNorm(Number(v) as WeeklyNorm)}
            options={NORM_OPTIONS}
            containerClassName="col-span-full xl:col-span-2"
          />
        </Block>
        <div className="flex justify-end">
          <Button type="submit" icon={<Save size={16} />} disabled={saving}>{saving ? 'Сохранение...' : 'Сохранить параметры и подписи'}</Button>
        </div>
      </form>
    </section>
  );
}
