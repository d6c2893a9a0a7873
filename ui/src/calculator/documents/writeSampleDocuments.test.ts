// Writes sample calculator documents for a visual check in LibreOffice. Runs only when
// VELORT_DOCUMENTS_OUT names a folder (tools/render-documents.sh --samples sets it, then renders the files):
//
//   VELORT_DOCUMENTS_OUT=$PWD/../out/documents npx vitest run src/calculator/documents/writeSampleDocuments.test.ts
//
// The samples are the screen's sample calculation computed by the real engine (as a compensation request
// and as a transfer certificate), an empty form with every default, and names full of markup characters.

import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import { SAMPLE_INSTITUTION, sampleForm } from '../model/sample';
import { defaultForm, dismissalDateOf } from '../model/types';
import { buildCertificateData, type CertificateInput } from './certificate/certificateData';
import { buildCertificatePrintHtml } from './certificate/certificateHtml';
import { buildCertificateXlsx } from './certificate/certificateXlsx';
import { buildFormFile, buildFormHtml, formInputFrom } from './forms/formExport';
import type { FormKey } from './forms/formInput';
import { buildRequestDocx, type RequestDocumentInput } from './request/requestDocx';

const OUT = process.env.VELORT_DOCUMENTS_OUT;
const MARKUP_NAME = '<b>Иванов</b> & "Ко" <script>alert(1)</script> Петрович';
export const FORMULA_NAME = '=1+1';
export const FORMULA_LINK = '=HYPERLINK("http://example.org","Открыть")';

async function save(name: string, content: Blob | string) {
  const bytes = typeof content === 'string' ? Buffer.from(content, 'utf8') : Buffer.from(await content.arrayBuffer());
  await writeFile(join(OUT!, name), bytes);
}

describe.skipIf(!OUT)('sample documents', () => {
  it('writes the samples', { timeout: 60_000 }, async () => {
    await mkdir(OUT!, { recursive: true });
    // Loaded here, not at the top: the engine's WebAssembly exists only after a build, and this file is
    // collected by every test run.
    const { loadAllowanceEngine } = await import('../../engine/allowance');
    const engine = await loadAllowanceEngine();
    const form = sampleForm(defaultForm());
    const calc = (group: string) =>
      engine.calculateAllowance(
        form.periods,
        form.gender,
        form.climateZone,
        form.itemTotals,
        form.customPrices,
        group as 'V',
        dismissalDateOf(form),
        new Date(2026, 8, 1),
      );

    const compensation = calc('V');
    const request: RequestDocumentInput = {
      ...SAMPLE_INSTITUTION,
      employeeFio: form.employeeFio,
      employeeRank: form.employeeRank,
      periods: form.periods,
      processedPeriods: compensation.processedPeriods,
      results: compensation.results,
      today: new Date(2026, 8, 1),
    };
    await save('request-sample.docx', await buildRequestDocx(request));
    // The forms as saveForm writes them.
    const formFile = (key: FormKey, result: typeof compensation, calcForm = form) =>
      buildFormFile(key, formInputFrom(result, calcForm, SAMPLE_INSTITUTION));
    await save('comp-sample.xls', formFile('comp', compensation));
    await save('ded-sample.xls', formFile('ded', calc('B')));
    // The in-app print of the compensation form, as printHtml receives it.
    await save('comp-print.html', buildFormHtml('comp', formInputFrom(compensation, form, SAMPLE_INSTITUTION)));
    // Texts that a spreadsheet program would take for formulas if they were not stored as text.
    const formulaNames = { ...form, employeeFio: FORMULA_NAME, employeeRank: FORMULA_LINK };
    await save('comp-formulas.xls', formFile('comp', compensation, formulaNames));
    await save('ded-formulas.xls', formFile('ded', calc('B'), formulaNames));
    await save(
      'request-empty.docx',
      await buildRequestDocx({
        ...request,
        ...Object.fromEntries(Object.keys(SAMPLE_INSTITUTION).map((k) => [k, ''])),
        employeeFio: '',
        employeeRank: '',
        periods: [],
        processedPeriods: [],
        results: [],
      } as RequestDocumentInput),
    );
    await save(
      'request-markup.docx',
      await buildRequestDocx({ ...request, employeeFio: MARKUP_NAME, bossName: MARKUP_NAME, institution: '<i>ИК</i>' }),
    );

    const transfer = calc('T');
    const certificate: CertificateInput = {
      ...SAMPLE_INSTITUTION,
      rules: engine,
      employeeFio: form.employeeFio,
      employeeRank: form.employeeRank,
      employeePosition: form.employeePosition,
      deputyName: form.deputyName,
      periods: form.periods,
      processedPeriods: transfer.processedPeriods,
      results: transfer.results,
      customPrices: form.customPrices,
    };
    const data = buildCertificateData(certificate);
    await save('certificate-sample.xlsx', await buildCertificateXlsx(data));
    await save('certificate-sample.html', buildCertificatePrintHtml(data));
    const markup = buildCertificateData({
      ...certificate,
      employeeFio: MARKUP_NAME,
      employeePosition: '<img src=x onerror=alert(1)>',
      institution: '',
      deputyName: '',
      okbiName: '',
    });
    await save('certificate-markup.xlsx', await buildCertificateXlsx(markup));
    const formulas = buildCertificateData({ ...certificate, employeeFio: FORMULA_NAME, employeePosition: FORMULA_LINK });
    await save('certificate-formulas.xlsx', await buildCertificateXlsx(formulas));
    await save('request-formulas.docx', await buildRequestDocx({ ...request, employeeFio: FORMULA_NAME, institution: FORMULA_LINK }));
    await save('certificate-markup.html', buildCertificatePrintHtml(markup));
  });
});
