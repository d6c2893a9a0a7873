// Writes an XLSX package one sheet at a time: each sheet's XML is made from its model, as bytes into a buffer
// that the next sheet reuses, and compressed into the package at once, so a workbook of hundreds of sheets never
// holds more than one sheet's cells and leaves little garbage behind each. The styles and the shared strings
// are collected on the way and written last. It knows only the cell formats the program's
// documents use (font name, size, bold, italic, underline, colour; solid fill; thin borders; alignment; number
// format; texts in runs) and refuses any other rather than drop it from a document.
import { strToU8 } from 'fflate';
import type { CellStyle, RichText, SheetCell, SheetModel } from './xlsxSheet';
import { AsciiBuffer } from './asciiBuffer';
import { ZipWriter } from './zipWriter';

const NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const PKG_REL_NS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';

// Characters XML 1.0 cannot carry at all (a document holding one would not open): left out.
// eslint-disable-next-line no-control-regex
const NOT_XML = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
const escapeXml = (text: string) =>
  text.replace(NOT_XML, '').replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const letters: string[] = [];
/** 1 -> "A", 28 -> "AB"; remembered, since every cell of a column asks again. */
export function columnLetters(col: number): string {
  let known = letters[col];
  if (known === undefined) {
    known = '';
    for (let n = col; n > 0; n = Math.floor((n - 1) / 26)) known = String.fromCharCode(65 + ((n - 1) % 26)) + known;
    letters[col] = known;
  }
  return known;
}

const argb = (color: unknown, what: string): string => {
  const value = (color as { argb?: unknown } | undefined)?.argb;
  if (typeof value !== 'string' || !/^[0-9A-Fa-f]{8}$/.test(value)) throw new Error(`не поддерживается цвет ${what}`);
  return value.toUpperCase();
};

function refuseOthers(obj: object, known: readonly string[], what: string) {
  for (const k in obj) {
    if (!known.includes(k) && (obj as Record<string, unknown>)[k] !== undefined) throw new Error(`не поддерживается свойство ${what}: ${k}`);
  }
}

const FONT_KEYS = ['name', 'size', 'bold', 'italic', 'underline', 'color'] as const;

function underlined(font: NonNullable<CellStyle['font']>): boolean {
  if (font.underline === undefined || font.underline === false) return false;
  if (font.underline === true || font.underline === 'single') return true;
  throw new Error(`не поддерживается подчёркивание ${String(font.underline)}`);
}

/** A font's properties: `<font>` in the styles, `<rPr>` (with `rFont` for the name) in a text's run. */
function fontProps(font: NonNullable<CellStyle['font']>, nameTag: 'name' | 'rFont'): string {
  refuseOthers(font, FONT_KEYS, 'шрифта');
  const color = font.color ? `<color rgb="${argb(font.color, 'шрифта')}"/>` : '';
  return `${font.bold ? '<b/>' : ''}${font.italic ? '<i/>' : ''}${underlined(font) ? '<u/>' : ''}`
    + `${font.size === undefined && nameTag === 'rFont' ? '' : `<sz val="${font.size ?? 11}"/>`}${color}`
    + `${font.name === undefined && nameTag === 'rFont' ? '' : `<${nameTag} val="${escapeXml(font.name ?? 'Calibri')}"/>`}`;
}

function fontXml(font: CellStyle['font']): string {
  if (!font) return '<font><sz val="11"/><name val="Calibri"/><family val="2"/></font>';
  return `<font>${fontProps(font, 'name')}</font>`;
}

// Formats every spreadsheet program knows by number; any other is written into the styles.
const BUILTIN_FORMATS = new Map([['General', 0], ['0', 1], ['0.00', 2], ['#,##0', 3], ['#,##0.00', 4]]);

function fillXml(fill: CellStyle['fill']): string {
  if (!fill) return '<fill><patternFill patternType="none"/></fill>';
  if (fill.type !== 'pattern' || fill.pattern !== 'solid') throw new Error('не поддерживается заливка');
  refuseOthers(fill, ['type', 'pattern', 'fgColor'], 'заливки');
  return `<fill><patternFill patternType="solid"><fgColor rgb="${argb(fill.fgColor, 'заливки')}"/></patternFill></fill>`;
}

function borderXml(border: CellStyle['border']): string {
  if (border) refuseOthers(border, ['left', 'right', 'top', 'bottom'], 'границы');
  const side = (name: 'left' | 'right' | 'top' | 'bottom') => {
    const b = border?.[name];
    if (!b?.style) return `<${name}/>`;
    if (b.style !== 'thin') throw new Error(`не поддерживается граница ${b.style}`);
    return `<${name} style="thin"><color rgb="${argb(b.color, 'границы')}"/></${name}>`;
  };
  return `<border>${side('left')}${side('right')}${side('top')}${side('bottom')}<diagonal/></border>`;
}

