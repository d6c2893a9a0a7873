// Test helper: reads a produced HTML-spreadsheet form back into rows of cell texts.

export interface ParsedForm {
  doc: Document;
  rows: string[][];
  /** Rows between the column-number row and the total row: the form's item lines. */
  itemRows: string[][];
  totalRow: string[];
}

export function parseForm(html: string): ParsedForm {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  // Line breaks inside cells read as blanks, as the text reads on paper.
  for (const br of Array.from(doc.querySelectorAll('br'))) br.replaceWith(' ');
  const rows = Array.from(doc.querySelectorAll('tr')).map((tr) =>
    Array.from(tr.querySelectorAll('td')).map((td) => (td.textContent ?? '').replace(/[\s\u00a0]+/g, ' ').trim()),
  );
  const colnum = rows.findIndex((r) => r.length > 1 && r.every((c, i) => c === String(i + 1)));
  const total = rows.findIndex((r) => r[0] === 'Итого:');
  return { doc, rows, itemRows: rows.slice(colnum + 1, total), totalRow: rows[total] ?? [] };
}

/** "1234,50" → 1234.5 */
export function docNumber(text: string): number {
  return Number(text.replace(',', '.'));
}
