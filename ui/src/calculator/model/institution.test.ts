import { beforeEach, describe, expect, it, vi } from 'vitest';
import { getZarnOfficials } from '../../shell/settings/officials';
import { DEFAULT_INSTITUTION, loadInstitution, mergeOfficials, saveInstitutionField, setInstitutionLock } from './institution';

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('institution details', () => {
  it('come from the shared officials on a fresh profile, unlocked', () => {
    const { details, locked } = loadInstitution();
    expect(locked).toBe(false);
    expect(details).toMatchObject({ institution: 'ФКУ ИК УЗАРН России', bossTitle: 'Начальник', okbiTitle: 'Начальник ОКБИ и ХО', okbiName: '' });
  });

  it('take the stored profile first and fill its empty fields from the officials', () => {
    localStorage.setItem('zarn_officials', JSON.stringify({ bossName: 'И.И. Иванов', okbName: 'П.П. Петров' }));
    localStorage.setItem('zarn_instData', JSON.stringify({ institution: 'ФКУ ИК-6', bossName: '', okbiName: 'С.С. Свой' }));
    localStorage.setItem('zarn_inst_locked', 'true');
    const { details, locked } = loadInstitution();
    expect(locked).toBe(true);
    expect(details).toMatchObject({ institution: 'ФКУ ИК-6', bossName: 'И.И. Иванов', okbiName: 'С.С. Свой' });
  });

  it('ignore an unreadable stored profile', () => {
    localStorage.setItem('zarn_instData', '{oops');
    expect(loadInstitution().details.institution).toBe('ФКУ ИК УЗАРН России');
  });

  it('save an edited field into the shared record under its shared name', () => {
    saveInstitutionField('okbiName', { ...DEFAULT_INSTITUTION, okbiName: 'Е.Н. Миронова' }, false);
    expect(getZarnOfficials().okbName).toBe('Е.Н. Миронова');
  });

  it('lock and unlock only mark the details; fields other workspaces keep in the profile survive every step', () => {
    const roster = { executorTitle: 'Инспектор ОКБИ и ХО', executorName: 'А.В. Кравец' };
    localStorage.setItem('zarn_instData', JSON.stringify({ institution: 'ФКУ ИК-2', bossName: 'И.И. Иванов', ...roster }));
    const profile = () => JSON.parse(localStorage.getItem('zarn_instData')!);

    let { details } = loadInstitution();
    details = { ...details, accRank: 'капитан', okbiRank: 'подполковник' };
    setInstitutionLock(true, details);
    expect(localStorage.getItem('zarn_inst_locked')).toBe('true');
    expect(profile()).toMatchObject({ institution: 'ФКУ ИК-2', bossName: 'И.И. Иванов', accRank: 'капитан', ...roster });
    expect(getZarnOfficials()).toMatchObject({ institution: 'ФКУ ИК-2', okbRank: 'подполковник', accRank: 'капитан' });

    setInstitutionLock(false, details);
    expect(localStorage.getItem('zarn_inst_locked')).toBe('false');
    expect(profile()).toMatchObject({ institution: 'ФКУ ИК-2', accRank: 'капитан', ...roster });

    // An edit while unlocked is saved, merged, and does not confirm the details again.
    saveInstitutionField('bossName', { ...details, bossName: 'П.П. Петров' }, false);
    expect(profile()).toMatchObject({ bossName: 'П.П. Петров', ...roster });
    expect(loadInstitution()).toMatchObject({ locked: false, details: { bossName: 'П.П. Петров', accRank: 'капитан' } });

    // The chief accountant's title and rank are kept like every other field.
    saveInstitutionField('accTitle', { ...details, accTitle: 'Бухгалтер' }, false);
    expect(loadInstitution().details.accTitle).toBe('Бухгалтер');
  });

  it('follow non-empty values of the officials saved elsewhere', () => {
    const current = { ...DEFAULT_INSTITUTION, institution: 'ФКУ ИК-6', bossName: 'А.А. Старый' };
    const next = mergeOfficials(current, { ...getZarnOfficials(), institution: '', bossName: 'Б.Б. Новый' });
    expect(next).toMatchObject({ institution: 'ФКУ ИК-6', bossName: 'Б.Б. Новый' });
  });
});
