// Checkbox with its label.
//
//   <Checkbox checked={female} onChange={setFemale} label="Женщина" />
import { useId, type ReactNode } from 'react';
import { Check } from 'lucide-react';

export interface CheckboxProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  label?: ReactNode;
  disabled?: boolean;
  id?: string;
  className?: string;
}

export function Checkbox({ checked, onChange, label, disabled, id, className = '' }: CheckboxProps) {
  const autoId = useId();
  const boxId = id ?? autoId;
  return (
    <label htmlFor={boxId} className={`inline-flex cursor-pointer select-none items-center gap-2.5 text-sm text-slate-200 ${disabled ? 'cursor-not-allowed opacity-50' : ''} ${className}`}>
      <span className="relative inline-flex h-5 w-5 shrink-0">
        <input
          id={boxId}
          type="checkbox"
          checked={checked}
          disabled={disabled}
          onChange={(e) => onChange(e.target.checked)}
          className="peer absolute inset-0 cursor-[inherit] appearance-none rounded-md border border-white/20 bg-black/30 transition checked:border-teal-400 checked:bg-teal-500 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-teal-400/40"
        />
        <Check size={14} strokeWidth={3} className="pointer-events-none absolute left-[3px] top-[3px] text-slate-950 opacity-0 peer-checked:opacity-100" />
      </span>
      {label}
    </label>
  );
}
