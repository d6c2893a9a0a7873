import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, renderHook } from '@testing-library/react';
import {
  DEFAULT_ZARN_OFFICIALS, getZarnOfficials, saveInstitutionProfile, saveZarnOfficials, subscribeToZarnOfficials, useZarnOfficials,
  type ZarnOfficials,
} from './officials';
import { splitRankAndName } from './rankSplit';

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

const store = (entries: Record<string, string>) => {
  for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
};

describe('splitRankAndName', () => {
  it.each([
    ['', 'майор', { rank: 'майор', name: '' }],
    ['  подполковник внутренней службы  Петров П.П. ', 'x', { rank: 'подполковник внутренней службы', name: 'Петров П.П.' }],
    ['Старший Лейтенант Сидоров', 'x', { rank: 'старший лейтенант', name: 'Сидоров' }],
    ['Генерал-майор внутренней службы Орлов', 'x', { rank: 'генерал-майор внутренней службы', name: 'Орлов' }],
    ['Заведующий столовой Кузнецова А.А.', 'x', { rank: 'заведующий столовой', name: 'Кузнецова А.А.' }],
    ['полковник', 'x', { rank: 'полковник', name: '' }],
    ['Иванов И.И.', 'майор внутренней службы', { rank: 'майор внутренней службы', name: 'Иванов И.И.' }],
    // Surnames that begin like a rank are names, not ranks.
    ['Майоров С.В.', 'майор внутренней службы', { rank: 'майор внутренней службы', name: 'Майоров С.В.' }],
    ['Капитанова Е.Н.', 'прапорщик', { rank: 'прапорщик', name: 'Капитанова Е.Н.' }],
  ])('%j with default %j', (text, def, expected) => {
    expect(splitRankAndName(text, def)).toEqual(expected);
  });
});

describe('getZarnOfficials', () => {
  it('returns the defaults on a fresh profile and does not lock the institution', () => {
    expect(getZarnOfficials()).toEqual(DEFAULT_ZARN_OFFICIALS);
    expect(localStorage.getItem('zarn_inst_locked')).toBeNull();
  });

  it.each<[string, Record<string, string>, Partial<ZarnOfficials>]>([
    ['a head stored only as combined text',
      { zarn_approved_by: 'подполковник внутренней службы Петров Пётр Петрович' },
      { bossRank: 'подполковник внутренней службы', bossName: 'Петров Пётр Петрович' }],
    ['a department head without a recognised rank keeps the default rank',
      { zarn_chief_okb: 'Сидоров С.С.' },
      { okbRank: 'майор внутренней службы', okbName: 'Сидоров С.С.' }],
    ['the canteen falls back to the medical key',
      { zarn_chief_medical: 'Кузнецова А.А.' },
      { canteenRank: 'старший прапорщик внутренней службы', canteenName: 'Кузнецова А.А.' }],
    ['the deputy head keeps a stored rank as default',
      { zarn_officials: JSON.stringify({ deputySupplyRank: 'капитан' }), zarn_chief_supply: 'Орлов О.О.' },
      { deputySupplyRank: 'капитан', deputySupplyName: 'Орлов О.О.' }],
    ['the record wins over older keys once its name is filled',
      { zarn_officials: JSON.stringify({ bossName: 'Новиков Н.Н.' }), zarn_approved_by: 'полковник Старый С.С.' },
      { bossRank: 'полковник внутренней службы', bossName: 'Новиков Н.Н.' }],
    ['the profile fills empty fields, okbi becomes okb',
      { zarn_officials: JSON.stringify({ institution: '' }), zarn_instData: JSON.stringify({ institution: 'ФКУ ИК-5', okbiName: 'Лебедев', accName: '' }) },
      { institution: 'ФКУ ИК-5', okbName: 'Лебедев', accName: '' }],
    ['the institution name comes from the older keys',
      { zarn_institution: 'ФКУ КП-2' },
      { institution: 'ФКУ КП-2' }],
    ['an unreadable profile is skipped alone',
      { zarn_officials: JSON.stringify({ bossName: 'Белов' }), zarn_instData: '{broken' },
      { bossName: 'Белов', institution: DEFAULT_ZARN_OFFICIALS.institution }],
    ['stored empty texts stay empty',
      { zarn_officials: JSON.stringify({ region: '', bossRank: '' }) },
      { region: '', bossRank: '' }],
  ])('%s', (_title, entries, expected) => {
    store(entries);
    expect(getZarnOfficials()).toEqual({ ...DEFAULT_ZARN_OFFICIALS, ...expected });
  });

  it.each(['{not json', '[1,2]', '"text"'])('reads the other keys when "zarn_officials" holds %j', (broken) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    store({ zarn_officials: broken, zarn_approved_by: 'полковник Петров', zarn_instData: JSON.stringify({ institution: 'ФКУ ИК-9' }) });
    expect(getZarnOfficials()).toEqual({ ...DEFAULT_ZARN_OFFICIALS, institution: 'ФКУ ИК-9', bossRank: 'полковник', bossName: 'Петров' });
  });
});

