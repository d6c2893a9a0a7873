// The clothing certificate as an XLSX workbook (sheet "Аттестат"), written from the certificate layout.
//
//   const blob = await buildCertificateXlsx(buildCertificateData(input));
//   await downloadBlob(blob, certificateFileName(input.employeeFio));

import type { Borders, Worksheet } from 'exceljs';
import { loadExcelJS } from '../../../shell/documents/exceljs';
import { xmlSafeText } from '../request/xmlText';
import type { CertificateData } from './certificateData';
import { buildCertificateSheet, DEFAULT_FONT_SIZE, DEFAULT_ROW_HEIGHT, type SheetCell } from './certificateSheet';

export const XLSX_MIME_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** "Вещевой_Аттестат_{name}.xlsx"; "Сотрудник" stands in for an empty name. */
export function certificateFileName(employeeFio: string): string {
  return `Вещевой_Аттестат_${(employeeFio ?? '').trim() || 'Сотрудник'}.xlsx`;
}

const THIN = { style: 'thin' as const, color: { argb: 'FF000000' } };

function writeCell(ws: Worksheet, row: number, cell: SheetCell): void {
  const span = cell.span ?? 1;
  const last = cell.col + span - 1;
  if (span > 1) ws.mergeCells(row, cell.col, row, last);
  const s = cell.style ?? {};
  const target = ws.getCell(row, cell.col);
  target.value = xmlSafeText(cell.text);
  // Every cell of a merged range gets the font, alignment and borders, so the whole range draws them.
  for (let c = cell.col; c <= last; c++) {
    const x = ws.getCell(row, c);
    x.font = {
      name: 'Times New Roman',
      size: s.size ?? DEFAULT_FONT_SIZE,
      bold: s.bold || undefined,
      italic: s.italic || undefined,
      underline: s.underline || undefined,
    };
    x.alignment = {
      horizontal: s.h ?? 'left',
      vertical: s.v ?? 'middle',
      wrapText: s.wrap || cell.text.includes('\n') || undefined,
    };
    if (s.borders?.length) {
      const borders: Partial<Borders> = {};
      for (const side of s.borders) borders[side] = THIN;
      x.border = borders;
    }
  }
}

export async function buildCertificateXlsx(data: CertificateData): Promise<Blob> {
  const ExcelJS = await loadExcelJS();
  const sheet = buildCertificateSheet(data);
  const wb = new ExcelJS.Workbook();
  wb.creator = 'Velort';
  wb.created = new Date();
  const ws = wb.addWorksheet(sheet.name, {
    properties: { defaultRowHeight: DEFAULT_ROW_HEIGHT },
    pageSetup: {
      paperSize: 9, // A4
      orientation: 'portrait',
      fitToPage: true,
      fitToWidth: 1,
      fitToHeight: 0,
      horizontalCentered: true,
      margins: { left: 0.6, right: 0.4, top: 0.6, bottom: 0.6, header: 0.3, footer: 0.3 },
    },
  });
  ws.columns = sheet.widths.map((width) => ({ width }));
  for (const row of sheet.rows) {
    for (const cell of row.cells) writeCell(ws, row.index, cell);
    if (row.height) ws.getRow(row.index).height = row.height;
  }
  ws.pageSetup.printArea = `A1:F${sheet.lastRow}`;
  const buffer = await wb.xlsx.writeBuffer();
  return new Blob([buffer as ArrayBuffer], { type: XLSX_MIME_TYPE });
}
