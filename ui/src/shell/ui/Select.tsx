// Drop-down list of fixed options.
//
//   <Select label="Норма" value={norm} onChange={setNorm}
//           options={[{ value: '150', label: 'Постановление № 150' }, { value: '720', label: 'Постановление № 720' }]} />
import { useId, type ReactNode } from 'react';
import { ChevronDown } from 'lucide-react';
import { Field, inputClasses } from './Field';

export interface SelectOption<V extends string> { value: V; label: string; disabled?: boolean }

export interface SelectProps<V extends string> {
  value: V;
  onChange: (value: V) => void;
  options: ReadonlyArray<SelectOption<V>>;
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  containerClassName?: string;
  'aria-label'?: string;
}

export function Select<V extends string>({
  value, onChange, options, label, hint, error, placeholder, disabled, id, className = '', containerClassName, ...aria
}: SelectProps<V>) {
  const autoId = useId();
  const selectId = id ?? autoId;
  return (
    <Field label={label} hint={hint} error={error} htmlFor={selectId} className={containerClassName}>
      <div className="relative">
        <select
          id={selectId}
          value={value}
          disabled={disabled}
          aria-label={aria['aria-label']}
          aria-invalid={error ? true : undefined}
          onChange={(e) => onChange(e.target.value as V)}
          className={`${inputClasses(!!error)} appearance-none pr-9 [&>option]:bg-[#0b1329] ${className}`}
        >
          {placeholder !== undefined && <option value="" disabled>{placeholder}</option>}
          {options.map((o) => <option key={o.value} value={o.value} disabled={o.disabled}>{o.label}</option>)}
        </select>
        <ChevronDown size={16} className="pointer-events-none absolute right-3 top-1/2 -translate-y-1/2 text-slate-400" />
      </div>
    </Field>
  );
}
