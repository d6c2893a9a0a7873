// Institution profiles: the norm selections offered for technological-card exports. A selection edited by hand
// has the profile id "custom".

export type CardProfileId = 'ik_male' | 'ik_female' | 'sizo' | 'vk' | 'hospital' | 'all';
export type CardSelectionProfile = CardProfileId | 'custom';

export interface CardProfile {
  id: CardProfileId;
  name: string;
  badge: string;
  description: string;
  /** The profile's norms; empty for "all", which takes every norm of the table. */
  normIds: readonly string[];
}

export const CARD_PROFILES: readonly CardProfile[] = [
  { id: 'ik_male', name: 'Мужская ИК', badge: '🏢 ИК Мужчины', description: 'Колония общего/строгого режима для мужчин + инвалиды и стационар',
    normIds: ['norm_205_1_ik', 'norm_app_4', 'norm_app_5', 'norm_app_5_2a', 'norm_app_5_pr2v'] },
  { id: 'ik_female', name: 'Женская ИК', badge: '👩 ИК Женщины', description: 'Женская колония + беременные, кормящие, инвалиды и стационар',
    normIds: ['norm_205_1_ik_female', 'norm_app_1', 'norm_app_2', 'norm_app_4', 'norm_app_5', 'norm_app_5_2a'] },
  { id: 'sizo', name: 'СИЗО', badge: '🔒 Следств. изолятор', description: 'СИЗО мужчины, СИЗО женщины, несовершеннолетние, беременные и больные',
    normIds: ['norm_205_2_sizo', 'norm_205_2_sizo_female', 'norm_app_3', 'norm_app_1', 'norm_app_5'] },
  { id: 'vk', name: 'Воспитательная колония (ВК)', badge: '🧑 Подростки (ВК)', description: 'Несовершеннолетние осужденные (подростки) + лазарет',
    normIds: ['norm_app_3', 'norm_app_5'] },
  { id: 'hospital', name: 'Больница / ЛИУ', badge: '🏥 Стационар / ЛИУ', description: 'Все лечебные рационы (общий, туберкулез/ВИЧ, сахарный диабет, ЖКТ)',
    normIds: ['norm_app_5', 'norm_app_5_2a', 'norm_app_5_pr2v', 'norm_app_5_2b'] },
  { id: 'all', name: 'Все нормы ЗАРН', badge: '📋 Все нормы', description: 'Полный каталог всех ведомственных норм довольствия ЗАРН России',
    normIds: [] },
];

export const DEFAULT_CARD_PROFILE: CardProfileId = 'ik_male';

/** The norms of a profile among the norms of the table (in the profile's order; "all": the table's order). */
export function profileNormIds(profile: CardProfileId, tableNormIds: readonly string[]): string[] {
  if (profile === 'all') return [...tableNormIds];
  const known = new Set(tableNormIds);
  return (CARD_PROFILES.find((p) => p.id === profile)?.normIds ?? []).filter((id) => known.has(id));
}

/** The badge names the real number of norms of the table (the table has 13 norms, not 12). */
export function profileBadge(profile: CardProfile, tableNormCount: number): string {
  return profile.id === 'all' ? `📋 Все ${tableNormCount} ${normWord(tableNormCount)}` : profile.badge;
}

export function profileName(profile: CardSelectionProfile): string | undefined {
  return CARD_PROFILES.find((p) => p.id === profile)?.name;
}

function normWord(n: number): string {
  const tens = n % 100;
  const units = n % 10;
  if (tens >= 11 && tens <= 14) return 'норм';
  if (units === 1) return 'норма';
  if (units >= 2 && units <= 4) return 'нормы';
  return 'норм';
}

/**
 * Toggling one norm of a selection: the result keeps the table's order of the earlier selection with the new norm
 * appended; the last checked norm cannot be unchecked.
 */
export function toggleNorm(selection: readonly string[], normId: string): string[] {
  if (selection.includes(normId)) return selection.length > 1 ? selection.filter((id) => id !== normId) : [...selection];
  return [...selection, normId];
}
