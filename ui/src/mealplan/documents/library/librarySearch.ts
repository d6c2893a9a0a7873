// Search within an act and the text a section puts on the clipboard.
import type { LegalAct, LegalSection } from './legalActTypes';

/** Every text of a section the search looks at. */
function sectionTexts(section: LegalSection): string[] {
  const texts = [section.title, section.subtitle ?? '', ...section.content];
  for (const t of section.tables ?? []) texts.push(t.title, ...t.headers, ...t.rows.flat());
  for (const c of section.callouts ?? []) texts.push(c.title, c.text);
  return texts;
}

/** Sections matching the query (case-insensitive); an empty query matches every section. */
export function matchingSections(act: LegalAct, query: string): LegalSection[] {
  const q = query.trim().toLocaleLowerCase('ru');
  if (!q) return act.sections;
  return act.sections.filter((s) => sectionTexts(s).some((t) => t.toLocaleLowerCase('ru').includes(q)));
}

/** The clipboard text of a section, one item per line. */
export function sectionClipboardText(act: LegalAct, section: LegalSection): string {
  const lines = [act.officialTitle, '', `--- ${section.title} ---`];
  if (section.subtitle) lines.push(section.subtitle, '');
  lines.push(...section.content, '');
  for (const t of section.tables ?? []) {
    lines.push(`[${t.title}]`, t.headers.join(' | '), ...t.rows.map((r) => r.join(' | ')), '');
  }
  return lines.join('\n');
}
