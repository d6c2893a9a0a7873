import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { NumberInput } from './NumberInput';

afterEach(cleanup);

function Harness({ decimals, onChange }: { decimals?: number; onChange: (v: number | null) => void }) {
  const [value, setValue] = useState<number | null>(3);
  return <NumberInput aria-label="Количество" value={value} decimals={decimals} onChange={(v) => { setValue(v); onChange(v); }} />;
}

describe('NumberInput', () => {
  it.each<[string, number | undefined, string, number | null | 'refused']>([
    ['a decimal comma', undefined, '12,5', 12.5],
    ['a decimal point', undefined, '0.75', 0.75],
    ['a trailing comma while typing', undefined, '12,', 12],
    ['an empty field', undefined, '', null],
    ['letters', undefined, '12a', 'refused'],
    ['too many decimals', 2, '1,234', 'refused'],
    ['a fraction in a whole-number field', 0, '1,5', 'refused'],
    ['spaces between digit groups', undefined, '1 250', 1250],
  ])('%s', (_t, decimals, typed, expected) => {
    const onChange = vi.fn();
    render(<Harness decimals={decimals} onChange={onChange} />);
    const input = screen.getByLabelText('Количество') as HTMLInputElement;
    fireEvent.change(input, { target: { value: typed } });
    if (expected === 'refused') {
      expect(onChange).not.toHaveBeenCalled();
      expect(input.value).toBe('3');
    } else {
      expect(onChange).toHaveBeenLastCalledWith(expected);
      expect(input.value).toBe(typed.replace(/\s/g, ''));
    }
  });

  it('steps with the arrow keys within its bounds and clamps a typed value above its maximum', () => {
    const onChange = vi.fn();
    const onClamped = vi.fn();
    function Bounded() {
      const [value, setValue] = useState<number | null>(1);
      return (
        <NumberInput aria-label="Выдано" value={value} decimals={0} min={0} max={1000} step={1} clampToMax onClamped={onClamped}
          onChange={(v) => { setValue(v); onChange(v); }} />
      );
    }
    render(<Bounded />);
    const input = screen.getByRole('spinbutton', { name: 'Выдано' }) as HTMLInputElement;
    fireEvent.keyDown(input, { key: 'ArrowUp' });
    expect(input.value).toBe('2');
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    expect(onChange).toHaveBeenLastCalledWith(0);
    fireEvent.change(input, { target: { value: '-3' } });
    expect(input.value).toBe('0');
    fireEvent.change(input, { target: { value: '5000' } });
    expect(onChange).toHaveBeenLastCalledWith(1000);
    expect(onClamped).toHaveBeenCalledWith(5000);
    expect(input.value).toBe('1000');
  });
});
