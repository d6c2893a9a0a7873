// What the library page loads on demand: the acts and the operations on them.
export { LEGAL_ACTS, actById } from './legalActs';
export { matchingSections, sectionClipboardText } from './librarySearch';
export { actPrintHtml } from './actPrintHtml';
