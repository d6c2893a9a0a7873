import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CertificatePreview } from './CertificatePreview';
import type { CertificateData } from './certificateData';
import { buildCertificatePrintHtml } from './certificateHtml';
import { buildCertificateSheet } from './certificateSheet';
import { CERTIFICATE_PRINT_FRAME_ID, printCertificate } from './printCertificate';

const EVIL = '<img src=x onerror="alert(1)"> & <script>alert(2)</script>';

const DATA: CertificateData = {
  employeeFio: EVIL,
  employeeRank: 'прапорщик внутренней службы',
  employeePosition: '</td></tr></table><b>должность</b>',
  deputyName: 'И.С. Белов',
  institution: 'ФКУ ИК-6',
  region: '',
  chiefSupplyName: '',
  orderNumber: '',
  orderDate: '',
  items: [{ name: 'Китель <i>парадный</i>', qty: 2, wearMonths: 36, issueDate: '2023-03-01', price: '' }],
};

function parse(html: string) {
  return new DOMParser().parseFromString(html, 'text/html');
}

describe('buildCertificatePrintHtml', () => {
  it('is an A4 page in Times New Roman 11 pt titled "Вещевой аттестат"', () => {
    const html = buildCertificatePrintHtml(DATA);
    const doc = parse(html);
    expect(doc.title).toBe('Вещевой аттестат');
    expect(html).toContain('@page { size: A4; margin: 15mm 20mm; }');
    expect(html).toMatch(/font-family: 'Times New Roman'[^;]*; font-size: 11pt/);
    expect(html).toContain('print-color-adjust: exact');
  });

  it('draws every sheet row with six columns and the sheet\'s merges', () => {
    const doc = parse(buildCertificatePrintHtml(DATA));
    const rows = Array.from(doc.querySelectorAll('table.certificate tr'));
    expect(rows).toHaveLength(buildCertificateSheet(DATA).lastRow);
    for (const tr of rows) {
      const columns = Array.from(tr.querySelectorAll('td')).reduce((n, td) => n + Number(td.getAttribute('colspan') ?? 1), 0);
      expect(columns).toBe(6);
    }
    expect(rows[1].querySelector('td')!.getAttribute('colspan')).toBe('6');
    expect(rows[25].textContent).toBe('1Китель <i>парадный</i>три годадвамарт 20 (двадцать три)');
  });

  it('shows names with markup characters as text, never as elements', () => {
    const doc = parse(buildCertificatePrintHtml(DATA));
    expect(doc.querySelectorAll('script, img, b, i')).toHaveLength(0);
    expect(doc.querySelectorAll('table')).toHaveLength(1);
    const texts = Array.from(doc.querySelectorAll('td')).map((td) => td.textContent);
    expect(texts).toContain(EVIL);
    expect(texts).toContain('Китель <i>парадный</i>');
    expect(texts.some((t) => t?.includes('</td></tr></table><b>должность</b>'))).toBe(true);
  });
});

describe('CertificatePreview', () => {
  afterEach(cleanup);

  it('renders the same sheet, markup shown as text', () => {
    render(<CertificatePreview data={DATA} />);
    const page = screen.getByTestId('certificate-preview');
    expect(page.querySelectorAll('tr')).toHaveLength(buildCertificateSheet(DATA).lastRow);
    expect(page.querySelectorAll('script, img')).toHaveLength(0);
    expect(screen.getByText(EVIL)).toBeTruthy();
    expect(screen.getByText('АТТЕСТАТ № ______________________')).toBeTruthy();
  });
});

describe('printCertificate', () => {
  afterEach(() => {
    vi.useRealTimers();
    document.getElementById(CERTIFICATE_PRINT_FRAME_ID)?.remove();
  });

  it('writes the page into its own hidden frame, prints it once, and reuses the frame', () => {
    vi.useFakeTimers();
    printCertificate(DATA);
    const frame = document.getElementById(CERTIFICATE_PRINT_FRAME_ID) as HTMLIFrameElement;
    expect(frame).toBeTruthy();
    const print = vi.fn();
    frame.contentWindow!.print = print;
    frame.contentWindow!.focus = vi.fn();
    vi.advanceTimersByTime(1000);
    expect(print).toHaveBeenCalledTimes(1);
    expect(frame.contentDocument!.title).toBe('Вещевой аттестат');
    expect(frame.contentDocument!.querySelectorAll('script')).toHaveLength(0);

    printCertificate({ ...DATA, employeeFio: 'Второй' });
    expect(document.querySelectorAll(`#${CERTIFICATE_PRINT_FRAME_ID}`)).toHaveLength(1);
    frame.contentWindow!.print = print;
    frame.contentWindow!.focus = vi.fn();
    vi.advanceTimersByTime(1000);
    expect(print).toHaveBeenCalledTimes(2);
    expect(frame.contentDocument!.body.textContent).toContain('Второй');
  });
});
