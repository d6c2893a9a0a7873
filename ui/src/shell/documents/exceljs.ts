// The one way the program reaches ExcelJS: loaded on first use, so that no page carries the writer before a
// workbook is asked for (the build's writersStayLazy check keeps it so).
//
//   const ExcelJS = await loadExcelJS();
//   const wb = new ExcelJS.Workbook();

/** The module's default export, which is the whole ExcelJS namespace. */
type ExcelJSModule = typeof import('exceljs');

let loading: Promise<ExcelJSModule> | undefined;

export function loadExcelJS(): Promise<ExcelJSModule> {
  loading ??= import('exceljs').then((mod) => mod.default).catch((err: unknown) => {
    // A failed load (a chunk missing after an update) is tried again on the next call.
    loading = undefined;
    throw err;
  });
  return loading;
}
