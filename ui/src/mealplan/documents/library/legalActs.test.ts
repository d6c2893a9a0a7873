import { describe, expect, it } from 'vitest';
import { loadMealPlanEngine } from '../../../engine/mealplan';
import { LEGAL_ACTS, actById } from './legalActs';
import { matchingSections, sectionClipboardText } from './librarySearch';
import { LIBRARY_NORM_FIGURES } from './normFigures';

describe('the reference library content', () => {
  it('has the acts and sections in order, each table of the stated size and with full rows', () => {
    expect(LEGAL_ACTS.map((a) => `${a.id}: ${a.sections.map((s) => s.id).join(', ')}`)).toEqual([
      'pp-205: pp205-decree, pp205-norm1, pp205-norm-sizo, pp205-mbo',
      'minyust-189: minyust189-pregnant, minyust189-nursing, minyust189-juveniles, minyust189-disabled, minyust189-medical, minyust189-substitutions, minyust189-irp',
      'zarn-327: zarn327-ch1-general, zarn327-ch2-facilities, zarn327-ch3-menu-rules, zarn327-ch4-cooking-serving, zarn327-ch5-brakerage, zarn327-ch6-tech-norms, zarn327-ch7-bread-baking, zarn327-ch8-convoy, zarn327-annexes',
    ]);
    const sizes = LEGAL_ACTS.flatMap((a) => a.sections.flatMap((s) => (s.tables ?? []).map((t) => {
      expect(t.rows.every((r) => r.length === t.headers.length && r.every((c) => typeof c === 'string' && c !== ''))).toBe(true);
      return `${s.id} ${t.rows.length}`;
    })));
    expect(sizes).toEqual([
      'pp205-norm1 21', 'pp205-norm-sizo 18', 'pp205-mbo 7', 'minyust189-pregnant 18', 'minyust189-nursing 18',
      'minyust189-juveniles 12', 'minyust189-disabled 21', 'minyust189-medical 4', 'minyust189-substitutions 28',
      'minyust189-substitutions 10', 'minyust189-irp 9', 'zarn327-ch6-tech-norms 5', 'zarn327-ch6-tech-norms 4',
      'zarn327-ch6-tech-norms 8', 'zarn327-ch6-tech-norms 8', 'zarn327-ch7-bread-baking 7',
    ]);
    expect(LEGAL_ACTS.filter((a) => a.registrationInfo)).toHaveLength(2);
  });

  it('prints the same daily figures as the workspace\'s food norms', async () => {
    const engine = await loadMealPlanEngine();
    for (const [normId, lines] of Object.entries(LIBRARY_NORM_FIGURES)) {
      const norm = engine.normById(normId)!;
      expect(lines.map(([product, , qty]) => [product, qty]), normId).toEqual(Object.entries(norm.requirements));
    }
  });

  it('selects the act by id, the service order otherwise', () => {
    expect(actById('pp-205').id).toBe('pp-205');
    expect(actById('unknown').id).toBe('zarn-327');
    expect(actById(null).id).toBe('zarn-327');
  });
});

describe('search and copying', () => {
  const zarn = actById('zarn-327');

  it.each([
    ['УВАРКА', ['zarn327-ch6-tech-norms']], // table title, any case
    ['формового', ['zarn327-ch7-bread-baking']],
    ['Подписи меню-раскладки', ['zarn327-ch1-general']], // callout title
    ['  ', zarn.sections.map((s) => s.id)],
    ['нет такого текста', []],
  ])('«%s» finds its sections', (query, ids) => {
    expect(matchingSections(zarn, query).map((s) => s.id)).toEqual(ids);
  });

  it('copies the title, the section, its paragraphs and tables one item per line', () => {
    const act = actById('pp-205');
    const mbo = act.sections.find((s) => s.id === 'pp205-mbo')!;
    const lines = sectionClipboardText(act, mbo).split('\n');
    const paragraphs = mbo.content.length;
    expect(lines.slice(0, 3 + paragraphs)).toEqual([act.officialTitle, '', '--- Минимальная норма материально-бытового обеспечения ---', ...mbo.content]);
    expect(lines.slice(3 + paragraphs, 7 + paragraphs)).toEqual(['', '[Норма материально-бытового обеспечения (на месяц)]', 'Наименование предмета | Ед. изм. | Мужчины | Женщины | Срок / Особенности', 'Мыло туалетное | г | 50 | 50 | Ежемесячно']);
    expect(lines.at(-1)).toBe('');
    const withSubtitle = sectionClipboardText(act, act.sections[1]!).split('\n');
    expect(withSubtitle.slice(3, 5)).toEqual([act.sections[1]!.subtitle, '']);
  });
});
