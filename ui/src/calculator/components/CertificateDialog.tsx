// The dialog that asks for the two texts only the clothing certificate needs: the officer's position in
// the dative case and the deputy head who signs it. Both are screen fields (kept in the draft), so the
// dialog is controlled: it shows the values it gets and reports every edit.
//
//   <CertificateDialog open={open} onClose={() => setOpen(false)}
//     employeeRank={form.employeeRank} institution={inst.institution} region={inst.region}
//     employeePosition={form.employeePosition} deputyName={form.deputyName}
//     onPositionChange={(v) => update({ employeePosition: v })}
//     onDeputyNameChange={(v) => update({ deputyName: v })}
//     onGenerate={generateCertificate} />
//
// "Сгенерировать Аттестат" closes the dialog (onClose) and then calls onGenerate.
import { FileBadge } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { TextInput } from '../../shell/ui/TextInput';

export interface CertificateDialogProps {
  open: boolean;
  onClose: () => void;
  employeeRank: string;
  employeePosition: string;
  deputyName: string;
  institution: string;
  region: string;
  onPositionChange: (value: string) => void;
  onDeputyNameChange: (value: string) => void;
  onGenerate: () => void;
}

export function CertificateDialog({
  open,
  onClose,
  employeeRank,
  employeePosition,
  deputyName,
  institution,
  region,
  onPositionChange,
  onDeputyNameChange,
  onGenerate,
}: CertificateDialogProps) {
  const unit = [institution.trim(), region.trim()].filter(Boolean).join(' ');
  const generate = () => {
    onClose();
    onGenerate();
  };
  return (
    <Modal
      open={open}
      onClose={onClose}
      title="Данные для Аттестата"
      icon={<FileBadge size={22} className="text-teal-300" />}
      width="md"
      closeOnBackdrop={false}
      testId="certificate-dialog"
      footer={
        <Button onClick={generate} icon={<FileBadge size={16} />}>
          Сгенерировать Аттестат
        </Button>
      }
    >
      <div className="flex flex-col gap-4">
        <p className="rounded-xl border border-teal-400/20 bg-teal-500/10 px-3 py-2 text-xs text-teal-200">
          Звание и ФИО будут взяты из общих настроек.
        </p>
        <TextInput
          label="Должность (в дательном падеже, кому?)"
          placeholder="например: младшему инспектору ОКБ ИХО"
          value={employeePosition}
          onChange={(e) => onPositionChange(e.target.value)}
          autoFocus
        />
        <p className="text-xs text-slate-400" data-testid="certificate-line">
          В документе это объединится в строку:{' '}
          <i className="text-slate-200">
            {employeeRank.trim() || 'Звание'}, {employeePosition.trim() || 'Должность'}, {unit}
          </i>
        </p>
        <TextInput
          label="Зам. начальника подразделения (Инициалы, фамилия)"
          placeholder="например: А.В. Смирнов"
          value={deputyName}
          onChange={(e) => onDeputyNameChange(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') generate();
          }}
        />
      </div>
    </Modal>
  );
}
