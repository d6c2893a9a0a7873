// "Параметры учреждения": the institution and its three signers, shared with the other workspaces.

import { memo } from 'react';
import { Building2, Lock, LockOpen } from 'lucide-react';
import { Link } from 'react-router';
import { TextInput } from '../../shell/ui/TextInput';
import type { InstitutionDetails, InstitutionField } from '../model/institution';
import { Panel } from './Panel';

export interface InstitutionPanelProps {
  details: InstitutionDetails;
  locked: boolean;
  onChange: (field: InstitutionField, value: string) => void;
  onToggleLock: () => void;
}

const GROUPS: { title: string; fields: [InstitutionField, InstitutionField, InstitutionField]; sample: string }[] = [
  { title: 'Руководитель', fields: ['bossTitle', 'bossRank', 'bossName'], sample: 'И.И. Иванов' },
  { title: 'Начальник ОКБИ и ХО', fields: ['okbiTitle', 'okbiRank', 'okbiName'], sample: 'П.П. Петров' },
  { title: 'Бухгалтерия', fields: ['accTitle', 'accRank', 'accName'], sample: 'С.С. Сидорова' },
];

export const InstitutionPanel = memo(function InstitutionPanel({ details, locked, onChange, onToggleLock }: InstitutionPanelProps) {
  const input = (field: InstitutionField, placeholder: string, label?: string) => (
    <TextInput
      key={field}
      label={label}
      aria-label={label ?? placeholder}
      placeholder={placeholder}
      value={details[field]}
      onChange={(e) => onChange(field, e.target.value)}
    />
  );
  return (
    <Panel
      title="Параметры учреждения"
      icon={<Building2 size={18} className="text-indigo-300" />}
      foldable
      testId="institution-panel"
      actions={
        <button
          type="button"
          title="Сохранить"
          aria-label={locked ? 'Данные учреждения подтверждены. Снять отметку' : 'Сохранить'}
          aria-pressed={locked}
          onClick={onToggleLock}
          className={`rounded-xl border p-2 transition ${locked ? 'border-teal-400/50 bg-teal-500/15 text-teal-200' : 'border-white/10 text-slate-400 hover:text-white'}`}
        >
          {locked ? <Lock size={16} /> : <LockOpen size={16} />}
        </button>
      }
    >
      <div className="grid gap-3 md:grid-cols-2">
        {input('institution', 'ФКУ ИК-6', 'Учреждение')}
        {input('region', 'ГУЗАРН России по СО', 'Регион / Управление')}
      </div>
      <div className="mt-4 grid gap-4 lg:grid-cols-3">
        {GROUPS.map((group) => (
          <fieldset key={group.title} className="rounded-xl border border-white/5 p-3">
            <legend className="px-1 text-xs font-semibold text-slate-400">{group.title}</legend>
            <div className="flex flex-col gap-2">
              {input(group.fields[0], 'Должность')}
              {input(group.fields[1], 'Звание')}
              {input(group.fields[2], `Инициалы, фамилия (${group.sample})`)}
            </div>
          </fieldset>
        ))}
      </div>
      <p className="mt-3 text-xs text-slate-500">
        Эти данные общие для всех разделов программы и печатаются на всех документах. Остальных должностных лиц
        учреждения можно указать в{' '}
        <Link to="/raznoryadka/settings" className="font-semibold text-teal-300 underline-offset-2 hover:underline">
          общих настройках
        </Link>
        .
      </p>
    </Panel>
  );
});
