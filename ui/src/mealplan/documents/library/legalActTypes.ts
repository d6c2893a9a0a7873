// The records of the reference library: legal acts made of sections with paragraphs, callouts and tables.

export type CalloutType = 'accent' | 'warning' | 'info';

export interface LegalCallout {
  type: CalloutType;
  title: string;
  text: string;
}

export interface LegalTable {
  title: string;
  description?: string;
  headers: string[];
  rows: string[][];
  notes?: string[];
}

export interface LegalSection {
  id: string;
  title: string;
  subtitle?: string;
  /** Paragraphs. */
  content: string[];
  callouts?: LegalCallout[];
  tables?: LegalTable[];
}

export interface LegalAct {
  id: string;
  code: string;
  shortTitle: string;
  officialTitle: string;
  /** "dd.mm.yyyy" */
  adoptionDate: string;
  registrationInfo?: string;
  editorialInfo: string;
  signatory: string;
  badge: string;
  summary: string;
  sections: LegalSection[];
}
