// A row of small figure tiles (label above, value below), as on the dish cards and the editor's estimate.
export function NutrientTiles({ tiles }: { tiles: ReadonlyArray<readonly [string, string]> }) {
  return (
    <dl className="grid gap-1.5" style={{ gridTemplateColumns: `repeat(${tiles.length}, minmax(0, 1fr))` }}>
      {tiles.map(([label, value]) => (
        <div key={label} className="rounded-lg border border-white/5 bg-black/25 px-2 py-1.5 text-center">
          <dt className="text-[10px] uppercase tracking-wide text-slate-500">{label}</dt>
          <dd className="text-sm font-semibold tabular-nums text-white" data-tile={label}>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
