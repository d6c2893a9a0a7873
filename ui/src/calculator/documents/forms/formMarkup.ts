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

/** A line of underscores standing in for a missing filled-in value. */
export const BLANK_LINE = '________________________________';

/** "{institution} {region}", or an underscore line while no institution is given. */
export function institutionLineHtml(institution: string, region: string): string {
  if (!institution?.trim()) return BLANK_LINE;
  return escapeHtml(`${institution} ${region ?? ''}`.trim());
}

/** A person's name, or a short underscore line when it is missing. */
export function nameOrBlank(name: string): string {
  return name?.trim() ? escapeHtml(name) : '___________________';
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

/** One table cell; `html` is already-escaped markup. */
export function cellHtml(html: string, options: CellOptions = {}): string {
  const attrs: string[] = [];
  const classes = [options.className, options.kind].filter(Boolean).join(' ');
  if (classes) attrs.push(`class="${classes}"`);
  if (options.colspan && options.colspan > 1) attrs.push(`colspan="${options.colspan}"`);
  if (options.rowspan && options.rowspan > 1) attrs.push(`rowspan="${options.rowspan}"`);
  if (options.num !== undefined && Number.isFinite(options.num)) attrs.push(`x:num="${options.num}"`);
  if (options.style) attrs.push(`style="${options.style}"`);
  return `<td${attrs.length ? ' ' + attrs.join(' ') : ''}>${html}</td>`;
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
    freeRow(columns, `<span class="u">${valueHtml}</span>`, bold ? 'b' : ''),
    freeRow(columns, escapeHtml(caption), 'cap'),
  ];
}

const STYLE = `
  table { border-collapse: collapse; width: 100%; font-family: 'Times New Roman', serif; font-size: 11pt; }
  td { border: 1px solid #000; padding: 4px; text-align: center; vertical-align: middle; }
  td.nb { border: none; }
  td.l { text-align: left; }
  td.r { text-align: right; }
  .b { font-weight: bold; }
  .i { font-style: italic; }
  .u { text-decoration: underline; }
  td.cap { font-size: 8.5pt; color: #475569; vertical-align: top; }
  td.sigcap { font-size: 8pt; color: #475569; vertical-align: top; }
  tr.head td { font-weight: bold; background: #f8fafc; }
  tr.total td { background: #f8fafc; }
  tr.colnum td { font-weight: bold; font-size: 8.5pt; background: #f1f5f9; }
  td.money { mso-number-format: "0\\.00"; }
  td.count { mso-number-format: "0"; }
  td.text { mso-number-format: "\\@"; }
  @page { size: A4 landscape; margin: 1cm; }
  @media print {
    body { margin: 1cm; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  }
`;

/** Wraps the rows into the complete spreadsheet document. */
export function formDocument(title: string, sheetName: string, widths: readonly number[], rows: readonly string[]): string {
  const cols = widths.map((w) => `<col width="${w}" style="width:${w}px">`).join('');
  return [
    '<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel" xmlns="http://www.w3.org/TR/REC-html40">',
    '<head>',
    '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
    '<meta charset="UTF-8">',
    `<title>${escapeHtml(title)}</title>`,
    '<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>',
    `<x:Name>${escapeHtml(sheetName)}</x:Name>`,
    '<x:WorksheetOptions><x:Print><x:ValidPrinterInfo/><x:PaperSizeIndex>9</x:PaperSizeIndex><x:FitWidth>1</x:FitWidth><x:FitHeight>0</x:FitHeight></x:Print></x:WorksheetOptions>',
    '</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->',
    `<style>${STYLE}</style>`,
    '</head>',
    '<body>',
    `<table>${cols}`,
    ...rows,
    '</table>',
    '</body>',
    '</html>',
  ].join('\n');
}
