import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FEEDBACK_HISTORY_KEY, buildFeedbackMessage, submitFeedback } from './feedback';
import { VISIT_TRACKED_KEY, trackVisitOncePerInterval } from './usageEvents';

const form = { category: 'bug' as const, institution: '', description: '  Не сходится выход  ', contact: '' };
const history = () => JSON.parse(localStorage.getItem(FEEDBACK_HISTORY_KEY) ?? 'null') as Array<Record<string, string>>;

function desktop(on: boolean) {
  if (on) window.velortHost = { invoke: vi.fn(), listen: vi.fn(() => () => undefined) };
  else delete window.velortHost;
}

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});
afterEach(() => {
  desktop(false);
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

test('the message carries the fallbacks for name, contact and institution', () => {
  expect(buildFeedbackMessage(form, undefined)).toEqual({
    name: 'Сотрудник тыла',
    contact: 'Анонимный отзыв',
    message: '[ОТЗЫВ БЕТА-ТЕСТ // МОДУЛЬ 03 ПИТАНИЕ]\nКатегория: bug\nУчреждение: Не указано\nСообщение:\nНе сходится выход',
    source: 'raskladka-beta-modal',
  });
});

describe('sending feedback', () => {
  test('inside the desktop program it is kept locally and nothing is posted', async () => {
    desktop(true);
    const fetchMock = vi.fn();
    vi.stubGlobal('fetch', fetchMock);
    expect(await submitFeedback(buildFeedbackMessage(form, 'Локальный пользователь'))).toBe('kept');
    expect(fetchMock).not.toHaveBeenCalled();
    expect(history()).toHaveLength(1);
    expect(history()[0]).toMatchObject({ name: 'Локальный пользователь', source: 'raskladka-beta-modal' });
    expect(history()[0].timestamp).toMatch(/^\d{4}-\d\d-\d\dT/);
  });

  test.each([
    ['answered', () => Promise.resolve(new Response('{}', { status: 200 })), 'sent'],
    ['refused', () => Promise.resolve(new Response('', { status: 500 })), 'kept'],
    ['unreachable', () => Promise.reject(new TypeError('Failed to fetch')), 'kept'],
  ])('on the web site, with the service %s, the outcome is %s and the copy is kept', async (_name, answer, outcome) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.stubGlobal('fetch', vi.fn(answer));
    expect(await submitFeedback(buildFeedbackMessage(form, undefined))).toBe(outcome);
    expect(history()).toHaveLength(1);
  });

  test('an unreadable history is set aside, not overwritten', async () => {
    desktop(true);
    localStorage.setItem(FEEDBACK_HISTORY_KEY, '{broken');
    expect(await submitFeedback(buildFeedbackMessage(form, undefined))).toBe('kept');
    expect(history()).toHaveLength(1);
    const aside = Object.keys(localStorage).filter((k) => k.startsWith(`${FEEDBACK_HISTORY_KEY}_unreadable_`));
    expect(aside.map((k) => localStorage.getItem(k))).toEqual(['{broken']);
  });

  test('when storage refuses inside the desktop program the outcome is a failure, not a thank-you', async () => {
    desktop(true);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new DOMException('full', 'QuotaExceededError'); });
    expect(await submitFeedback(buildFeedbackMessage(form, undefined))).toBe('failed');
  });
});

describe('visit event', () => {
  test('two screens within five minutes send one visit; after five minutes another', async () => {
    const fetchMock = vi.fn(() => Promise.resolve(new Response('', { status: 200 })));
    vi.stubGlobal('fetch', fetchMock);
    const t0 = 1_700_000_000_000;
    expect(trackVisitOncePerInterval(t0)).toBe(true);
    expect(trackVisitOncePerInterval(t0 + 120_000)).toBe(false);
    expect(trackVisitOncePerInterval(t0 + 300_001)).toBe(true);
    expect(sessionStorage.getItem(VISIT_TRACKED_KEY)).toBe(String(t0 + 300_001));
    await vi.waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(2));
    expect(JSON.parse((fetchMock.mock.calls[0] as unknown as [string, RequestInit])[1].body as string)).toEqual({ action: 'visit' });
  });

  test('inside the desktop program the visit stays on the machine', () => {
    desktop(true);
    const fetchMock = vi.fn();
    vi.stubGlobal('fetch', fetchMock);
    expect(trackVisitOncePerInterval()).toBe(true);
    expect(fetchMock).not.toHaveBeenCalled();
  });
});
