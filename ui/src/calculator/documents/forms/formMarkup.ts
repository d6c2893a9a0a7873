// Shared markup of the calculator's HTML-spreadsheet forms: one HTML document with the Office
// namespaces, so that spreadsheet programs open the ".xls" file as a sheet and browsers print it.

import { formatDocMoney } from '../russianWords';

/** Escapes user text for HTML element content and attribute values. */
export function escapeHtml(text: unknown): string {
  return String(text ?? '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}

/** Longest line of a free-text row that stays on one portrait page in LibreOffice (Times 11 pt). */
export const FREE_LINE_CHARS = 70;
/**
 * Longest centred line: LibreOffice centres a free-text row over all columns, wider than the printed
 * page, so a centred line must stay near the middle to be printed whole.
 */
export const CENTER_LINE_CHARS = 48;
/** Characters of 11 pt text per LibreOffice default-width column. */
export const CHARS_PER_COLUMN = 11;

/** A line of underscores standing in for a missing filled-in value. */
export const BLANK_LINE = '________________________________';

/** "{institution} {region}", or an underscore line while no institution is given. */
export function institutionLineHtml(institution: string, region: string): string {
  if (!institution?.trim()) return BLANK_LINE;
  return wrapText(`${institution} ${region ?? ''}`.trim(), CENTER_LINE_CHARS);
}

/** A person's name, or a short underscore line when it is missing. */
export function nameOrBlank(name: string, maxChars = CENTER_LINE_CHARS): string {
  return name?.trim() ? wrapText(name, maxChars) : '___________________';
}

/** "2024-09-01" → "09.2024"; other texts as they are. */
export function monthYear(dateText: string | null | undefined): string {
  const text = String(dateText ?? '');
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  return m ? `${m[2]}.${m[1]}` : text;
}

/** A quantity with two decimals and a comma, or without decimals when it is whole. */
export function formatDocQuantity(q: number): string {
  const rounded = Math.round(q * 100) / 100;
  return Number.isInteger(rounded) ? String(rounded) : formatDocMoney(rounded);
}

export type CellKind = 'money' | 'count' | 'text';

export interface CellOptions {
  colspan?: number;
  rowspan?: number;
  className?: string;
  kind?: CellKind;
  /** The raw number, so a spreadsheet program reads the value independent of its locale. */
  num?: number;
  style?: string;
}

/**
 * One table cell; `html` is already-escaped markup. Besides the style classes that browsers and Excel
 * read, the cell carries the HTML attributes and tags (align, valign, <b>, <i>, <font>) that
 * LibreOffice's import of HTML spreadsheets understands, since it ignores style sheets.
 */
export function cellHtml(html: string, options: CellOptions = {}): string {
  const classes = (options.className ?? '').split(/\s+/).filter(Boolean);
  const has = (c: string) => classes.includes(c);
  const attrs: string[] = [];
  const classText = [...classes, options.kind].filter(Boolean).join(' ');
  if (classText) attrs.push(`class="${classText}"`);
  if (options.colspan && options.colspan > 1) attrs.push(`colspan="${options.colspan}"`);
  if (options.rowspan && options.rowspan > 1) attrs.push(`rowspan="${options.rowspan}"`);
  attrs.push(`align="${has('l') ? 'left' : has('r') ? 'right' : 'center'}"`);
  attrs.push(`valign="${has('cap') || has('sigcap') ? 'top' : 'middle'}"`);
  if (options.num !== undefined && Number.isFinite(options.num)) attrs.push(`x:num="${options.num}"`);
  if (options.style) attrs.push(`style="${options.style}"`);
  let content = html;
  if (has('cap') || has('sigcap')) content = perLine(content, (line) => `<font size="1" color="#475569">${line}</font>`);
  if (has('i')) content = perLine(content, (line) => `<i>${line}</i>`);
  if (has('b')) content = perLine(content, (line) => `<b>${line}</b>`);
  return `<td ${attrs.join(' ')}>${content}</td>`;
}

/**
 * Applies a text style to every line of a cell: LibreOffice keeps a style only up to the first line
 * break. Content with markup of its own is styled as a whole, so that no tag is split.
 */
function perLine(content: string, style: (line: string) => string): string {
  const lines = content.split('<br>');
  if (lines.length === 1 || lines.some((line) => line.includes('<'))) return style(content);
  return lines.map(style).join('<br>');
}

/** Underlines every line of already-escaped, line-broken text (see perLine). */
export function underline(html: string): string {
  return html.split('<br>').map((line) => `<u>${line}</u>`).join('<br>');
}

/** Breaks a text into lines of at most `maxChars` characters at blanks (unescaped). */
export function wrapLines(text: string, maxChars: number): string[] {
  const lines: string[] = [];
  let line = '';
  for (const word of String(text ?? '').split(/\s+/).filter(Boolean)) {
    if (line && line.length + 1 + word.length > maxChars) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) lines.push(line);
  return lines;
}

/**
 * Escapes a text and breaks it into lines of at most `maxChars` characters at blanks. LibreOffice gives
 * every column of an HTML spreadsheet its default width, so a long line would run into the next cell
 * or off the page; a line break keeps it inside its own cell in every program.
 */
export function wrapText(text: string, maxChars: number): string {
  return wrapLines(text, maxChars).map(escapeHtml).join('<br>');
}

/** A borderless free-text row spanning the whole table. */
export function freeRow(columns: number, html: string, className = ''): string {
  return `<tr>${cellHtml(html, { colspan: columns, className: `nb ${className}`.trim() })}</tr>`;
}

export function emptyRow(columns: number): string {
  return freeRow(columns, '&nbsp;');
}

/** A filled-in line (underlined) followed by its grey caption. */
export function filledLine(columns: number, valueHtml: string, caption: string, bold = true): string[] {
  return [
    freeRow(columns, underline(valueHtml), bold ? 'b' : ''),
    freeRow(columns, escapeHtml(caption), 'cap'),
  ];
}

const STYLE = `
  table { border-collapse: collapse; width: 100%; table-layout: fixed; font-family: 'Times New Roman', serif; font-size: 11pt; }
  table.grid { table-layout: auto; }
  td { border: 1px solid #000; padding: 4px; text-align: center; vertical-align: middle; }
  td.nb { border: none; }
  td.l { text-align: left; }
  td.r { text-align: right; }
  .b { font-weight: bold; }
  .i { font-style: italic; }
  td.cap { font-size: 8.5pt; color: #475569; vertical-align: top; }
  td.sigcap { font-size: 8pt; color: #475569; vertical-align: top; }
  tr.head td { font-weight: bold; background: #f8fafc; }
  tr.total td { background: #f8fafc; }
  tr.colnum td { font-weight: bold; font-size: 8.5pt; background: #f1f5f9; }
  td.money { mso-number-format: "0\\.00"; }
  td.count { mso-number-format: "0"; }
  td.text { mso-number-format: "\\@"; }
  @page { size: A4 landscape; mso-page-orientation: landscape; margin: 1cm; }
  @media print {
    body { margin: 1cm; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  }
`;

export interface FormSections {
  /** Borderless rows above the table of items. */
  header: readonly string[];
  /** The table of items with its head and total row: every cell has a border. */
  grid: readonly string[];
  /** Borderless rows below it: notes and signatures. */
  footer: readonly string[];
}

/**
 * Wraps the rows into the complete spreadsheet document. The three parts are three tables over the
 * same columns: a table-wide border is the only border LibreOffice reads from HTML, and only the
 * table of items must have one.
 */
export function formDocument(title: string, sheetName: string, widths: readonly number[], sections: FormSections): string {
  const cols = widths.map((w) => `<col width="${w}" style="width:${w}px">`).join('');
  const table = (rows: readonly string[], grid: boolean) =>
    `<table${grid ? ' class="grid" border="1" cellspacing="0" cellpadding="4"' : ' cellspacing="0" cellpadding="4"'}>${cols}\n${rows.join('\n')}\n</table>`;
  return [
    '<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel" xmlns="http://www.w3.org/TR/REC-html40">',
    '<head>',
    '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
    '<meta charset="UTF-8">',
    `<title>${escapeHtml(title)}</title>`,
    '<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>',
    `<x:Name>${escapeHtml(sheetName)}</x:Name>`,
    // A4 landscape, scaled to one page wide (Excel reads this and the @page rule; LibreOffice 7.4's HTML
    // import reads neither and opens the sheet with its default portrait page).
    '<x:WorksheetOptions><x:FitToPage/><x:Print><x:ValidPrinterInfo/><x:PaperSizeIndex>9</x:PaperSizeIndex><x:FitWidth>1</x:FitWidth><x:FitHeight>0</x:FitHeight></x:Print></x:WorksheetOptions>',
    '</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->',
    `<style>${STYLE}</style>`,
    '</head>',
    '<body>',
    table(sections.header, false),
    table(sections.grid, true),
    table(sections.footer, false),
    '</body>',
    '</html>',
  ].join('\n');
}

/**
 * Signature block: the left texts (bold, over `leftCols` columns), the last one beside the signature
 * line and the name (two columns each), then the captions; `restCols` empty columns close the rows.
 * The block stays within the first seven columns, the width LibreOffice prints on one portrait page.
 */
export function signatureRows(leftCols: number, restCols: number, leftLines: readonly string[], name: string, nameCaption: string): string[] {
  const left = (text: string) => cellHtml(wrapText(text, leftCols * CHARS_PER_COLUMN), { colspan: leftCols, className: 'nb l b' });
  const blank = (cols: number) => (cols > 0 ? cellHtml('&nbsp;', { colspan: cols, className: 'nb' }) : '');
  const rows = leftLines.slice(0, -1).map((text) => `<tr>${left(text)}${blank(4 + restCols)}</tr>`);
  rows.push(
    `<tr>${left(leftLines[leftLines.length - 1]!)}${cellHtml('___________', { colspan: 2, className: 'nb' })}` +
      `${cellHtml(underline(nameOrBlank(name, 2 * CHARS_PER_COLUMN)), { colspan: 2, className: 'nb' })}${blank(restCols)}</tr>`,
    `<tr>${blank(leftCols)}${cellHtml('(подпись)', { colspan: 2, className: 'nb sigcap' })}` +
      `${cellHtml(wrapText(nameCaption, 2 * CHARS_PER_COLUMN + 6), { colspan: 2, className: 'nb sigcap' })}${blank(restCols)}</tr>`,
  );
  return rows;
}

/**
 * A head cell of a table at `pt` points. Its text is broken into lines that fit `columns` default-width
 * columns at 11 pt, since LibreOffice draws every cell of an HTML spreadsheet at the base size.
 */
export function headCell(text: string, columns: number, pt: number, options: { rowspan?: number; colspan?: number } = {}): string {
  return cellHtml(wrapText(text, columns * CHARS_PER_COLUMN), { ...options, style: `font-size:${pt}pt` });
}
