import { act, render, screen } from '@testing-library/react';
import { useEffect, useState } from 'react';
import { MemoryRouter, Route, Routes, useNavigate } from 'react-router';
import { describe, expect, it } from 'vitest';
import { RootLayout } from './RootLayout';
import { PageLoading } from './PageLoading';

const background = () => document.querySelector('[data-testid="zarn-page-background"]')!.getAttribute('data-active');

let finishLoading: () => void = () => {};
let go: (path: string) => void = () => {};

function Loading() {
  const [done, setDone] = useState(false);
  useEffect(() => {
    finishLoading = () => setDone(true);
  }, []);
  return done ? <p>Расчёт готов</p> : <PageLoading />;
}

function Landing() {
  const navigate = useNavigate();
  useEffect(() => {
    go = (path) => void navigate(path);
  }, [navigate]);
  return <p>Главная</p>;
}

function renderAt(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <RootLayout>
        <Routes>
          <Route path="/" element={<Landing />} />
          <Route path="/calc" element={<Loading />} />
        </Routes>
      </RootLayout>
    </MemoryRouter>,
  );
}

describe('the section background', () => {
  it('changes to a new section once its page has left the loading state', async () => {
    renderAt('/');
    expect(background()).toBe('landing');
    await act(async () => go('/calc'));
    expect(screen.getByTestId('zarn-page-loading')).toBeTruthy();
    expect(background()).toBe('landing');
    await act(async () => finishLoading());
    expect(screen.getByText('Расчёт готов')).toBeTruthy();
    expect(background()).toBe('calc');
  });

  it('is the section\'s own at once when the program starts on it', () => {
    renderAt('/calc');
    expect(screen.getByTestId('zarn-page-loading')).toBeTruthy();
    expect(background()).toBe('calc');
  });
});
