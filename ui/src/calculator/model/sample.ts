// The sample calculation behind "✨ Образец (3 сек)" and "/calc?sample=true".

import type { InstitutionDetails } from './institution';
import type { CalcForm } from './types';

export const SAMPLE_INSTITUTION: Readonly<InstitutionDetails> = Object.freeze({
  institution: 'ФКУ ИК-6',
  region: 'ГУЗАРН России по Свердловской области',
  bossTitle: 'Начальник',
  bossRank: 'полковник внутренней службы',
  bossName: 'А.В. Соколов',
  okbiTitle: 'Начальник ОКБИ и ХО',
  okbiRank: 'майор внутренней службы',
  okbiName: 'Е.Н. Миронова',
  accTitle: 'Главный бухгалтер',
  accRank: '',
  accName: 'О.П. Кузнецова',
});

/** Institution fields the user left empty take the sample's values; filled ones stay. */
export function fillSampleInstitution(current: InstitutionDetails): InstitutionDetails {
  const next = { ...current };
  for (const key of Object.keys(SAMPLE_INSTITUTION) as (keyof InstitutionDetails)[]) {
    if (!next[key]?.trim()) next[key] = SAMPLE_INSTITUTION[key];
  }
  return next;
}

export function sampleForm(current: CalcForm): CalcForm {
  return {
    ...current,
    employeeFio: 'Смирнова Елена Викторовна',
    employeeRank: 'прапорщик внутренней службы',
    employeePosition: 'младшему инспектору ОКБ ИХО',
    deputyName: 'И.С. Белов',
    gender: 'F',
    dismissalGroup: 'V',
    periods: [
      { id: 1, start: '2021-03-01', end: '2021-06-01', norm: 6 },
      { id: 2, start: '2021-06-01', end: '2022-06-01', norm: 4 },
      { id: 3, start: '2023-06-01', end: '2024-09-01', norm: 4 },
      { id: 4, start: '2024-09-01', end: '2026-09-01', norm: 2 },
    ],
    itemTotals: {
      f_shapka_ovchina: 1, f_furazhka_let: 2, f_kostum_zim: 1, f_kostum_let: 2, f_kurtka_zim: 1, f_kurtka_demi: 1,
      f_plash_nakidka: 0, f_zhaket: 1, f_zhaket_vihod: 1, f_yubka: 2, f_plate: 1, f_bluzka: 4, f_galstuk_bant: 2,
      f_zakolka: 1, f_kashne: 2, f_perchatki: 1, f_tufli: 2, f_bercy: 0, f_sapogi: 1,
    },
    customPrices: { f_kurtka_zim: 4800, f_kurtka_demi: 4200, f_zhaket_vihod: 3600, f_zakolka: 250 },
    isLocked: true,
    loadedRecordId: null,
  };
}
