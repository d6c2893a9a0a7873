// Renders a Worksheet as one HTML page for printing through printHtml and for on-screen previews: the same
// rows, spans and emphasis as the spreadsheet file, the columns as shares of the page's width so that every
// column fits whatever the paper (a sheet with print settings: its pages, at the file's scale and breaks).
//
//   printHtml(worksheetHtml(sheet));
//   printHtml(worksheetsHtml([day1, day2], { title: 'Печать', zoom: 0.85 }));   // each sheet on its own paper

import { escapeHtml } from './escapeHtml';
import { cellText, DEFAULT_FONT_SIZE, FONT_NAME, printPages, rowHeights, type CellStyle, type SheetCell, type TextRun, type Worksheet } from './worksheet';

const lines = (text: string) => escapeHtml(text).replace(/\r\n|\r|\n/g, '<br>');

function runHtml(run: TextRun): string {
  let html = lines(run.text);
  if (run.underline) html = `<u>${html}</u>`;
  if (run.italic) html = `<i>${html}</i>`;
  if (run.bold) html = `<b>${html}</b>`;
  return html;
}

/** A cell's markup; an empty one holds a blank that keeps its row a line high, unless the row's height is fixed. */
function contentHtml(cell: SheetCell, fixedHeight: boolean): string {
  if (typeof cell.value === 'string' || typeof cell.value === 'number' || cell.value === null) {
    const text = cellText(cell);
    if (text === '') return fixedHeight ? '' : '&nbsp;';
    return lines(text);
  }
  return cell.value.map(runHtml).join('');
}

/** A length in points of the sheet: plain points, or (in a paged document) points at the page's scale. */
type Points = (pt: number) => string;
const plainPoints: Points = (pt) => `${pt}pt`;
const scaledPoints: Points = (pt) => `calc(${pt} * var(--pt))`;