function alignmentXml(a: CellStyle['alignment']): string {
  if (!a) return '';
  refuseOthers(a, ['horizontal', 'vertical', 'wrapText'], 'выравнивания');
  const vertical = a.vertical === 'middle' ? 'center' : a.vertical;
  const attrs = `${a.horizontal ? ` horizontal="${a.horizontal}"` : ''}${vertical ? ` vertical="${vertical}"` : ''}${a.wrapText ? ' wrapText="1"' : ''}`;
  return attrs ? `<alignment${attrs}/>` : '';
}

/** A table of distinct XML fragments, numbered in the order first seen. */
class Table {
  readonly items: string[] = [];
  private readonly ids = new Map<string, number>();
  constructor(first: readonly string[] = []) {
    first.forEach((x) => this.id(x));
  }
  id(xml: string): number {
    let id = this.ids.get(xml);
    if (id === undefined) {
      id = this.items.length;
      this.ids.set(xml, id);
      this.items.push(xml);
    }
    return id;
  }
}

const HORIZONTAL = ['', 'left', 'center', 'right', 'fill', 'justify', 'centerContinuous', 'distributed', 'general'];
const VERTICAL = ['', 'top', 'middle', 'bottom', 'distributed', 'justify'];

/** The styles table. The sheet writers give most cells font and alignment objects of their own, so those are
 * looked up by what they say, without making their XML again; borders and fills are mostly shared constants and
 * are looked up by object, as are the style objects a merged range's cells share. */
class Styles {
  // Per sheet, so that the objects of written sheets are not kept.
  private byStyle = new Map<CellStyle, number>();
  private xmlOf = new Map<object, string>();
  /** Font name -> size -> [plain, italic, bold, bold italic] -> font id. */
  private readonly fontIds = new Map<string, Map<number, number[]>>();
  /** Alignment code -> alignment XML ('' for none). */
  private readonly alignments = new Map<number, string>([[0, '']]);
  /** Font, fill, border and alignment numbers -> xf id. */
  private readonly xfIds = new Map<number, number>();
  private readonly fonts = new Table([fontXml(undefined)]);
  // Spreadsheet programs expect the first two fills to be "none" and "gray125".
  private readonly fills = new Table([fillXml(undefined), '<fill><patternFill patternType="gray125"/></fill>']);
  private readonly borders = new Table([borderXml(undefined)]);
  /** Format code -> id of the workbook's own number formats. */
  private readonly formats = new Map<string, number>();
  private readonly xfs = new Table(['<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>']);

  /** Forgets the objects of the sheet just written. */
  nextSheet(): void {
    this.byStyle = new Map();
    this.xmlOf = new Map();
  }

  id(style: CellStyle): number {
    const known = this.byStyle.get(style);
    if (known !== undefined) return known;
    const font = style.font ? this.fontId(style.font) : 0;
    const fill = style.fill ? this.fills.id(this.partXml(style.fill, fillXml)) : 0;
    const border = style.border ? this.borders.id(this.partXml(style.border, borderXml)) : 0;
    const align = style.alignment ? this.alignmentCode(style.alignment) : 0;
    const format = style.numFmt ? this.formatId(style.numFmt) : 0;
    const key = (((font * 4096 + fill) * 4096 + border) * 4096 + align) * 256 + format;
    let id = this.xfIds.get(key);
    if (id === undefined) {
      const alignment = this.alignments.get(align)!;
      const apply = `${format ? ' applyNumberFormat="1"' : ''}${font ? ' applyFont="1"' : ''}${fill ? ' applyFill="1"' : ''}`
        + `${border ? ' applyBorder="1"' : ''}${alignment ? ' applyAlignment="1"' : ''}`;
      const head = `<xf numFmtId="${format}" fontId="${font}" fillId="${fill}" borderId="${border}" xfId="0"${apply}`;
      id = this.xfs.id(alignment ? `${head}>${alignment}</xf>` : `${head}/>`);
      this.xfIds.set(key, id);
    }
    this.byStyle.set(style, id);
    return id;
  }

