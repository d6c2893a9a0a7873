// The on-screen A4 rendering of the clothing certificate: the same sheet layout the workbook and the
// print page use, drawn as a white page.
//
//   <CertificatePreview data={certificateData} />
import { useMemo, type CSSProperties } from 'react';
import type { CertificateData } from './certificateData';
import { buildCertificateSheet } from './certificateSheet';
import { cellCss, columnPercents, layoutRows, pageText } from './certificateHtml';

/** "font-size" -> "fontSize", for React's style objects. */
function reactStyle(css: Record<string, string>): CSSProperties {
  const out: Record<string, string> = {};
  for (const [k, v] of Object.entries(css)) out[k.replace(/-([a-z])/g, (_, c: string) => c.toUpperCase())] = v;
  return out as CSSProperties;
}

export function CertificatePreview({ data }: { data: CertificateData }) {
  const sheet = useMemo(() => buildCertificateSheet(data), [data]);
  const rows = useMemo(() => layoutRows(sheet), [sheet]);
  const widths = useMemo(() => columnPercents(sheet), [sheet]);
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
      <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
        <colgroup>
          {widths.map((w, i) => (
            <col key={i} style={{ width: `${w.toFixed(2)}%` }} />
          ))}
        </colgroup>
        <tbody>
          {rows.map((row) => (
            <tr key={row.index} style={{ height: `${row.height}pt` }}>
              {row.cells.map(({ cell, col, span }) => (
                <td
                  key={col}
                  colSpan={span > 1 ? span : undefined}
                  style={{ padding: '1px 3px', ...(cell ? reactStyle(cellCss(cell)) : {}) }}
                >
                  {cell ? pageText(cell.text) : null}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