describe('saveZarnOfficials', () => {
  it('writes the record, the profile and every older key', () => {
    const saved = saveZarnOfficials({ institution: 'ФКУ ИК-7', bossName: 'Петров П.П.', canteenName: 'Кузнецова А.А.', accName: 'Белова' });
    expect(saved.bossRank).toBe('полковник внутренней службы');
    expect(JSON.parse(localStorage.getItem('zarn_officials')!)).toEqual(saved);
    expect(JSON.parse(localStorage.getItem('zarn_instData')!)).toEqual({
      institution: 'ФКУ ИК-7', region: 'ГУЗАРН России',
      bossTitle: 'Начальник', bossRank: 'полковник внутренней службы', bossName: 'Петров П.П.',
      okbiTitle: 'Начальник ОКБИ и ХО', okbiRank: 'майор внутренней службы', okbiName: '',
      accTitle: 'Главный бухгалтер', accRank: '', accName: 'Белова',
    });
    expect(Object.fromEntries(
      ['zarn_inst_locked', 'zarn_institution_name', 'zarn_institution', 'zarn_region', 'zarn_approved_by', 'zarn_chief_supply',
        'zarn_chief_okb', 'zarn_chief_canteen', 'zarn_chief_medical'].map((k) => [k, localStorage.getItem(k)]),
    )).toEqual({
      zarn_inst_locked: 'true',
      zarn_institution_name: 'ФКУ ИК-7',
      zarn_institution: 'ФКУ ИК-7',
      zarn_region: 'ГУЗАРН России',
      zarn_approved_by: 'полковник внутренней службы Петров П.П.',
      zarn_chief_supply: 'подполковник внутренней службы',
      zarn_chief_okb: 'майор внутренней службы',
      zarn_chief_canteen: 'старший прапорщик внутренней службы Кузнецова А.А.',
      zarn_chief_medical: 'Кузнецова А.А.',
    });
    expect(getZarnOfficials()).toEqual(saved);
  });

  it('writes an empty head line for an empty rank and name, and keeps an older region when the new one is empty', () => {
    store({ zarn_region: 'УЗАРН по области' });
    saveZarnOfficials({ bossRank: '', bossName: '', region: '' });
    expect(localStorage.getItem('zarn_approved_by')).toBe('');
    expect(localStorage.getItem('zarn_region')).toBe('УЗАРН по области');
    // The profile takes the default rank for an empty one.
    expect(JSON.parse(localStorage.getItem('zarn_instData')!).bossRank).toBe('полковник внутренней службы');
  });

  it('keeps the fields another workspace keeps in the institution profile', () => {
    store({ zarn_instData: JSON.stringify({ institution: 'ФКУ ИК-3', executorTitle: 'Инспектор', executorName: 'Зайцев З.З.', okbiName: 'Лебедев' }) });
    saveZarnOfficials({ bossName: 'Петров' });
    const profile = JSON.parse(localStorage.getItem('zarn_instData')!);
    expect(profile).toMatchObject({ institution: 'ФКУ ИК-3', okbiName: 'Лебедев', bossName: 'Петров', executorTitle: 'Инспектор', executorName: 'Зайцев З.З.' });
  });

  it('with a corrupt "zarn_officials", a save keeps the readable keys and sets the unreadable text aside', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const profile = { institution: 'ФКУ ИК-9', region: 'УЗАРН по области', bossName: 'Орлов О.О.', executorName: 'Зайцев З.З.' };
    store({
      zarn_officials: '{"bossName": "Орлов", broken',
      zarn_instData: JSON.stringify(profile),
      zarn_chief_supply: 'подполковник Сомов С.С.',
      zarn_approved_by: 'полковник внутренней службы Орлов О.О.',
      zarn_chief_canteen: 'старший прапорщик Кузнецова А.А.',
    });
    saveZarnOfficials({ okbName: 'Лебедев' });
    expect(localStorage.getItem('zarn_officials_unreadable')).toBe('{"bossName": "Орлов", broken');
    expect(JSON.parse(localStorage.getItem('zarn_instData')!)).toMatchObject({ ...profile, okbiName: 'Лебедев' });
    expect(localStorage.getItem('zarn_chief_supply')).toBe('подполковник Сомов С.С.');
    expect(localStorage.getItem('zarn_approved_by')).toBe('полковник внутренней службы Орлов О.О.');
    expect(localStorage.getItem('zarn_chief_canteen')).toBe('старший прапорщик Кузнецова А.А.');
    expect(getZarnOfficials()).toMatchObject({ institution: 'ФКУ ИК-9', deputySupplyName: 'Сомов С.С.', okbName: 'Лебедев' });
  });

  it('sets an unreadable profile aside before writing the new one', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    store({ zarn_instData: '{broken' });
    saveZarnOfficials({ bossName: 'Петров' });
    expect(localStorage.getItem('zarn_instData_unreadable')).toBe('{broken');
    expect(JSON.parse(localStorage.getItem('zarn_instData')!).bossName).toBe('Петров');
  });

  it.each<[string | null, { confirm?: boolean }, string]>([
    [null, {}, 'true'],
    ['false', {}, 'false'],
    ['false', { confirm: true }, 'true'],
  ])('with the mark %j and options %j leaves the details confirmed %j', (mark, options, expected) => {
    if (mark !== null) store({ zarn_inst_locked: mark });
    saveZarnOfficials({ bossName: 'Петров' }, options);
    expect(localStorage.getItem('zarn_inst_locked')).toBe(expected);
  });

  it('notifies subscribers twice per save and stops after unsubscribing', () => {
    const seen: ZarnOfficials[] = [];
    const stop = subscribeToZarnOfficials((o) => seen.push(o));
    saveZarnOfficials({ okbName: 'Лебедев' });
    expect(seen.map((o) => o.okbName)).toEqual(['Лебедев', 'Лебедев']);

    window.dispatchEvent(new StorageEvent('storage', { key: 'zarn_chief_canteen' }));
    window.dispatchEvent(new StorageEvent('storage', { key: 'zarn_calc_draft' }));
    expect(seen).toHaveLength(3);

    stop();
    saveZarnOfficials({ okbName: 'Другой' });
    expect(seen).toHaveLength(3);
  });

  it('returns the defaults with the given fields when storage refuses the write', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new DOMException('quota', 'QuotaExceededError'); });
    expect(saveZarnOfficials({ bossName: 'Петров' })).toEqual({ ...DEFAULT_ZARN_OFFICIALS, bossName: 'Петров' });
    expect(error).toHaveBeenCalledWith('Failed to save ZARN officials:', expect.anything());
  });
});

