// The document preview window ("Посмотреть бланк"): the forms (or, for a transfer, the clothing
// certificate) as they will print, with the buttons that save or print them.

import { useMemo, useState } from 'react';
import { FileSpreadsheet, FileText, Printer } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { CertificatePreview } from '../documents/certificate/CertificatePreview';
import type { CertificateData } from '../documents/certificate/certificateData';
import type { FormKey } from '../documents/forms/formInput';

export interface DocumentPreviewProps {
  open: boolean;
  onClose: () => void;
  transfer: boolean;
  institution: string;
  employeeRank: string;
  employeeFio: string;
  totalComp: number;
  totalDed: number;
  formatCurrency: (amount: number) => string;
  /** The form's HTML for the on-screen page. */
  formHtml: (key: FormKey) => string;
  certificateData: () => CertificateData | null;
  onWord: () => void;
  onExcel: (key: FormKey) => void;
  onPrint: (key: FormKey) => void;
  onCertificateExcel: () => void;
  onCertificatePrint: () => void;
}

const blank = (text: string) => text.trim() || '____________________';

export function DocumentPreview(props: DocumentPreviewProps) {
  const { open, onClose, transfer, totalComp, totalDed, formatCurrency: fmt } = props;
  const [tab, setTab] = useState<FormKey>('comp');
  const shownTab: FormKey = tab === 'ded' && totalDed > 0 ? 'ded' : 'comp';
  const html = useMemo(() => (open && !transfer ? props.formHtml(shownTab) : ''), [open, transfer, shownTab, props]);
  const certificate = useMemo(() => (open && transfer ? props.certificateData() : null), [open, transfer, props]);
  if (!open) return null;
  const tabButton = (key: FormKey, label: string, amount: number) => (
    <button
      type="button"
      role="tab"
      aria-selected={shownTab === key}
      onClick={() => setTab(key)}
      className={`rounded-xl border px-4 py-2 text-left text-sm transition ${
        shownTab === key ? 'border-indigo-400/60 bg-indigo-500/20 text-white' : 'border-white/10 text-slate-400 hover:text-white'
      }`}
    >
      <span className="block font-semibold">{label}</span>
      <span className="block tabular-nums text-xs">{fmt(amount)}</span>
    </button>
  );
  return (
    <Modal open onClose={onClose} width="xl" testId="document-preview" title={transfer ? '📄 Бланк вещевого аттестата готов' : '📄 Официальный бланк расчета готов'}>
      <div className="mb-3 rounded-xl border border-white/10 bg-black/20 p-3 text-sm">
        <p className="text-slate-300">{blank(props.institution)}</p>
        <p className="font-semibold text-white">{blank(props.employeeRank)} {blank(props.employeeFio)}</p>
        <p className="mt-1 text-xs text-slate-500">Документ сформирован по действующим приказам и нормам снабжения</p>
      </div>
      {transfer ? (
        <p className="mb-3 text-sm text-slate-300">
          Компенсация: <span className="tabular-nums">{fmt(totalComp)}</span> · Удержание: <span className="tabular-nums">{fmt(totalDed)}</span>
        </p>
      ) : (
        <div className="mb-3 flex flex-wrap gap-2" role="tablist">
          {tabButton('comp', '💰 Денежная компенсация', totalComp)}
          {totalDed > 0 && tabButton('ded', '📉 Справка на удержание', totalDed)}
        </div>
      )}
      <div className="mb-4 flex flex-wrap gap-2">
        {!transfer && (
          <Button variant="secondary" icon={<FileText size={16} />} onClick={props.onWord}> Word (.docx)</Button>
        )}
        <Button
          variant="secondary"
          icon={<FileSpreadsheet size={16} />}
          onClick={() => (transfer ? props.onCertificateExcel() : props.onExcel(shownTab))}
        >
          {' '}Скачать Excel
        </Button>
        <Button icon={<Printer size={16} />} onClick={() => (transfer ? props.onCertificatePrint() : props.onPrint(shownTab))}> Печать / PDF</Button>
      </div>
      <div className="max-h-[65vh] overflow-auto rounded-xl bg-slate-200 p-4">
        {transfer ? (
          certificate ? <CertificatePreview data={certificate} /> : <p className="text-sm text-slate-700">Нет предметов для аттестата.</p>
        ) : (
          <iframe
            title="Предпросмотр бланка"
            sandbox=""
            srcDoc={html}
            className="mx-auto block h-[60vh] w-full max-w-[1100px] bg-white shadow-xl"
            data-testid="form-preview-frame"
          />
        )}
      </div>
    </Modal>
  );
}
