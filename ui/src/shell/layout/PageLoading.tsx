// Shown while a workspace's code is being loaded.
export function PageLoading() {
  return (
    <div className="flex min-h-[60vh] items-center justify-center" role="status" aria-live="polite" data-testid="zarn-page-loading">
      <div className="flex items-center gap-3 text-sm text-slate-400">
        <span className="h-5 w-5 animate-spin rounded-full border-2 border-slate-600 border-t-teal-400" />
        Загрузка…
      </div>
    </div>
  );
}
