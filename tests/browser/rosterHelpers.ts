// Steps of the roster pages that several browser tests share.
import type { AppPage } from './harness';

/** Registers one person through the card form on "/raznoryadka/workers"; returns the record's key. */
export async function addWorker(
  page: AppPage,
  name: string,
  workplace: string,
  position: string,
  hired = '01012025',
): Promise<number> {
  await page.getByRole('button', { name: 'Добавить осужденного' }).click();
  const form = page.getByTestId('worker-form');
  await form.getByLabel('ФИО (полностью)').fill(name);
  await form.getByLabel('Место работы (объект)').fill(workplace);
  await form.getByLabel('Должность').fill(position);
  const hire = form.getByLabel('Дата приема на работу');
  await hire.fill('');
  await hire.pressSequentially(hired);
  await form.getByRole('button', { name: 'Сохранить' }).click();
  await form.waitFor({ state: 'detached' });
  const row = page.getByTestId('workers-table').getByTestId('worker-row').filter({ hasText: name }).first();
  await row.waitFor();
  return Number(await row.getAttribute('data-worker'));
}
