import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { CalculatorErrorBoundary } from './CalculatorErrorBoundary';

afterEach(() => cleanup());

it('shows the error page with the message, logs it, and draws the screen again on "Попробовать снова"', () => {
  const log = vi.spyOn(console, 'error').mockImplementation(() => {});
  let fail = true;
  function Screen() {
    if (fail) throw new Error('поломка <b>разметки</b>');
    return <p>экран</p>;
  }
  render(<CalculatorErrorBoundary><Screen /></CalculatorErrorBoundary>);
  expect(screen.getByText('Произошла непредвиденная ошибка')).toBeTruthy();
  expect(screen.getByText('Пожалуйста, сделайте скриншот этого экрана и отправьте разработчику.')).toBeTruthy();
  expect(screen.getByTestId('calc-error-page').textContent).toContain('поломка <b>разметки</b>');
  expect(log.mock.calls.some((c) => c[0] === 'Calculator Error Boundary Caught:')).toBe(true);
  fail = false;
  fireEvent.click(screen.getByRole('button', { name: 'Попробовать снова' }));
  expect(screen.getByText('экран')).toBeTruthy();
});
