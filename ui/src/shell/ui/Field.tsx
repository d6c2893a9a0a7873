// Label, hint and error around one input; used by TextInput, NumberInput, Select and DateField.
//
//   <Field label="Фамилия" error={errors.name} htmlFor={id}>...any control...</Field>
import type { ReactNode } from 'react';

export interface FieldProps {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  htmlFor?: string;
  className?: string;
  children: ReactNode;
}

export const inputClasses = (invalid: boolean) =>
  `h-10 w-full rounded-xl border bg-black/30 px-3 text-sm text-slate-100 placeholder:text-slate-500 transition focus:outline-none focus:ring-2 disabled:cursor-not-allowed disabled:opacity-50 ${
    invalid ? 'border-rose-500/70 focus:ring-rose-400/40' : 'border-white/10 hover:border-white/20 focus:border-teal-400/60 focus:ring-teal-400/25'
  }`;

export function Field({ label, hint, error, htmlFor, className = '', children }: FieldProps) {
  return (
    <div className={`flex flex-col gap-1.5 ${className}`}>
      {label && <label htmlFor={htmlFor} className="text-xs font-semibold text-slate-400">{label}</label>}
      {children}
      {error ? <p className="text-xs text-rose-400" role="alert">{error}</p> : hint ? <p className="text-xs text-slate-500">{hint}</p> : null}
    </div>
  );
}
