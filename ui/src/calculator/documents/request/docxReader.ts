// Reads a produced DOCX back into texts and tables, for tests and the sample check: the body's paragraphs
// outside tables, and every table as rows of cell texts (a cell's paragraphs joined by "\n").

import { unzipSync, strFromU8 } from 'fflate';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

export interface DocxContent {
  xml: Document;
  /** Paragraph texts of the body outside tables, in order. */
  paragraphs: string[];
  /** Body tables, in order: rows of cell texts. */
  tables: string[][][];
}

function paragraphText(p: Element): string {
  let text = '';
  for (const node of Array.from(p.getElementsByTagNameNS(W, '*'))) {
    if (node.localName === 't') text += node.textContent ?? '';
    else if (node.localName === 'tab') text += '\t';
    else if (node.localName === 'br') text += '\n';
  }
  return text;
}

export async function readDocx(blob: Blob): Promise<DocxContent> {
  const files = unzipSync(new Uint8Array(await blob.arrayBuffer()));
  const source = files['word/document.xml'];
  if (!source) throw new Error('word/document.xml is missing');
  const xml = new DOMParser().parseFromString(strFromU8(source), 'application/xml');
  if (xml.getElementsByTagName('parsererror').length > 0) throw new Error('word/document.xml is not well-formed');
  const body = xml.getElementsByTagNameNS(W, 'body')[0];
  const paragraphs: string[] = [];
  const tables: string[][][] = [];
  for (const child of Array.from(body.children)) {
    if (child.localName === 'p') paragraphs.push(paragraphText(child));
    if (child.localName === 'tbl') {
      const rows = Array.from(child.children).filter((c) => c.localName === 'tr');
      tables.push(
        rows.map((tr) =>
          Array.from(tr.children)
            .filter((c) => c.localName === 'tc')
            .map((tc) =>
              Array.from(tc.children)
                .filter((c) => c.localName === 'p')
                .map(paragraphText)
                .join('\n'),
            ),
        ),
      );
    }
  }
  return { xml, paragraphs, tables };
}

/** The run (w:r) whose text contains `text`, to check its formatting. */
export function findRun(xml: Document, text: string): Element | undefined {
  return Array.from(xml.getElementsByTagNameNS(W, 'r')).find((r) =>
    Array.from(r.getElementsByTagNameNS(W, 't')).some((t) => (t.textContent ?? '').includes(text)),
  );
}

/** A run property (b, i, u, sz ...) of a run: its w:val, "" when present without a value, null when absent. */
export function runProperty(run: Element, name: string): string | null {
  const rPr = Array.from(run.children).find((c) => c.localName === 'rPr');
  const prop = rPr && Array.from(rPr.children).find((c) => c.localName === name);
  if (!prop) return null;
  return prop.getAttributeNS(W, 'val') ?? prop.getAttribute('w:val') ?? '';
}
