// The request export behind the preview's " Word (.docx)" button.
//
//   if (await exportRequestDocx(input)) markExported();

import { downloadBlob } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import { buildRequestDocx, REQUEST_FILE_NAME, type RequestDocumentInput } from './requestDocx';

/** True when the file was handed over. */
export async function exportRequestDocx(input: RequestDocumentInput): Promise<boolean> {
  let blob: Blob;
  try {
    blob = await buildRequestDocx(input);
  } catch (err) {
    console.error('Request document failed:', err);
    await showAlert('Ошибка при создании рапорта: ' + (err instanceof Error ? err.message : String(err)));
    return false;
  }
  await downloadBlob(blob, REQUEST_FILE_NAME);
  return true;
}
