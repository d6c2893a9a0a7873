// The certificate workbook export behind the preview's " Скачать Excel" button: checks that there is
// something to certify, builds the data and the workbook and hands the file to the user, reporting each
// failure with its own text.
//
//   if (await exportCertificateXlsx(input)) markExported();

import { downloadBlob } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import { buildCertificateData, type CertificateData, type CertificateInput } from './certificateData';
import { buildCertificateXlsx, certificateFileName } from './certificateXlsx';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

/** True when the file was handed over. */
export async function exportCertificateXlsx(input: CertificateInput): Promise<boolean> {
  if (!input.results || input.results.length === 0) {
    await showAlert('Сначала добавьте периоды и нажмите "Рассчитать"');
    return false;
  }
  let data: CertificateData;
  try {
    data = buildCertificateData(input);
  } catch (err) {
    console.error('Certificate data failed:', err);
    await showAlert('Произошла ошибка при подготовке данных: ' + messageOf(err));
    return false;
  }
  let blob: Blob;
  try {
    blob = await buildCertificateXlsx(data);
  } catch (err) {
    console.error('Certificate workbook failed:', err);
    await showAlert('Ошибка при генерации аттестата. ' + messageOf(err));
    return false;
  }
  await downloadBlob(blob, certificateFileName(input.employeeFio));
  return true;
}
