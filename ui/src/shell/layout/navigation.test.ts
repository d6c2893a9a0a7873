import { describe, expect, it } from 'vitest';
import { activeNavItem, frameNavItem } from './navigation';

describe('activeNavItem', () => {
  it.each([
    ['/', 'home'],
    ['/calc', 'calc'],
    ['/raznoryadka', 'raznoryadka'],
    ['/raznoryadka/timesheet', 'raznoryadka'],
    ['/raskladka/menu/generator', 'raskladka'],
    ['/auth', null],
    ['/calculator', null],
  ])('%s → %s', (path, id) => {
    expect(activeNavItem(path)?.id ?? null).toBe(id);
  });

  it('uses "Главная" for the frame where nothing is active', () => {
    expect(frameNavItem('/privacy').id).toBe('home');
  });
});
