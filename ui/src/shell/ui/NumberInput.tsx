// Number input that accepts a decimal comma or point and reports a number, or null when the field is empty.
// The typed text is kept while the user edits, so "12," is not turned into "12" mid-typing. With `step` the
// arrow keys step the value; with `clampToMax` a typed value above `max` becomes `max` at once (the field then
// shows what is stored) and `onClamped` receives the typed number.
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
  clampToMax?: boolean;
  onClamped?: (typed: number) => void;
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
  value, onChange, label, hint, error, min, max, decimals, step, placeholder, disabled, id, className = '', containerClassName,
  clampToMax, onClamped, ...aria
}: NumberInputProps) {
  const autoId = useId();
  const inputId = id ?? autoId;
  const [text, setText] = useState(() => formatNumber(value));

  // Follow outside changes, but leave the user's text alone while it means the same number.
  useEffect(() => {
    if (parseNumberText(text) !== value) setText(formatNumber(value));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only an outside change of the value resyncs the text; the user's own typing must not
  }, [value]);

  // No minus sign where negative numbers are not allowed.
  const sign = min !== undefined && min >= 0 ? '' : '-?';
  const pattern = decimals === 0 ? new RegExp(`^${sign}\\d*$`) : new RegExp(`^${sign}\\d*([.,]\\d${decimals === undefined ? '*' : `{0,${decimals}}`})?$`);

  const set = (next: number | null) => {
    setText(formatNumber(next));
    onChange(next);
  };

  const stepBy = (direction: 1 | -1) => {
    if (!step) return;
    let next = (value ?? 0) + direction * step;
    if (min !== undefined) next = Math.max(min, next);
    if (max !== undefined) next = Math.min(max, next);
    set(Math.round(next * 1e6) / 1e6);
  };
  const outOfRange = value !== null && ((min !== undefined && value < min) || (max !== undefined && value > max));

  return (
    <Field label={label} hint={hint} error={error} htmlFor={inputId} className={containerClassName}>
      <input
        id={inputId}
        type="text"
        inputMode={decimals === 0 ? 'numeric' : 'decimal'}
        role={step ? 'spinbutton' : undefined}
        aria-valuemin={step ? min : undefined}
        aria-valuemax={step ? max : undefined}
        aria-valuenow={step && value !== null ? value : undefined}
        value={text}
        placeholder={placeholder}
        disabled={disabled}
        aria-invalid={error || outOfRange ? true : undefined}
        aria-label={aria['aria-label']}
        className={`${inputClasses(!!error || outOfRange)} tabular-nums ${className}`}
        onChange={(e) => {
          const next = e.target.value.replace(/\s/g, '');
          if (!pattern.test(next)) return;
          const parsed = parseNumberText(next);
          if (clampToMax && max !== undefined && parsed !== null && parsed > max) {
            set(max);
            onClamped?.(parsed);
            return;
          }
          setText(next);
          onChange(parsed);
        }}
        onKeyDown={(e) => {
          if (!step || (e.key !== 'ArrowUp' && e.key !== 'ArrowDown')) return;
          e.preventDefault();
          stepBy(e.key === 'ArrowUp' ? 1 : -1);
        }}
        onBlur={() => setText(formatNumber(value))}
      />
    </Field>
  );
}
