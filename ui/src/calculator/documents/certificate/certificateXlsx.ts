// The clothing certificate as an XLSX workbook (sheet "Аттестат"), written from the certificate layout by the
// shared workbook writer.
//
//   const blob = await buildCertificateXlsx(buildCertificateData(input));
//   await downloadBlob(blob, certificateFileName(input.employeeFio));

import { worksheetXlsx, XLSX_MIME_TYPE } from '../../../shell/documents/worksheetXlsx';
import type { CertificateData } from './certificateData';
import { buildCertificateSheet } from './certificateSheet';

export { XLSX_MIME_TYPE };

/** "Вещевой_Аттестат_{name}.xlsx"; "Сотрудник" stands in for an empty name. */
export function certificateFileName(employeeFio: string): string {
  return `Вещевой_Аттестат_${(employeeFio ?? '').trim() || 'Сотрудник'}.xlsx`;
}

export async function buildCertificateXlsx(data: CertificateData): Promise<Blob> {
  const bytes = await worksheetXlsx(buildCertificateSheet(data), { creator: 'Velort' });
  return new Blob([bytes as BlobPart], { type: XLSX_MIME_TYPE });
}
