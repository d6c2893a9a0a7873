// The clothing certificate as HTML: the sheet's table (the shared print renderer's, also shown by the
// on-screen preview) and the complete print page. Every text is escaped by that renderer: names typed by the
// user are never markup.

import { worksheetTableHtml } from '../../../shell/documents/worksheetHtml';
import type { CertificateData } from './certificateData';
import { buildCertificateSheet } from './certificateSheet';

/** The table's look, shared by the print page and the preview: Times New Roman, cells centred unless styled. */
export const CERTIFICATE_TABLE_CSS = `
  table.certificate { width: 100%; border-collapse: collapse; table-layout: fixed; }
  table.certificate tr { break-inside: avoid; }
  table.certificate td { padding: 1px 3px; overflow: visible; text-align: center; vertical-align: middle;
                         font-family: 'Times New Roman', Times, serif; }`;

/** The certificate's table as HTML markup (no page around it). */
export function certificateSheetHtml(data: CertificateData): string {
  return worksheetTableHtml(buildCertificateSheet(data), 'certificate');
}

/** The print page: A4, margins 15 mm and 20 mm, Times New Roman 11 pt, colours kept. */
export function buildCertificatePrintHtml(data: CertificateData): string {
  return `<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Вещевой аттестат</title>
<style>
  @page { size: A4; margin: 15mm 20mm; }
  html, body { margin: 0; padding: 0; background: #fff; color: #000; }
  body { font-family: 'Times New Roman', Times, serif; font-size: 11pt;
         -webkit-print-color-adjust: exact; print-color-adjust: exact; }${CERTIFICATE_TABLE_CSS}
</style>
</head>
<body>
${certificateSheetHtml(data)}
</body>
</html>`;
}
