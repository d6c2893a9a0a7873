// "Данные сотрудника": name, rank, sex, dismissal grounds and climate zone.

import { memo } from 'react';
import { UserRound } from 'lucide-react';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import type { CalcForm, ClimateZone, DismissalGroup, Gender } from '../model/types';
import { Panel } from './Panel';

export const GROUP_OPTIONS: { value: DismissalGroup; label: string }[] = [
  { value: 'A', label: 'Положительные (Пенсия, ОШМ)' },
  { value: 'B', label: 'Отрицательные (Нарушение, суд)' },
  { value: 'V', label: 'Нейтральные (Собственное желание)' },
  { value: 'T', label: 'Перевод (вещевой аттестат)' },
];

export const CLIMATE_OPTIONS: { value: ClimateZone; label: string }[] = [
  { value: 'hot', label: 'Жаркая (I район) - сроки носки +1 год' },
  { value: '2', label: 'Умеренная/Холодная (II, III районы) - стандарт' },
  { value: 'very_cold', label: 'Особо холодная (IV и Особый) - сроки носки -1 год' },
];

export interface EmployeeBlockProps {
  form: Pick<CalcForm, 'employeeFio' | 'employeeRank' | 'gender' | 'dismissalGroup' | 'climateZone'>;
  onChange: (patch: Partial<CalcForm>) => void;
  onGender: (gender: Gender) => void;
}

export const EmployeeBlock = memo(function EmployeeBlock({ form, onChange, onGender }: EmployeeBlockProps) {
  const genderButton = (value: Gender, label: string) => (
    <button
      type="button"
      aria-pressed={form.gender === value}
      onClick={() => onGender(value)}
      className={`h-10 flex-1 rounded-xl border text-sm font-semibold transition ${
        form.gender === value ? 'border-indigo-400/60 bg-indigo-500/25 text-white' : 'border-white/10 text-slate-400 hover:text-white'
      }`}
    >
      {label}
    </button>
  );
  return (
    <Panel title="Данные сотрудника" icon={<UserRound size={18} className="text-indigo-300" />} testId="employee-block">
      <div className="grid gap-3 md:grid-cols-2">
        <TextInput
          label="ФИО сотрудника"
          placeholder="Иванов Иван Иванович"
          value={form.employeeFio}
          onChange={(e) => onChange({ employeeFio: e.target.value })}
        />
        <TextInput
          label="Звание"
          placeholder="прапорщик вн. сл."
          value={form.employeeRank}
          onChange={(e) => onChange({ employeeRank: e.target.value })}
        />
        <div className="flex flex-col gap-1.5">
          <span className="text-xs font-semibold text-slate-400">Пол</span>
          <div className="flex gap-2" role="group" aria-label="Пол">
            {genderButton('M', 'Муж')}
            {genderButton('F', 'Жен')}
          </div>
        </div>
        <Select
          label="Основание увольнения / перевода"
          value={form.dismissalGroup}
          options={GROUP_OPTIONS}
          onChange={(dismissalGroup) => onChange({ dismissalGroup })}
        />
        <Select
          containerClassName="md:col-span-2"
          label="Климатическая зона (для зимних вещей)"
          value={form.climateZone}
          options={CLIMATE_OPTIONS}
          onChange={(climateZone) => onChange({ climateZone })}
        />
      </div>
    </Panel>
  );
}, (a, b) =>
  a.onChange === b.onChange && a.onGender === b.onGender &&
  (['employeeFio', 'employeeRank', 'gender', 'dismissalGroup', 'climateZone'] as const).every((k) => a.form[k] === b.form[k]));