describe('saveInstitutionProfile', () => {
  it('keeps the profile as the form holds it, its own fields and empty titles included, and fills the record', () => {
    store({ zarn_instData: JSON.stringify({ okpo: '12345678', bossTitle: 'Начальник' }), zarn_inst_locked: 'false' });
    const record = saveInstitutionProfile({ institution: 'ФКУ ИК-7', bossTitle: '', okbiName: 'Орлов А.А.', executorName: 'Зуев З.З.' }, { confirm: true });

    expect(JSON.parse(localStorage.getItem('zarn_instData')!)).toMatchObject({
      okpo: '12345678', institution: 'ФКУ ИК-7', bossTitle: '', okbiName: 'Орлов А.А.', executorName: 'Зуев З.З.',
    });
    expect(record).toMatchObject({ institution: 'ФКУ ИК-7', okbName: 'Орлов А.А.' });
    expect(getZarnOfficials()).toMatchObject({ institution: 'ФКУ ИК-7', okbName: 'Орлов А.А.' });
    expect(localStorage.getItem('zarn_inst_locked')).toBe('true');
  });

  it('throws when storage refuses the write, so that the form can say so', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new DOMException('quota', 'QuotaExceededError'); });
    expect(() => saveInstitutionProfile({ institution: 'ФКУ ИК-7' })).toThrow('quota');
  });
});

describe('useZarnOfficials', () => {
  it('follows saves made anywhere on the page', () => {
    store({ zarn_approved_by: 'полковник Петров' });
    const { result } = renderHook(() => useZarnOfficials());
    expect(result.current.bossName).toBe('Петров');
    act(() => { saveZarnOfficials({ bossName: 'Сидоров' }); });
    expect(result.current.bossName).toBe('Сидоров');
  });
});