  private fontId(font: NonNullable<CellStyle['font']>): number {
    refuseOthers(font, FONT_KEYS, 'шрифта');
    // A coloured font is told apart by its name's key; "\n" cannot be in a font's name.
    const name = font.color ? `${font.name ?? 'Calibri'}\n${argb(font.color, 'шрифта')}` : font.name ?? 'Calibri';
    const size = font.size ?? 11;
    let sizes = this.fontIds.get(name);
    if (!sizes) this.fontIds.set(name, (sizes = new Map()));
    let ids = sizes.get(size);
    if (!ids) sizes.set(size, (ids = []));
    const slot = (underlined(font) ? 4 : 0) + (font.bold ? 2 : 0) + (font.italic ? 1 : 0);
    return (ids[slot] ??= this.fonts.id(fontXml(font)));
  }

  /** The number format's id: a built-in one, or one of the workbook's own from 164 on. */
  private formatId(code: string): number {
    const builtin = BUILTIN_FORMATS.get(code);
    if (builtin !== undefined) return builtin;
    let id = this.formats.get(code);
    if (id === undefined) {
      if (this.formats.size === 255 - 164) throw new Error('слишком много числовых форматов');
      this.formats.set(code, (id = 164 + this.formats.size));
    }
    return id;
  }

  private alignmentCode(a: NonNullable<CellStyle['alignment']>): number {
    refuseOthers(a, ['horizontal', 'vertical', 'wrapText'], 'выравнивания');
    const h = HORIZONTAL.indexOf(a.horizontal ?? '');
    const v = VERTICAL.indexOf(a.vertical ?? '');
    if (h < 0 || v < 0) throw new Error('не поддерживается выравнивание');
    const code = (h * VERTICAL.length + v) * 2 + (a.wrapText ? 1 : 0);
    if (!this.alignments.has(code)) this.alignments.set(code, alignmentXml(a));
    return code;
  }

  private partXml<T extends object>(part: T, make: (part: T) => string): string {
    let xml = this.xmlOf.get(part);
    if (xml === undefined) this.xmlOf.set(part, (xml = make(part)));
    return xml;
  }

  xml(): string {
    const list = (tag: string, t: Table) => `<${tag} count="${t.items.length}">${t.items.join('')}</${tag}>`;
    const formats = this.formats.size === 0 ? '' : `<numFmts count="${this.formats.size}">${[...this.formats]
      .map(([code, id]) => `<numFmt numFmtId="${id}" formatCode="${escapeXml(code)}"/>`).join('')}</numFmts>`;
    return `${HEAD}<styleSheet xmlns="${NS}">${formats}${list('fonts', this.fonts)}${list('fills', this.fills)}`
      + `${list('borders', this.borders)}<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>`
      + `${list('cellXfs', this.xfs)}<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>`
      + '<dxfs count="0"/></styleSheet>';
  }
}

const hasStyle = (s: CellStyle) => !!(s.font || s.fill || s.border || s.alignment || s.numFmt);
// Text whose spaces at the ends or line breaks must survive reading.
const textXml = (text: string) => `<t${/^\s|\s$|\n/.test(text) ? ' xml:space="preserve"' : ''}>${escapeXml(text)}</t>`;

// The shared strings table holds plain texts as they are and texts in runs as their XML after this mark,
// which no plain text keeps: XML cannot carry the character, so it is taken out of a text that starts with it.
const RUNS = '\u0001';
const runsXml = (value: RichText) => RUNS + value.richText
  .map((run) => `<r>${run.font ? `<rPr>${fontProps(run.font, 'rFont')}</rPr>` : ''}${textXml(run.text)}</r>`).join('');
const plainText = (text: string) => {
  let from = 0;
  while (text.startsWith(RUNS, from)) from++;
  return from ? text.slice(from) : text;
};
const sharedXml = (item: string) => (item.startsWith(RUNS) ? item.slice(1) : textXml(item));

/** A sheet name as formulas and defined names quote it. */
const quotedSheet = (name: string) => `'${name.replace(/'/g, "''")}'`;

export interface WorkbookMeta {
  author: string;
  created: Date;
  /** Record the author as the last editor too (the default). */
  authorEdited?: boolean;
}

export class XlsxStreamWriter {
  private readonly zip: ZipWriter;
  private readonly styles = new Styles();
  private readonly strings = new Table();
  private stringUses = 0;
  private readonly sheetNames: string[] = [];
  private readonly definedNames: string[] = [];
  /** The sheet being written, as XML. */
  private readonly sheet = new AsciiBuffer();

  constructor(private readonly meta: WorkbookMeta) {
    this.zip = new ZipWriter(meta.created);
  }