function styleCss(style: CellStyle, points: Points = plainPoints): string {
  const css: string[] = [];
  if (style.bold) css.push('font-weight:bold');
  if (style.italic) css.push('font-style:italic');
  if (style.underline) css.push('text-decoration:underline');
  if (style.size && (style.size !== DEFAULT_FONT_SIZE || points !== plainPoints)) css.push(`font-size:${points(style.size)}`);
  if (style.color && /^#[0-9a-f]{6}$/i.test(style.color)) css.push(`color:${style.color}`);
  if (style.fill && /^#[0-9a-f]{6}$/i.test(style.fill)) css.push(`background:${style.fill}`);
  if (style.align && style.align !== 'center') css.push(`text-align:${style.align}`);
  if (style.valign === 'top' || style.valign === 'bottom') css.push(`vertical-align:${style.valign}`);
  if (style.border) css.push('border:1px solid #000');
  else for (const side of style.borders ?? []) css.push(`border-${side}:1px solid #000`);
  return css.join(';');
}

function cellsHtml(row: Worksheet['rows'][number], points: Points = plainPoints, fixedHeight = false): string {
  return row.cells.map((cell) => {
    const attrs: string[] = [];
    if ((cell.colSpan ?? 1) > 1) attrs.push(`colspan="${cell.colSpan}"`);
    if ((cell.rowSpan ?? 1) > 1) attrs.push(`rowspan="${cell.rowSpan}"`);
    let css = styleCss(cell.style ?? {}, points);
    // A label that runs over into the empty cells beside it; a merged cell's text wraps rather than be cut.
    if (cell.style?.overflow && (cell.colSpan ?? 1) === 1) css += `${css ? ';' : ''}white-space:nowrap`;
    if (css) attrs.push(`style="${css}"`);
    return `<td${attrs.length ? ` ${attrs.join(' ')}` : ''}>${contentHtml(cell, fixedHeight)}</td>`;
  }).join('');
}

/**
 * The sheet as one table, its columns as shares of the page's width; a sheet of fixed row heights
 * (`defaultRowHeight`) keeps them, so that its empty rows still space the page.
 */
export function worksheetTableHtml(sheet: Worksheet, className?: string): string {
  const total = sheet.columns.reduce((a, b) => a + b, 0) || 1;
  const cols = sheet.columns.map((w) => `<col style="width:${((w / total) * 100).toFixed(3)}%">`).join('');
  const heights = sheet.defaultRowHeight ? rowHeights(sheet) : null;
  const rows = sheet.rows.map((row, r) => `<tr${heights ? ` style="height:${heights[r]}pt"` : ''}>${cellsHtml(row, plainPoints, !!heights)}</tr>`);
  return [`<table${className ? ` class="${escapeHtml(className)}"` : ''}>${cols}`, ...rows, '</table>'].join('\n');
}

/**
 * A sheet with print settings as its pages: one table per page, broken where the spreadsheet file breaks
 * (`printPages`), the repeated rows heading every page after the first. Every length is in points of the sheet
 * times --pt, the page's scale on paper and the window's width on screen, so the preview and the print are the
 * same layout at another size and no text wraps differently from the file.
 */
function pagedDocument(sheet: Worksheet, title: string): string {
  const layout = printPages(sheet);
  const total = sheet.columns.reduce((a, b) => a + b, 0) || 1;
  const margin = sheet.page?.marginCm ?? 1;
  const cols = sheet.columns.map((w) => `<col style="width:${scaledPoints(w)}">`).join('');
  const rowHtml = (r: number) => `<tr style="height:${scaledPoints(layout.heights[r]!)}">${cellsHtml(sheet.rows[r]!, scaledPoints)}</tr>`;
  const starts = [0, ...layout.breaks];
  const repeat = sheet.print?.repeatRows;
  const pages = starts.map((start, i) => {
    const end = i + 1 < starts.length ? starts[i + 1]! : sheet.rows.length;
    const rows: number[] = [];
    if (repeat && i > 0 && start > repeat.last) for (let r = repeat.first; r <= repeat.last; r++) rows.push(r);
    for (let r = start; r < end; r++) rows.push(r);
    return `<div class="page"><table style="width:${scaledPoints(total)}">${cols}\n${rows.map(rowHtml).join('\n')}\n</table></div>`;
  });
  return htmlDocument(title, [
    `  :root { --pt: ${layout.scale}pt; }`,
    `  @media screen { :root { --pt: calc((100vw - 24px) / ${total}); } body { margin: 12px; } .page + .page { margin-top: 18px; } }`,
    // The paper has no margin of its own (the body gives it), so each page after a break brings its top margin.
    `  @media print { body { margin: ${margin}cm; -webkit-print-color-adjust: exact; print-color-adjust: exact; } .page + .page { padding-top: ${margin}cm; } }`,
    `  body { font-family: '${FONT_NAME}', serif; font-size: ${scaledPoints(DEFAULT_FONT_SIZE)}; }`,
    '  table { border-collapse: collapse; table-layout: fixed; }',
    '  .page { break-after: page; page-break-after: always; }',
    '  .page:last-child { break-after: auto; page-break-after: auto; }',
    '  td { padding: 0 calc(1.5 * var(--pt)); text-align: center; vertical-align: middle; line-height: 1.15; overflow: hidden; overflow-wrap: break-word; }',
    `  @page { size: A4${sheet.page?.landscape ? ' landscape' : ''}; margin: 0; }`,
  ], pages);
}

/** The page around the tables: its title, its style rules and its body. */
function htmlDocument(title: string, css: readonly string[], body: readonly string[]): string {
  return [
    '<!DOCTYPE html>',
    '<html lang="ru">',
    '<head>',
    '<meta charset="UTF-8">',
    `<title>${escapeHtml(title)}</title>`,
    '<style>',
    ...css,
    '</style>',
    '</head>',
    '<body>',
    ...body,
    '</body>',
    '</html>',
  ].join('\n');
}

export interface WorksheetsPageOptions {
  /** The page's title (the first sheet's title when absent). */
  title?: string;
  /** Scale of the printed page (1 when absent). */
  zoom?: number;
}

/**
 * Several sheets in one page, each starting on a new sheet of paper (a month of daily documents printed at once);
 * the first sheet's page settings apply to all.
 */
export function worksheetsHtml(sheets: readonly Worksheet[], options: WorksheetsPageOptions = {}): string {
  const first = sheets[0];
  const landscape = first?.page?.landscape ?? false;
  const margin = first?.page?.marginCm ?? 1;
  const title = options.title ?? first?.title ?? first?.name ?? '';
  const zoom = options.zoom && options.zoom > 0 && options.zoom !== 1 ? `  body { zoom: ${options.zoom}; }` : '';
  const blocks = sheets.map((sheet, i) =>
    sheets.length === 1 ? worksheetTableHtml(sheet) : `<div class="sheet${i < sheets.length - 1 ? ' break' : ''}">\n${worksheetTableHtml(sheet)}\n</div>`);
  return htmlDocument(title, [
    `  body { margin: ${margin}cm; font-family: '${FONT_NAME}', serif; font-size: ${DEFAULT_FONT_SIZE}pt; }`,
    ...(zoom ? [zoom] : []),
    '  table { border-collapse: collapse; width: 100%; table-layout: fixed; }',
    '  td { padding: 3px 4px; text-align: center; vertical-align: middle; overflow-wrap: break-word; }',
    // The page box has no margin of its own (the body gives it), so each sheet after the first brings its top margin.
    '  .break { break-after: page; page-break-after: always; }',
    `  .sheet + .sheet { padding-top: ${margin}cm; }`,
    `  @page { size: A4${landscape ? ' landscape' : ''}; margin: 0; }`,
    '  @media print { body { -webkit-print-color-adjust: exact; print-color-adjust: exact; } tr { break-inside: avoid; } }',
  ], blocks);
}

export function worksheetHtml(sheet: Worksheet, options: WorksheetsPageOptions = {}): string {
  if (sheet.print) return pagedDocument(sheet, options.title ?? sheet.title ?? sheet.name);
  return worksheetsHtml([sheet], options);
}
