import { afterEach, describe, expect, test, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { LegalLibraryPage } from './LegalLibraryPage';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function Where() {
  return <span data-testid="where">{useLocation().search}</span>;
}

function renderAt(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes><Route path="/raskladka/docs" element={<><LegalLibraryPage /><Where /></>} /></Routes>
    </MemoryRouter>,
  );
}

const sectionIds = () => Array.from(document.querySelectorAll('[data-section-id]')).map((e) => e.getAttribute('data-section-id'));

describe('the legal library page', () => {
  test('loads, opens the service order by default and another act from its card, clearing the search', async () => {
    renderAt('/raskladka/docs?act=nonsense');
    expect(screen.getByText('Загрузка нормативно-правовой базы...')).toBeTruthy();
    await screen.findByText('Юридический статус', {}, { timeout: 15_000 });
    expect(sectionIds()[0]).toBe('zarn327-ch1-general');

    const search = screen.getByLabelText('Поиск по документу');
    fireEvent.change(search, { target: { value: 'уварки' } });
    expect(screen.getByTestId('docs-found').textContent).toBe('Найдено разделов: 1 из 9');
    expect(sectionIds()).toEqual(['zarn327-ch6-tech-norms']);

    fireEvent.click(document.querySelector('[data-act-id="pp-205"]')!);
    expect(screen.getByTestId('where').textContent).toBe('?act=pp-205');
    expect((screen.getByLabelText('Поиск по документу') as HTMLInputElement).value).toBe('');
    expect(sectionIds()).toEqual(['pp205-decree', 'pp205-norm1', 'pp205-norm-sizo', 'pp205-mbo']);
  });

  test('says when nothing matches and resets the filter; copies a section and says so', async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    renderAt('/raskladka/docs?act=minyust-189');
    await screen.findByText('Юридический статус', {}, { timeout: 15_000 });

    fireEvent.change(screen.getByLabelText('Поиск по документу'), { target: { value: 'абракадабра' } });
    const nothing = screen.getByTestId('docs-nothing-found');
    expect(nothing.textContent).toContain('По запросу «абракадабра» совпадений в разделах этого документа не обнаружено.');
    fireEvent.click(within(nothing).getByText('Сбросить фильтр'));
    expect(sectionIds()).toHaveLength(7);

    const irp = document.querySelector('[data-section-id="minyust189-irp"]') as HTMLElement;
    fireEvent.click(within(irp).getByTitle('Скопировать текст раздела'));
    expect(await within(irp).findByText('Скопировано!')).toBeTruthy();
    expect(writeText.mock.calls[0]![0]).toContain('--- Приложение № 7: Рационы питания (сухие пайки ИРП) ---');
  });
});
