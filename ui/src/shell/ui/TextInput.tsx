// Single-line text input with label, hint and error. Any <input> attribute passes through.
//
//   <TextInput label="Фамилия И.О." value={name} onChange={(e) => setName(e.target.value)} error={nameError} />
import { useId, type InputHTMLAttributes, type ReactNode } from 'react';
import { Field, inputClasses } from './Field';

export interface TextInputProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'size'> {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  containerClassName?: string;
}

export function TextInput({ label, hint, error, id, className = '', containerClassName, type = 'text', ...rest }: TextInputProps) {
  const autoId = useId();
  const inputId = id ?? autoId;
  return (
    <Field label={label} hint={hint} error={error} htmlFor={inputId} className={containerClassName}>
      <input id={inputId} type={type} aria-invalid={error ? true : undefined} className={`${inputClasses(!!error)} ${className}`} {...rest} />
    </Field>
  );
}
