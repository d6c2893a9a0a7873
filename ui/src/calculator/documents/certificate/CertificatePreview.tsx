// The on-screen A4 rendering of the clothing certificate: the very table the print page holds (one renderer,
// every text escaped by it), drawn as a white page.
//
//   <CertificatePreview data={certificateData} />
import { useMemo } from 'react';
import type { CertificateData } from './certificateData';
import { CERTIFICATE_TABLE_CSS, certificateSheetHtml } from './certificateHtml';

export function CertificatePreview({ data }: { data: CertificateData }) {
  const table = useMemo(() => certificateSheetHtml(data), [data]);
  return (
    <div
      data-testid="certificate-preview"
      className="mx-auto bg-white text-black shadow-xl"
      style={{
        width: '210mm',
        minHeight: '297mm',
        padding: '15mm 20mm',
        boxSizing: 'border-box',
        fontFamily: "'Times New Roman', Times, serif",
        fontSize: '11pt',
      }}
    >
      <style>{CERTIFICATE_TABLE_CSS}</style>
      <div dangerouslySetInnerHTML={{ __html: table }} />
    </div>
  );
}
