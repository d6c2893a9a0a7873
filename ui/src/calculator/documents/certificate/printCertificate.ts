// Prints the clothing certificate through a hidden frame of its own ("zarn-print-iframe", created on
// first use and reused), so a certificate print never races with the shell's print frame.

import { showAlert } from '../../../shell/ui/dialogs';
import type { CertificateData } from './certificateData';
import { buildCertificatePrintHtml } from './certificateHtml';

export const CERTIFICATE_PRINT_FRAME_ID = 'zarn-print-iframe';

/** Print 100 ms after the frame has loaded; the timer covers engines that fire no load for written frames. */
const PRINT_DELAY_MS = 100;
const LOAD_FALLBACK_MS = 600;

function printFrame(): HTMLIFrameElement {
  let frame = document.getElementById(CERTIFICATE_PRINT_FRAME_ID) as HTMLIFrameElement | null;
  if (!frame) {
    frame = document.createElement('iframe');
    frame.id = CERTIFICATE_PRINT_FRAME_ID;
    frame.setAttribute('aria-hidden', 'true');
    frame.tabIndex = -1;
    Object.assign(frame.style, { position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0' });
    document.body.appendChild(frame);
  }
  return frame;
}

function reportPrintError(err: unknown): void {
  console.error('Certificate printing failed:', err);
  void showAlert('Ошибка при печати');
}

/** Opens the system print dialog for the certificate. Never throws; failures are shown to the user. */
export function printCertificate(data: CertificateData): void {
  let html: string;
  let frame: HTMLIFrameElement;
  let doc: Document | null | undefined;
  try {
    html = buildCertificatePrintHtml(data);
    frame = printFrame();
    doc = frame.contentDocument ?? frame.contentWindow?.document;
  } catch (err) {
    console.error('Certificate print page failed:', err);
    void showAlert('Ошибка создания документа для печати.');
    return;
  }
  if (!doc) {
    void showAlert('Ошибка создания документа для печати.');
    return;
  }
  try {
    let started = false;
    let fallback: ReturnType<typeof setTimeout> | undefined;
    const start = () => {
      if (started) return;
      started = true;
      frame.removeEventListener('load', start);
      clearTimeout(fallback);
      setTimeout(() => {
        try {
          frame.contentWindow?.focus();
          frame.contentWindow?.print();
        } catch (err) {
          reportPrintError(err);
        }
      }, PRINT_DELAY_MS);
    };
    frame.addEventListener('load', start);
    doc.open();
    doc.write(html);
    doc.close();
    if (!started) fallback = setTimeout(start, LOAD_FALLBACK_MS);
  } catch (err) {
    reportPrintError(err);
  }
}
