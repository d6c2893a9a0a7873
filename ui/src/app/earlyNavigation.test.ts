import { readFileSync } from 'node:fs';
import path from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { takeEarlyNavigation } from './earlyNavigation';

const START_SCRIPT = readFileSync(path.resolve(__dirname, '../../public/start-after-paint.js'), 'utf8');
type EarlyWindow = Window & { __velortEarlyPath?: string; __velortAppStarted?: boolean };

function entryScripts() {
  return document.head.querySelectorAll('script[src="/assets/index.js"]').length;
}

/** Clicks a link of the given markup; true when the click was kept from navigating. */
function clickLink(markup: string, init: MouseEventInit = {}): boolean {
  document.body.innerHTML = markup;
  const event = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...init });
  document.querySelector('span, a')!.dispatchEvent(event);
  return event.defaultPrevented;
}

describe('a click before the application runs', () => {
  beforeEach(() => {
    history.replaceState(null, '', '/');
    const tag = document.createElement('script');
    tag.setAttribute('data-entry', '/assets/index.js');
    Object.defineProperty(document, 'currentScript', { configurable: true, get: () => tag });
    new Function(START_SCRIPT)();
  });
  afterEach(() => {
    const w = window as EarlyWindow;
    w.__velortAppStarted = true;
    document.body.click();
    delete w.__velortAppStarted;
    delete w.__velortEarlyPath;
    document.head.innerHTML = '';
    document.body.innerHTML = '';
  });

  it('is kept, starts the code at once, and the application then opens the clicked address', () => {
    expect(clickLink('<a href="/raskladka/menu?week=2"><span>Меню</span></a>')).toBe(true);
    expect(entryScripts()).toBe(1);
    expect(takeEarlyNavigation()).toBe(true);
    expect(location.pathname + location.search).toBe('/raskladka/menu?week=2');
    // From then on the application's own links handle clicks.
    expect(clickLink('<a href="/calc">Калькулятор</a>')).toBe(false);
  });

  it.each([
    ['a link to another site', '<a href="https://example.org/">Сайт</a>', {}],
    ['a link for a new window', '<a href="/calc" target="_blank">Калькулятор</a>', {}],
    ['a download', '<a href="/docs/a.pdf" download>Файл</a>', {}],
    ['a click with Ctrl', '<a href="/calc">Калькулятор</a>', { ctrlKey: true }],
    ['a middle click', '<a href="/calc">Калькулятор</a>', { button: 1 }],
    ['a click beside links', '<span>Текст</span>', {}],
  ])('leaves %s to the browser', (_name, markup, init) => {
    expect(clickLink(markup, init)).toBe(false);
    expect(takeEarlyNavigation()).toBe(false);
    expect(location.pathname).toBe('/');
  });
});
