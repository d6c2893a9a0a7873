// "Параметры разнарядки и подписи": the composition date and the five signers asked before every output. For one
// day the date can be set by hand or by the Friday rule; for the month each day keeps its own.
import { Download, Printer } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { DateField } from '../../shell/ui/DateField';
import { Modal } from '../../shell/ui/Modal';
import { TextInput } from '../../shell/ui/TextInput';
import { MONTH_NAMES } from '../frame/sharedMonth';
import { MONTHS_GENITIVE } from './dayDocument';
import { getDefaultCompilationDate, type AssignmentSigners } from './signers';

export type OutputMode = 'excel_day' | 'print_day' | 'excel_month' | 'print_month';

const BLOCKS: readonly { title: string; prefix: 'creator' | 'deputy' | 'oper' | 'orn' | 'ovr' }[] = [
  { title: 'Составил разнарядку (ОКБИ и ХО)', prefix: 'creator' },
  { title: '1. Заместитель начальника (Служба тыла)', prefix: 'deputy' },
  { title: '2. Оперативная служба', prefix: 'oper' },
  { title: '3. Служба режима и надзора (ОРН)', prefix: 'orn' },
  { title: '4. Воспитательная служба (ОВР / Отряды)', prefix: 'ovr' },
];

export interface SignersDialogProps {
  mode: OutputMode | null;
  year: number;
  month: number;
  day: number;
  signers: AssignmentSigners;
  onSigners: (next: AssignmentSigners) => void;
  date: string;
  onDate: (iso: string) => void;
  busy: boolean;
  /** What a long output has done so far. */
  progress?: string;
  onConfirm: () => void;
  onClose: () => void;
}

export function SignersDialog({ mode, year, month, day, signers, onSigners, date, onDate, busy, progress, onConfirm, onClose }: SignersDialogProps) {
  if (!mode) return null;
  const forMonth = mode === 'excel_month' || mode === 'print_month';
  const excel = mode === 'excel_day' || mode === 'excel_month';
  const monthText = `${MONTH_NAMES[month - 1]!.toLowerCase()} ${year}`;
  const set = (field: keyof AssignmentSigners, value: string) => onSigners({ ...signers, [field]: value });
  return (
    <Modal open onClose={onClose} width="lg" zIndex={1100} testId="assignment-signers" closeOnBackdrop={false}
      title={<span>{forMonth ? 'Параметры выгрузки за месяц' : 'Параметры разнарядки и подписи'}
        <span className="block text-sm font-normal text-slate-400">{forMonth ? `Пакетный вывод за ${monthText}` : `Разнарядка на ${day} ${MONTHS_GENITIVE[month - 1]} ${year}`}</span></span>}
      footer={<>
        {progress && <span role="status" className="mr-auto text-sm text-slate-300">{progress}</span>}
        <Button variant="secondary" onClick={onClose}>Отмена</Button>
        <Button icon={excel ? <Download size={14} /> : <Printer size={14} />} disabled={busy} onClick={onConfirm}>{excel ? 'Скачать Excel' : 'Напечатать / PDF'}</Button>
      </>}>
      {/* The fields scroll inside the window, so the confirm button stays in sight on a small screen. */}
      <div className="flex max-h-[55vh] flex-col gap-4 overflow-y-auto pr-1">
        <section className="rounded-xl border border-white/10 bg-black/20 p-3">
          <h3 className="mb-2 text-sm font-semibold text-white">Дата составления и утверждения</h3>
          {forMonth ? (
            <p className="text-sm text-slate-300">Даты на бланках ставятся по правилу ЗАРН: на сб, вс и пн ставится пятница; для остальных дней — накануне. Даты, сохраненные для отдельных дней, имеют приоритет.</p>
          ) : (
            <div className="flex flex-wrap items-end gap-2">
              <DateField label="Дата на бланке (гриф утверждения и подписи)" value={date} onChange={onDate} containerClassName="min-w-[240px] flex-1" />
              <Button variant="secondary" onClick={() => onDate(getDefaultCompilationDate(year, month, day))}>Авто по ЗАРН</Button>
              <p className="w-full text-xs text-slate-400">Правило ЗАРН: на сб, вс и пн ставится пятница; для остальных дней — накануне</p>
            </div>
          )}
        </section>
        {BLOCKS.map(({ title, prefix }) => (
          <section key={prefix} className="rounded-xl border border-white/10 bg-black/20 p-3" data-testid={`signer-${prefix}`}>
            <h3 className="mb-2 text-sm font-semibold text-white">{title}</h3>
            <div className="grid gap-2 sm:grid-cols-3">
              <TextInput label="Должность" value={signers[`${prefix}Title`]} onChange={(e) => set(`${prefix}Title`, e.target.value)} />
              <TextInput label="Звание" value={signers[`${prefix}Rank`]} onChange={(e) => set(`${prefix}Rank`, e.target.value)} />
              <TextInput label="ФИО" value={signers[`${prefix}Name`]} onChange={(e) => set(`${prefix}Name`, e.target.value)} />
            </div>
          </section>
        ))}
      </div>
    </Modal>
  );
}
