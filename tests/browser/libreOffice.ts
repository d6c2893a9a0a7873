// Opens a written document the way a user on this platform does: LibreOffice converts it to PDF, poppler
// reads the PDF's pages, their size and their text, and renders a page to PNG for a look.
//
//   const pdf = convertToPdf(file);
//   pdfPages(pdf)   -> [{ width: 841.9, height: 595.3 }, ...]   (points)
//   pdfText(pdf, 1) -> the first page's text, laid out
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

/** Converts a document to PDF next to a private LibreOffice profile; returns the PDF's path. */
export function convertToPdf(file: string, outDir = path.dirname(file)): string {
  mkdirSync(outDir, { recursive: true });
  const profile = mkdtempSync(path.join(tmpdir(), 'velort-lo-'));
  try {
    execFileSync(
      'soffice',
      [`-env:UserInstallation=file://${profile}`, '--headless', '--convert-to', 'pdf', '--outdir', outDir, file],
      { stdio: 'pipe', timeout: 240_000 },
    );
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  return path.join(outDir, `${path.basename(file).replace(/\.[^.]+$/, '')}.pdf`);
}

export interface PdfPage {
  width: number;
  height: number;
}

export function pdfPages(pdf: string): PdfPage[] {
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '9999', pdf], { encoding: 'utf8' });
  return [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => ({ width: Number(m[1]), height: Number(m[2]) }));
}

export function pdfText(pdf: string, page?: number): string {
  const range = page ? ['-f', String(page), '-l', String(page)] : [];
  return execFileSync('pdftotext', ['-layout', ...range, pdf, '-'], { encoding: 'utf8' });
}

/** Renders one page to "<pdf without extension>-<page>.png" at 60 dpi, for looking at; returns its path. */
export function renderPage(pdf: string, page = 1): string {
  const prefix = pdf.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-png', '-r', '60', '-f', String(page), '-l', String(page), '-singlefile', pdf, `${prefix}-${page}`]);
  return `${prefix}-${page}.png`;
}

/** A spreadsheet's cells as LibreOffice reads them (CSV, UTF-8), row by row; the CSV is written next to the file. */
export function sheetRows(file: string, outDir = path.join(path.dirname(file), 'csv')): string[][] {
  mkdirSync(outDir, { recursive: true });
  const profile = mkdtempSync(path.join(tmpdir(), 'velort-lo-'));
  try {
    execFileSync(
      'soffice',
      [`-env:UserInstallation=file://${profile}`, '--headless', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', outDir, file],
      { stdio: 'pipe', timeout: 240_000 },
    );
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  return parseCsv(readFileSync(path.join(outDir, `${path.basename(file).replace(/\.[^.]+$/, '')}.csv`), 'utf8'));
}

/** Comma-separated rows with double-quoted fields (quotes doubled inside); empty lines are dropped. */
function parseCsv(text: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i]!;
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i++; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; }
    else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') i++;
      row.push(field); field = '';
      if (row.some((f) => f !== '')) rows.push(row);
      row = [];
    } else field += c;
  }
  row.push(field);
  if (row.some((f) => f !== '')) rows.push(row);
  return rows;
}
