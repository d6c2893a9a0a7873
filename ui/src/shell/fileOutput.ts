// The one way documents leave the UI.
//
//   await downloadBlob(new Blob([bytes], { type: XLSX_MIME }), 'Spravka_Kompensaciya.xlsx');
//   printHtml('<!doctype html><html>...</html>');   // the caller escapes any user text it puts into the HTML
//
// In the desktop host the bytes go to the host's `save_file_to_downloads` and a notice shows where the file
// landed; in a plain browser the file is downloaded by a temporary link. Neither function throws.
import { invokeHost, isDesktopMode } from './platform/host';
import { showDownloadNotice } from './downloadNotice';
import { showAlert } from './ui/dialogs';

const LINK_REMOVE_MS = 1_000;
const URL_RELEASE_MS = 60_000;

function messageOf(err: unknown): string {
  if (err instanceof Error) return err.message;
  return String(err);
}

/** A lone UTF-16 surrogate (from a pasted name) cannot travel as JSON text to the host: it becomes "_". */
const wellFormedName = (name: string) => name.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '_');

function clickLink(href: string, filename: string) {
  const link = document.createElement('a');
  link.href = href;
  link.download = filename;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  return link;
}

function readDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('Не удалось прочитать данные файла'));
    reader.readAsDataURL(blob);
  });
}

async function browserDownload(blob: Blob, filename: string): Promise<void> {
  try {
    const url = URL.createObjectURL(blob);
    const link = clickLink(url, filename);
    setTimeout(() => {
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), URL_RELEASE_MS);
    }, LINK_REMOVE_MS);
    return;
  } catch (err) {
    console.warn('Object URL download failed, trying a data URL:', err);
  }
  try {
    const dataUrl = await readDataUrl(blob);
    const link = clickLink(dataUrl, filename);
    setTimeout(() => link.remove(), LINK_REMOVE_MS);
  } catch (err) {
    void showAlert('Ошибка при скачивании файла: ' + messageOf(err), { tone: 'error' });
  }
}

/**
 * Documents up to this size travel in one message; a larger one in parts of this size, each sent when the one
 * before it is written, so that neither the page nor the host holds more than a part besides the document.
 * The bridge takes each part as a Blob and reads it only on its way to the host, which gets it as bytes, not
 * as text. In the window a 50 MB save so peaked 57-130 MB above the memory the document itself took (as base64
 * in parts of 4 MB, 240-350 MB): larger parts leave more garbage before the engine collects it.
 */
const PART_BYTES = 1024 * 1024;

/** Hands the document to the host's save_file_to_downloads and answers the path it was written to. */
async function saveThroughHost(blob: Blob, filename: string): Promise<string> {
  const name = wellFormedName(filename);
  let upload: string | undefined;
  for (let start = 0; ; start += PART_BYTES) {
    const continues = start + PART_BYTES < blob.size;
    const bytes = blob.size <= PART_BYTES ? blob : blob.slice(start, start + PART_BYTES);
    const answer = await invokeHost<unknown>('save_file_to_downloads', {
      filename: name,
      bytes,
      ...(upload === undefined ? {} : { upload }),
      ...(continues ? { continues: true } : {}),
    });
    if (!continues) return typeof answer === 'string' ? answer : '';
    upload = (answer as { upload: string }).upload;
  }
}

export async function downloadBlob(blob: Blob, filename: string): Promise<void> {
  if (isDesktopMode()) {
    try {
      const path = await saveThroughHost(blob, filename);
      console.info('File saved:', path);
      try {
        showDownloadNotice(filename, path);
      } catch (err) {
        console.warn('Could not show the download notice:', err);
      }
      return;
    } catch (err) {
      // The host refused the write (disk full, no permission...) or the document could not be read. The user
      // must know the file was not saved; the host's own text says why. The browser way is still tried in case
      // the webview can download.
      console.warn('The host could not save the file, using the browser download:', err);
      void showAlert(messageOf(err), { title: 'Файл не сохранен', tone: 'error' });
    }
  }
  await browserDownload(blob, filename);
}

export function printHtml(html: string): void {
  printHtmlInFrame(html, PRINT_FRAME_ID);
}

/** What printing through a frame tells the user when it fails. */
export interface PrintFailureTexts {
  /** The frame has no document to write into. */
  noDocument: string;
  /** Writing or printing the page failed. */
  failed: (err: unknown) => string;
}

const PRINT_FAILURE_TEXTS: PrintFailureTexts = {
  noDocument: 'Ошибка подготовки документа для печати.',
  failed: (err) => 'Ошибка при печати: ' + messageOf(err),
};

/**
 * printHtml for a frame of the caller's own (a document that must not share the common print frame): a
 * hidden zero-size frame with that id, created on first use and kept, printed once when it has loaded or
 * after 600 ms at the latest, 100 ms after focusing it. Never throws.
 */
export function printHtmlInFrame(html: string, frameId: string, texts: PrintFailureTexts = PRINT_FAILURE_TEXTS): void {
  const reportPrintError = (err: unknown) => {
    console.error('Printing failed:', err);
    void showAlert(texts.failed(err), { tone: 'error' });
  };
  try {
    let frame = document.getElementById(frameId) as HTMLIFrameElement | null;
    if (!frame) {
      frame = document.createElement('iframe');
      frame.id = frameId;
      frame.setAttribute('aria-hidden', 'true');
      frame.tabIndex = -1;
      Object.assign(frame.style, { position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0' });
      document.body.appendChild(frame);
    }
    const doc = frame.contentDocument ?? frame.contentWindow?.document;
    if (!doc) {
      void showAlert(texts.noDocument, { tone: 'error' });
      return;
    }
    const target = frame;
    let printed = false;
    // Declared before the page is written: an engine may fire the load while writing it.
    let fallbackTimer: ReturnType<typeof setTimeout> | undefined;
    const printOnce = () => {
      if (printed) return;
      printed = true;
      target.removeEventListener('load', printOnce);
      clearTimeout(fallbackTimer);
      try {
        const win = target.contentWindow;
        win?.focus();
        setTimeout(() => {
          try {
            win?.print();
          } catch (err) {
            reportPrintError(err);
          }
        }, 100);
      } catch (err) {
        reportPrintError(err);
      }
    };
    target.addEventListener('load', printOnce);
    doc.open();
    doc.write(html);
    doc.close();
    if (!printed) fallbackTimer = setTimeout(printOnce, 600);
  } catch (err) {
    reportPrintError(err);
  }
}

export const PRINT_FRAME_ID = 'zarn-global-print-iframe';

