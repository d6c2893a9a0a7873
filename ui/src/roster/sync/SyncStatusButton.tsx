// The roster frame's sync button (not shown inside the desktop program, where nothing is synchronised): the
// state of the automatic sync, and a click forces a check with the server.
import { CloudOff, RefreshCw, UploadCloud, CheckCircle2 } from 'lucide-react';
import { useRosterAutoSync } from './useRosterAutoSync';

export function SyncStatusButton() {
  const { enabled, online, syncing, phase, pending, forceSync } = useRosterAutoSync();
  if (!enabled) return null;
  const label = !online ? 'Оффлайн'
    : syncing ? phase || 'Синхронизация...'
      : pending > 0 ? `Отправка (${pending})...`
        : 'Синхронизировано';
  const Icon = !online ? CloudOff : syncing ? RefreshCw : pending > 0 ? UploadCloud : CheckCircle2;
  return (
    <button type="button" data-testid="roster-sync-button" title="Нажмите, чтобы принудительно синхронизировать данные с облаком"
      disabled={syncing || !online} onClick={() => void forceSync()}
      className="flex w-full items-center gap-2 rounded-xl border border-white/10 px-3 py-2 text-xs font-medium text-slate-300 transition hover:bg-white/5 disabled:opacity-70">
      <Icon size={14} className={syncing ? 'animate-spin text-teal-300' : online ? 'text-teal-300' : 'text-slate-500'} />
      <span className="truncate">{label}</span>
    </button>
  );
}
