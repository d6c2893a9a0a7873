// The tour's demo institution never stands in for, or confirms, the user's own details, and goes away again.
import { beforeEach, describe, expect, it } from 'vitest';
import { removeDemoInstitution, showDemoInstitution } from './demoInstitution';

const profile = () => JSON.parse(localStorage.getItem('zarn_instData') ?? 'null');

beforeEach(() => localStorage.clear());

describe('demo institution of the tour', () => {
  it.each([
    ['no profile', null],
    ['an empty institution', { institution: '', okpo: '12345678' }],
    ['the template name', { institution: 'ФКУ СИЗО-X' }],
  ])('is shown over %s, left unconfirmed, and taken away again', (_name, before) => {
    if (before) localStorage.setItem('zarn_instData', JSON.stringify(before));
    localStorage.setItem('zarn_inst_locked', 'false');

    expect(showDemoInstitution()).toBe(true);
    expect(profile()).toMatchObject({ institution: 'ФКУ ИК-2' });
    expect(localStorage.getItem('zarn_inst_locked')).toBe('false');

    removeDemoInstitution();
    expect(profile()).toEqual(before);
    expect(localStorage.getItem('zarn_tour_demo_profile')).toBeNull();
  });

  it('never replaces a real institution', () => {
    const own = { institution: 'ФКУ СИЗО-3', bossName: 'Орлов А.А.' };
    localStorage.setItem('zarn_instData', JSON.stringify(own));
    expect(showDemoInstitution()).toBe(false);
    removeDemoInstitution();
    expect(profile()).toEqual(own);
  });

  it('keeps details the user saved while the demo was shown', () => {
    showDemoInstitution();
    const own = { institution: 'ФКУ ИК-9', bossName: 'Соколов Б.Б.' };
    localStorage.setItem('zarn_instData', JSON.stringify(own));
    removeDemoInstitution();
    expect(profile()).toEqual(own);
  });
});
