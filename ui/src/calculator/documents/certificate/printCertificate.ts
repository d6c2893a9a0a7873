// Prints the clothing certificate through a hidden frame of its own ("zarn-print-iframe", created on
// first use and reused), so a certificate print never races with the shell's print frame.

import { printHtmlInFrame } from '../../../shell/fileOutput';
import { showAlert } from '../../../shell/ui/dialogs';
import type { CertificateData } from './certificateData';
import { buildCertificatePrintHtml } from './certificateHtml';

export const CERTIFICATE_PRINT_FRAME_ID = 'zarn-print-iframe';

const PAGE_FAILED = 'Ошибка создания документа для печати.';

/** Opens the system print dialog for the certificate. Never throws; failures are shown to the user. */
export function printCertificate(data: CertificateData): void {
  let html: string;
  try {
    html = buildCertificatePrintHtml(data);
  } catch (err) {
    console.error('Certificate print page failed:', err);
    void showAlert(PAGE_FAILED);
    return;
  }
  printHtmlInFrame(html, CERTIFICATE_PRINT_FRAME_ID, { noDocument: PAGE_FAILED, failed: () => 'Ошибка при печати' });
}
