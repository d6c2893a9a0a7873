// The meal-plan documents as the screens call them.
//
//   // the generator's week view and an archived week:
//   await exportMenuLayout({ menus: result.menus, products, startDate, norms: engine.ZARN_NORMS });
//   await exportSubstitutionAct({ startDate, records: result.appliedSubstitutions });
//   // the dashboard:
//   await exportHeadcountCertificate({ headcount, norms: engine.ZARN_NORMS });
//
// Each export writes the file through downloadBlob and shows its own message when there is nothing to export or
// the export fails; it never throws. The build functions give the bytes (for tests and callers that store them).
export {
  MENU_LAYOUT_EMPTY_MESSAGE,
  MENU_LAYOUT_FAILED_MESSAGE,
  buildMenuLayoutWorkbook,
  exportMenuLayout,
  hasMenuLayout,
  menuLayoutFileName,
  type MenuLayoutInput,
} from './menuLayoutExport';
export {
  HEADCOUNT_CERTIFICATE_FAILED_MESSAGE,
  buildHeadcountCertificate,
  exportHeadcountCertificate,
  headcountCertificateFileName,
  type HeadcountCertificateInput,
} from './headcountCertificate';
export {
  SUBSTITUTION_ACT_EMPTY_MESSAGE,
  buildSubstitutionAct,
  exportSubstitutionAct,
  substitutionActFileName,
  type SubstitutionActInput,
} from './substitutionAct';
export { XLSX_MIME, type ExportOutcome } from './exportOutcome';
