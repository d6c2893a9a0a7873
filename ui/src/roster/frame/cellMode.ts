// Whether the institution keeps its squad in cells (a remand centre) or in detachments (a colony): it decides
// how the person's unit is labelled on every roster page and document.
import { getInstitutionProfile } from '../../shell/settings/officials';

const NOT_CELLS = ['ик', 'исправительн', 'воспитательн', 'колони', 'поселен', ' кп'];

export function isCellModeFor(institutionName: string): boolean {
  const name = institutionName.toLowerCase();
  return !(NOT_CELLS.some((part) => name.includes(part)) || name.startsWith('кп'));
}

export function currentInstitutionName(): string {
  // Only a stored profile counts: the officials' built-in default names a colony and would switch the mode.
  const name = getInstitutionProfile()?.institution;
  return typeof name === 'string' && name.trim() ? name.trim() : 'ФКУ СИЗО-X';
}

export function isCellMode(): boolean {
  return isCellModeFor(currentInstitutionName());
}

export function unitLabels(cellMode: boolean): { field: string; column: string } {
  return cellMode ? { field: 'Камера №', column: 'Камера' } : { field: 'Отряд №', column: 'Отряд' };
}
