// The institution form against real Web Storage (jsdom): where its values come from and what a save leaves in
// the keys the timesheet, the assignments and the calculator read.
import { beforeEach, describe, expect, it } from 'vitest';
import { getZarnOfficials } from '../../shell/settings/officials';
import { FORM_DEFAULTS, initialForm, saveInstitutionForm } from './institutionForm';

const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');

beforeEach(() => localStorage.clear());

describe('initial values', () => {
  it.each([
    ['the defaults without anything stored', null, null, { ...FORM_DEFAULTS }],
    ['the profile first', { okbiName: 'Орлов А.А.', institution: 'ФКУ ИК-5' }, { creatorName: 'Соколов Б.Б.' },
      { okbiName: 'Орлов А.А.', institution: 'ФКУ ИК-5' }],
    ['the signers for fields the profile lacks', { institution: 'ФКУ ИК-5' }, { creatorName: 'Соколов Б.Б.', executorTitle: 'Инспектор', accName: 'Лебедева В.В.' },
      { okbiName: 'Соколов Б.Б.', executorTitle: 'Инспектор', accName: 'Лебедева В.В.', bossTitle: 'Начальник' }],
  ])('takes %s', (_name, profile, signers, expected) => {
    if (profile) localStorage.setItem('zarn_instData', JSON.stringify(profile));
    if (signers) localStorage.setItem('zarn_timesheet_signers', JSON.stringify(signers));
    expect(initialForm()).toMatchObject(expected);
  });

  it('survives unreadable signers', () => {
    localStorage.setItem('zarn_timesheet_signers', '{not json');
    expect(initialForm()).toEqual(FORM_DEFAULTS);
  });
});

describe('saving', () => {
  it('writes the profile with the executor, the signers, the norm, the confirmed mark and the shared officials', async () => {
    localStorage.setItem('zarn_instData', JSON.stringify({ okpo: '12345678', institution: 'старое' }));
    localStorage.setItem('zarn_inst_locked', 'false');
    const form = { ...FORM_DEFAULTS, institution: 'ФКУ ИК-7', region: 'ГУЗАРН', bossName: 'Петров П.П.', executorName: 'Зуев З.З.', okbiName: '' };
    const events: string[] = [];
    const record = (e: Event) => events.push(e.type);
    for (const type of ['zarn-instdata-updated', 'zarn-timesheet-signers-updated', 'storage']) window.addEventListener(type, record);

    await saveInstitutionForm(form, 36);

    expect(stored('zarn_instData')).toMatchObject({ ...form, okpo: '12345678' });
    expect(stored('zarn_timesheet_signers')).toEqual({
      creatorTitle: 'Начальник ОКБИ и ХО', creatorName: '', executorTitle: 'Зам начальник ОКБИ и ХО',
      executorName: 'Зуев З.З.', accTitle: 'Главный бухгалтер', accName: '',
    });
    expect(localStorage.getItem('zarn_defaultWeeklyHours')).toBe('36');
    expect(localStorage.getItem('zarn_inst_locked')).toBe('true');
    expect(getZarnOfficials()).toMatchObject({ institution: 'ФКУ ИК-7', bossName: 'Петров П.П.', okbName: '' });
    expect(events).toEqual(expect.arrayContaining(['zarn-instdata-updated', 'zarn-timesheet-signers-updated', 'storage']));
  });
});
