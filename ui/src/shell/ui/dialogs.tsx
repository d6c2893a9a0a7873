// Imperative alert and confirmation dialogs, drawn in the page in the shell's style (never window.alert).
//
//   await showAlert('Файл не выбран.');
//   await showAlert(hostErrorText, { title: 'Файл не сохранен', tone: 'error' });
//   if (await showConfirm('Удалить сотрудника?', { confirmText: 'Удалить', danger: true })) { ... }
//
// Dialogs queue: a second call waits until the first is answered. The host element mounts itself on first use,
// so these work from any module, also outside React components.
import { useSyncExternalStore } from 'react';
import { createRoot } from 'react-dom/client';
import { CircleX, Info, TriangleExclamationPoint } from 'lucide-react';
import { Modal } from './Modal';
import { Button } from './Button';

export type DialogTone = 'info' | 'warning' | 'error';
export interface AlertOptions { title?: string; tone?: DialogTone }
export interface ConfirmOptions { title?: string; confirmText?: string; cancelText?: string; danger?: boolean; tone?: DialogTone }

interface PendingDialog {
  kind: 'alert' | 'confirm';
  text: string;
  options: ConfirmOptions;
  resolve: (answer: boolean) => void;
}

let queue: PendingDialog[] = [];
const listeners = new Set<() => void>();
let mounted = false;

function emit() { for (const l of listeners) l(); }

function subscribe(l: () => void) { listeners.add(l); return () => { listeners.delete(l); }; }

function ensureHost() {
  if (mounted || typeof document === 'undefined') return;
  mounted = true;
  const el = document.createElement('div');
  el.id = 'zarn-dialog-root';
  document.body.appendChild(el);
  createRoot(el).render(<DialogHost />);
}

function enqueue(kind: PendingDialog['kind'], text: string, options: ConfirmOptions): Promise<boolean> {
  return new Promise<boolean>((resolve) => {
    queue = [...queue, { kind, text, options, resolve }];
    ensureHost();
    emit();
  });
}

function answer(value: boolean) {
  const [first, ...rest] = queue;
  if (!first) return;
  queue = rest;
  emit();
  first.resolve(value);
}

export function showAlert(text: string, options: AlertOptions = {}): Promise<void> {
  return enqueue('alert', text, options).then(() => undefined);
}

export function showConfirm(text: string, options: ConfirmOptions = {}): Promise<boolean> {
  return enqueue('confirm', text, options);
}

function DialogHost() {
  const current = useSyncExternalStore(subscribe, () => queue[0]);
  if (!current) return null;
  const { kind, text, options } = current;
  const isConfirm = kind === 'confirm';
  const title = options.title ?? (isConfirm ? 'Подтверждение' : 'Внимание');
  const tone = options.tone ?? (isConfirm || options.danger ? 'warning' : 'info');
  const icon = {
    info: <span className="flex h-9 w-9 items-center justify-center rounded-xl bg-teal-500/15 text-teal-300"><Info size={20} /></span>,
    warning: <span className="flex h-9 w-9 items-center justify-center rounded-xl bg-amber-500/15 text-amber-400"><TriangleExclamationPoint size={20} /></span>,
    error: <span className="flex h-9 w-9 items-center justify-center rounded-xl bg-rose-500/15 text-rose-400"><CircleX size={20} /></span>,
  }[tone];
  return (
    <Modal
      open
      zIndex={100000}
      width="sm"
      title={title}
      icon={icon}
      onClose={() => answer(false)}
      testId="zarn-dialog"
      footer={isConfirm ? (
        <>
          <Button variant="secondary" onClick={() => answer(false)}>{options.cancelText ?? 'Отмена'}</Button>
          <Button variant={options.danger ? 'danger' : 'primary'} onClick={() => answer(true)} autoFocus>{options.confirmText ?? 'ОК'}</Button>
        </>
      ) : (
        <Button onClick={() => answer(true)} autoFocus>ОК</Button>
      )}
    >
      <p className="whitespace-pre-line">{text}</p>
    </Modal>
  );
}