  /** Writes the sheet into the package now; the model is no longer needed afterwards. */
  addSheet(sheet: SheetModel): void {
    const index = this.sheetNames.length;
    const defined = (name: string, range: string) => this.definedNames.push(
      `<definedName name="_xlnm.${name}" localSheetId="${index}">${escapeXml(`${quotedSheet(sheet.name)}!${range}`)}</definedName>`);
    // Columns fixed and rows not ("$A1:$F26"), as ExcelJS wrote it: LibreOffice then prints the used range
    // with the texts that run past the last column (an approval's signer), where "$A$1:$F$26" would cut them.
    if (sheet.printArea) defined('Print_Area', sheet.printArea.replace(/([A-Z]+)(\d+)/g, '$$$1$2'));
    if (sheet.printTitles) defined('Print_Titles', `$${sheet.printTitles.first}:$${sheet.printTitles.last}`);
    this.sheetNames.push(sheet.name);
    this.writeSheet(sheet);
    this.styles.nextSheet();
    this.zip.add(`xl/worksheets/sheet${this.sheetNames.length}.xml`, this.sheet.view());
  }

  /** The package's bytes, once every sheet is added. */
  finish(): Uint8Array {
    if (this.sheetNames.length === 0) throw new Error('в книге нет листов');
    const sheets = this.sheetNames;
    const iso = this.meta.created.toISOString().replace(/\.\d{3}Z$/, 'Z');
    const author = escapeXml(this.meta.author);
    const editor = this.meta.authorEdited === false ? '' : `<cp:lastModifiedBy>${author}</cp:lastModifiedBy>`;
    this.put('xl/styles.xml', this.styles.xml());
    this.put('xl/sharedStrings.xml', `${HEAD}<sst xmlns="${NS}" count="${this.stringUses}" uniqueCount="${this.strings.items.length}">`
      + `${this.strings.items.map((t) => `<si>${sharedXml(t)}</si>`).join('')}</sst>`);
    this.put('xl/workbook.xml', `${HEAD}<workbook xmlns="${NS}" xmlns:r="${REL_NS}"><sheets>`
      + `${sheets.map((name, i) => `<sheet name="${escapeXml(name)}" sheetId="${i + 1}" r:id="rId${i + 3}"/>`).join('')}</sheets>`
      + `${this.definedNames.length ? `<definedNames>${this.definedNames.join('')}</definedNames>` : ''}</workbook>`);
    this.put('xl/_rels/workbook.xml.rels', `${HEAD}<Relationships xmlns="${PKG_REL_NS}">`
      + `<Relationship Id="rId1" Type="${REL_NS}/styles" Target="styles.xml"/>`
      + `<Relationship Id="rId2" Type="${REL_NS}/sharedStrings" Target="sharedStrings.xml"/>`
      + `${sheets.map((_, i) => `<Relationship Id="rId${i + 3}" Type="${REL_NS}/worksheet" Target="worksheets/sheet${i + 1}.xml"/>`).join('')}`
      + '</Relationships>');
    this.put('docProps/core.xml', `${HEAD}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"`
      + ' xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/"'
      + ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
      + `<dc:creator>${author}</dc:creator>${editor}`
      + `<dcterms:created xsi:type="dcterms:W3CDTF">${iso}</dcterms:created>`
      + `<dcterms:modified xsi:type="dcterms:W3CDTF">${iso}</dcterms:modified></cp:coreProperties>`);
    // The application is named as ExcelJS names it: LibreOffice lays out rows of files from other programs
    // differently, and the layout would print on more pages than the same workbook always has.
    this.put('docProps/app.xml', `${HEAD}<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"`
      + ' xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"><Application>Microsoft Excel</Application>'
      + `<TitlesOfParts><vt:vector size="${sheets.length}" baseType="lpstr">${sheets.map((n) => `<vt:lpstr>${escapeXml(n)}</vt:lpstr>`).join('')}`
      + '</vt:vector></TitlesOfParts></Properties>');
    this.put('_rels/.rels', `${HEAD}<Relationships xmlns="${PKG_REL_NS}">`
      + `<Relationship Id="rId1" Type="${REL_NS}/officeDocument" Target="xl/workbook.xml"/>`
      + `<Relationship Id="rId2" Type="${PKG_REL_NS}/metadata/core-properties" Target="docProps/core.xml"/>`
      + `<Relationship Id="rId3" Type="${REL_NS}/extended-properties" Target="docProps/app.xml"/></Relationships>`);
    const type = (part: string, t: string) => `<Override PartName="/${part}" ContentType="application/vnd.openxmlformats-${t}"/>`;
    this.put('[Content_Types].xml', `${HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">`
      + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      + '<Default Extension="xml" ContentType="application/xml"/>'
      + type('xl/workbook.xml', 'officedocument.spreadsheetml.sheet.main+xml')
      + sheets.map((_, i) => type(`xl/worksheets/sheet${i + 1}.xml`, 'officedocument.spreadsheetml.worksheet+xml')).join('')
      + type('xl/styles.xml', 'officedocument.spreadsheetml.styles+xml')
      + type('xl/sharedStrings.xml', 'officedocument.spreadsheetml.sharedStrings+xml')
      + type('docProps/core.xml', 'package.core-properties+xml')
      + type('docProps/app.xml', 'officedocument.extended-properties+xml')
      + '</Types>');
    return this.zip.finish();
  }

