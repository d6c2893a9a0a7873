// The request's DOCX writer takes the shared XML text rule from here.
export { xmlSafeText } from '../../../shell/documents/xmlText';
