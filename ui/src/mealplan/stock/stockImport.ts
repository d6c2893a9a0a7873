// The import of a remainder report in two steps: the file is read and matched into a preview (nothing is written
// yet), then the preview the user checked becomes the lines that replace the stock.
import type { Product } from '../../data/mealplan/records';
import type { ProductSynonyms } from '../../data/mealplan/productSynonyms';
import type { StockImportLine } from '../../data/mealplan/stock';
import { readStockWorkbook } from './readStockWorkbook';
import { mapReportRows, rowProblem, storedQuantity, type MappedRow, type RowProblem } from './rowMatching';
import { parseStockReport, type ReportForm } from './stockReport';

export interface StockImportPreview {
  form: ReportForm;
  sheetName: string;
  rows: MappedRow[];
}

export async function prepareStockImport(
  bytes: ArrayBuffer | Uint8Array,
  products: readonly Product[],
  synonyms: ProductSynonyms,
): Promise<StockImportPreview> {
  const report = parseStockReport(await readStockWorkbook(bytes));
  return { form: report.form, sheetName: report.sheetName, rows: await mapReportRows(report.rows, products, synonyms, report.form) };
}

export interface ImportPlan {
  lines: StockImportLine[];
  /** Rows left out, by reason. */
  skipped: Record<RowProblem, number>;
}

export function planStockImport(preview: StockImportPreview, products: readonly Product[]): ImportPlan {
  const byId = new Map(products.map((p) => [p.id!, p]));
  const skipped: Record<RowProblem, number> = { unmapped: 0, unreadable: 0, unit: 0 };
  const lines: StockImportLine[] = [];
  for (const row of preview.rows) {
    const product = row.mappedId === null ? undefined : byId.get(row.mappedId);
    const problem = rowProblem(row, product, preview.form);
    if (problem) skipped[problem] += 1;
    else lines.push({ productId: row.mappedId!, quantity: storedQuantity(row, product!, preview.form) });
  }
  return { lines, skipped };
}
