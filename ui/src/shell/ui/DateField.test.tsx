import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';

afterEach(cleanup);
import { useState } from 'react';
import { DateField } from './DateField';

function Harness({ initial, onChange }: { initial: string; onChange: (v: string) => void }) {
  const [value, setValue] = useState(initial);
  return <DateField label="Дата" value={value} onChange={(v) => { setValue(v); onChange(v); }} />;
}

const input = () => screen.getByLabelText('Дата') as HTMLInputElement;

describe('DateField', () => {
  it('shows the stored date as DD.MM.YYYY and stores what is typed as YYYY-MM-DD', () => {
    const onChange = vi.fn();
    render(<Harness initial="2026-03-05" onChange={onChange} />);
    expect(input().value).toBe('05.03.2026');
    fireEvent.change(input(), { target: { value: '17112025' } });
    expect(input().value).toBe('17.11.2025');
    expect(onChange).toHaveBeenLastCalledWith('2025-11-17');
  });

  it('keeps the last good value on an impossible date and says so; clearing stores an empty value', () => {
    const onChange = vi.fn();
    render(<Harness initial="2026-03-05" onChange={onChange} />);
    fireEvent.change(input(), { target: { value: '31.02.2026' } });
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toBe('Неверная дата');
    expect(input().value).toBe('31.02.2026');

    fireEvent.change(input(), { target: { value: '' } });
    expect(onChange).toHaveBeenLastCalledWith('');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('picks a day in the calendar', () => {
    const onChange = vi.fn();
    render(<Harness initial="2026-02-10" onChange={onChange} />);
    fireEvent.click(screen.getByRole('button', { name: 'Выбрать дату в календаре' }));
    fireEvent.click(screen.getByRole('button', { name: 'Следующий месяц' }));
    expect((screen.getByLabelText('Месяц') as HTMLSelectElement).value).toBe('3');
    expect((screen.getByLabelText('Год') as HTMLSelectElement).value).toBe('2026');
    fireEvent.click(screen.getByRole('button', { name: '31' }));
    expect(onChange).toHaveBeenLastCalledWith('2026-03-31');
    expect(input().value).toBe('31.03.2026');
  });

  it('offers the years 1960 to five years ahead, so a date decades back takes a few clicks', () => {
    const onChange = vi.fn();
    render(<Harness initial="" onChange={onChange} />);
    expect(input().placeholder).toBe('дд.мм.гггг');
    fireEvent.click(screen.getByRole('button', { name: 'Выбрать дату в календаре' }));
    const years = Array.from((screen.getByLabelText('Год') as HTMLSelectElement).options).map((o) => +o.value);
    expect(years[0]).toBe(1960);
    expect(years.at(-1)).toBe(new Date().getFullYear() + 5);
    fireEvent.change(screen.getByLabelText('Год'), { target: { value: '1994' } });
    fireEvent.change(screen.getByLabelText('Месяц'), { target: { value: '9' } });
    fireEvent.click(screen.getByRole('button', { name: '1' }));
    expect(onChange).toHaveBeenLastCalledWith('1994-09-01');
  });
});
