// The roster frame's sync button: the state of the automatic sync, and a click forces a check with the server.
// It appears only where a backend has answered, so neither the desktop program nor a site without a backend ever
// reads "Синхронизировано".
import { CloudOff, RefreshCw, UploadCloud, CheckCircle2 } from 'lucide-react';
import { useRosterAutoSync } from './useRosterAutoSync';

export function SyncStatusButton() {
  const { enabled, backendReady, online, syncing, phase, pending, forceSync } = useRosterAutoSync();
  if (!enabled || !backendReady) return null;
  const label = !online ? 'Оффлайн'
    : syncing ? phase || 'Синхронизация...'
      : pending > 0 ? `Отправка (${pending})...`
        : 'Синхронизировано';
  const Icon = !online ? CloudOff : syncing ? RefreshCw : pending > 0 ? UploadCloud : CheckCircle2;
  return (
    <button type="button" data-testid="roster-sync-button" title="Нажмите, чтобы принудительно синхронизировать данные с облаком"
      disabled={syncing || !online} onClick={() => void forceSync()}
      className="mt-2 flex w-full items-center gap-2 rounded-xl border border-white/10 px-3 py-2 text-xs font-medium text-slate-300 transition hover:bg-white/5 disabled:opacity-70">
      <Icon size={14} className={syncing ? 'animate-spin text-teal-300' : online ? 'text-teal-300' : 'text-slate-500'} />
      <span className="truncate">{label}</span>
    </button>
  );
}
