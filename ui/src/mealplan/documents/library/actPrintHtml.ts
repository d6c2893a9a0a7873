// The printed form of an act (the whole act, or the sections the search left): a plain A4 document without the
// workspace's navigation. Every text is escaped.
import { escapeHtml } from '../../../shell/documents/escapeHtml';
import type { LegalAct, LegalSection } from './legalActTypes';

function sectionHtml(section: LegalSection, index: number): string {
  const parts = [`<h2>${index + 1}. ${escapeHtml(section.title)}</h2>`];
  if (section.subtitle) parts.push(`<p class="sub">${escapeHtml(section.subtitle)}</p>`);
  for (const p of section.content) parts.push(`<p>${escapeHtml(p)}</p>`);
  for (const c of section.callouts ?? []) parts.push(`<div class="note"><b>${escapeHtml(c.title)}.</b> ${escapeHtml(c.text)}</div>`);
  for (const t of section.tables ?? []) {
    parts.push(`<table><caption>${escapeHtml(t.title)}</caption>`);
    parts.push(`<thead><tr>${t.headers.map((h) => `<th>${escapeHtml(h)}</th>`).join('')}</tr></thead><tbody>`);
    for (const row of t.rows) parts.push(`<tr>${row.map((c) => `<td>${escapeHtml(c)}</td>`).join('')}</tr>`);
    parts.push('</tbody></table>');
    for (const n of t.notes ?? []) parts.push(`<p class="sub">${escapeHtml(n)}</p>`);
  }
  return parts.join('\n');
}

export function actPrintHtml(act: LegalAct, sections: readonly LegalSection[] = act.sections): string {
  return `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>${escapeHtml(act.code)}</title><style>
@page { size: A4 portrait; margin: 15mm; }
body { font-family: 'Times New Roman', serif; font-size: 11pt; color: #000; }
h1 { font-size: 14pt; text-align: center; margin: 0 0 6pt; }
h2 { font-size: 12pt; margin: 14pt 0 4pt; page-break-after: avoid; }
p { margin: 0 0 5pt; text-align: justify; }
.sub { font-style: italic; }
.meta { text-align: center; font-size: 10pt; margin-bottom: 10pt; }
.note { border-left: 2pt solid #000; padding: 2pt 6pt; margin: 6pt 0; font-size: 10pt; }
table { width: 100%; border-collapse: collapse; margin: 6pt 0; font-size: 9.5pt; page-break-inside: auto; }
caption { font-weight: bold; text-align: left; margin-bottom: 3pt; }
th, td { border: 0.6pt solid #000; padding: 2pt 4pt; vertical-align: top; }
th { background: #eee; }
tr { page-break-inside: avoid; }
</style></head><body>
<h1>${escapeHtml(act.officialTitle)}</h1>
<div class="meta">Дата утверждения: ${escapeHtml(act.adoptionDate)}. Подписал: ${escapeHtml(act.signatory)}</div>
<p>${escapeHtml(act.summary)}</p>
${sections.map((s) => sectionHtml(s, act.sections.indexOf(s))).join('\n')}
</body></html>`;
}
