// Colour tokens of norm badges and product categories, mapped to the palette of the dark workspace. The class
// names are written out in full so that the style build finds them.
const BADGE: Record<string, string> = {
  blue: 'border-sky-400/30 bg-sky-500/15 text-sky-200',
  pink: 'border-pink-400/30 bg-pink-500/15 text-pink-200',
  purple: 'border-purple-400/30 bg-purple-500/15 text-purple-200',
  amber: 'border-amber-400/30 bg-amber-500/15 text-amber-200',
  emerald: 'border-emerald-400/30 bg-emerald-500/15 text-emerald-200',
  teal: 'border-teal-400/30 bg-teal-500/15 text-teal-200',
  rose: 'border-rose-400/30 bg-rose-500/15 text-rose-200',
  orange: 'border-orange-400/30 bg-orange-500/15 text-orange-200',
  cyan: 'border-cyan-400/30 bg-cyan-500/15 text-cyan-200',
  zinc: 'border-zinc-400/30 bg-zinc-500/15 text-zinc-200',
  slate: 'border-slate-400/30 bg-slate-500/15 text-slate-200',
  indigo: 'border-indigo-400/30 bg-indigo-500/15 text-indigo-200',
  yellow: 'border-yellow-400/30 bg-yellow-500/15 text-yellow-200',
  lime: 'border-lime-400/30 bg-lime-500/15 text-lime-200',
  green: 'border-green-400/30 bg-green-500/15 text-green-200',
  red: 'border-red-400/30 bg-red-500/15 text-red-200',
  stone: 'border-stone-400/30 bg-stone-500/15 text-stone-200',
  violet: 'border-violet-400/30 bg-violet-500/15 text-violet-200',
  gray: 'border-gray-400/30 bg-gray-500/15 text-gray-200',
};

/** Border, fill and text classes of a badge of the given colour token (unknown tokens look neutral). */
export function badgeClasses(color: string | undefined): string {
  return BADGE[String(color ?? '').toLowerCase()] ?? BADGE.slate;
}