  private put(name: string, xml: string) {
    this.zip.add(name, strToU8(xml));
  }

  private writeCell(x: AsciiBuffer, cell: SheetCell): void {
    const styled = hasStyle(cell.style);
    const value = cell.master === cell ? cell.value : null;
    if (value == null && !styled) return;
    x.add('<c r="').add(columnLetters(cell.col)).num(cell.row).add('"');
    if (styled) x.add(' s="').num(this.styles.id(cell.style)).add('"');
    if (typeof value === 'number') {
      if (!Number.isFinite(value)) throw new Error(`нечисловое значение в ячейке ${columnLetters(cell.col)}${cell.row}`);
      x.add('><v>').num(value).add('</v></c>');
    } else if (typeof value === 'string' || value) {
      this.stringUses++;
      x.add(' t="s"><v>').num(this.strings.id(typeof value === 'string' ? plainText(value) : runsXml(value))).add('</v></c>');
    } else {
      x.add('/>');
    }
  }

  /** The sheet's XML, into `this.sheet`. */
  private writeSheet(sheet: SheetModel): void {
    const { setup } = sheet;
    const x = this.sheet;
    x.truncate(0);
    x.add(HEAD).add('<worksheet xmlns="').add(NS).add('" xmlns:r="').add(REL_NS).add('">');
    if (setup.scale === undefined) x.add('<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>');
    x.add('<sheetViews><sheetView workbookViewId="0"/></sheetViews><sheetFormatPr defaultRowHeight="')
      .num(sheet.defaultRowHeight ?? 15).add('"/>');
    if (sheet.columns.some((c) => c.width !== undefined)) {
      x.add('<cols>');
      sheet.columns.forEach((c, i) => {
        if (c.width !== undefined) x.add('<col min="').num(i + 1).add('" max="').num(i + 1).add('" width="').num(c.width).add('" customWidth="1"/>');
      });
      x.add('</cols>');
    }
    x.add('<sheetData>');
    for (const r of sheet.rowNumbers()) {
      const height = sheet.rowHeight(r);
      const start = x.length;
      x.add('<row r="').num(r).add('"');
      if (height !== undefined) x.add(' ht="').num(height).add('" customHeight="1"');
      x.add('>');
      const cellsAt = x.length;
      for (const c of sheet.rowCells(r)) this.writeCell(x, c);
      // A row with neither cells nor a height of its own says nothing.
      if (x.length === cellsAt && height === undefined) x.truncate(start);
      else x.add('</row>');
    }
    x.add('</sheetData>');
    if (sheet.merges.length > 0) {
      x.add('<mergeCells count="').num(sheet.merges.length).add('">');
      for (const m of sheet.merges) {
        x.add('<mergeCell ref="').add(columnLetters(m.left)).num(m.top).add(':').add(columnLetters(m.right)).num(m.bottom).add('"/>');
      }
      x.add('</mergeCells>');
    }
    const m = setup.margins;
    if (setup.horizontalCentered) x.add('<printOptions horizontalCentered="1"/>');
    x.add('<pageMargins left="').num(m.left).add('" right="').num(m.right).add('" top="').num(m.top).add('" bottom="').num(m.bottom)
      .add('" header="').num(m.header).add('" footer="').num(m.footer).add('"/>');
    x.add('<pageSetup paperSize="').num(setup.paperSize).add('" orientation="').add(setup.orientation).add('" ');
    if (setup.scale === undefined) x.add('fitToWidth="').num(setup.fitToWidth).add('" fitToHeight="').num(setup.fitToHeight).add('"/>');
    else x.add('scale="').num(setup.scale).add('"/>');
    const breaks = sheet.rowBreaks;
    if (breaks.length > 0) {
      x.add('<rowBreaks count="').num(breaks.length).add('" manualBreakCount="').num(breaks.length).add('">');
      for (const row of breaks) x.add('<brk id="').num(row).add('" max="16383" man="1"/>');
      x.add('</rowBreaks>');
    }
    x.add('</worksheet>');
  }
}
