// Number input that accepts a decimal comma or point and reports a number, or null when the field is empty.
// The typed text is kept while the user edits, so "12," is not turned into "12" mid-typing.
//
//   <NumberInput label="Количество" value={qty} onChange={setQty} min={0} step={1} />
//   <NumberInput label="Цена, ₽" value={price} onChange={setPrice} decimals={2} />
import { useEffect, useId, useState, type ReactNode } from 'react';
import { Field, inputClasses } from './Field';

export interface NumberInputProps {
  value: number | null;
  onChange: (value: number | null) => void;
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  min?: number;
  max?: number;
  /** Digits allowed after the comma; 0 for whole numbers. */
  decimals?: number;
  step?: number;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  containerClassName?: string;
  'aria-label'?: string;
}

export function parseNumberText(text: string): number | null {
  const cleaned = text.replace(/\s/g, '').replace(',', '.');
  if (cleaned === '' || cleaned === '-' || cleaned === '.') return null;
  const n = Number(cleaned);
  return Number.isFinite(n) ? n : null;
}

function formatNumber(value: number | null): string {
  return value === null || !Number.isFinite(value) ? '' : String(value).replace('.', ',');
}

export function NumberInput({
  value, onChange, label, hint, error, min, max, decimals, placeholder, disabled, id, className = '', containerClassName, ...aria
}: NumberInputProps) {
  const autoId = useId();
  const inputId = id ?? autoId;
  const [text, setText] = useState(() => formatNumber(value));

  // Follow outside changes, but leave the user's text alone while it means the same number.
  useEffect(() => {
    if (parseNumberText(text) !== value) setText(formatNumber(value));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);

  const pattern = decimals === 0 ? /^-?\d*$/ : new RegExp(`^-?\\d*([.,]\\d${decimals === undefined ? '*' : `{0,${decimals}}`})?$`);
  const outOfRange = value !== null && ((min !== undefined && value < min) || (max !== undefined && value > max));

  return (
    <Field label={label} hint={hint} error={error} htmlFor={inputId} className={containerClassName}>
      <input
        id={inputId}
        type="text"
        inputMode={decimals === 0 ? 'numeric' : 'decimal'}
        value={text}
        placeholder={placeholder}
        disabled={disabled}
        aria-invalid={error || outOfRange ? true : undefined}
        aria-label={aria['aria-label']}
        className={`${inputClasses(!!error || outOfRange)} tabular-nums ${className}`}
        onChange={(e) => {
          const next = e.target.value.replace(/\s/g, '');
          if (!pattern.test(next)) return;
          setText(next);
          onChange(parseNumberText(next));
        }}
        onBlur={() => setText(formatNumber(value))}
      />
    </Field>
  );
}
