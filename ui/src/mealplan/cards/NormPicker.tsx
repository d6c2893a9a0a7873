// Norm selection for card exports: the institution profile chips, a check box per norm of the table (editing one
// makes the selection "custom"; the last checked norm stays checked) and "Выбрать все".
import type { ReactNode } from 'react';
import type { MealPlanEngine } from '../../engine/mealplan';
import { Button } from '../../shell/ui/Button';
import { CARD_PROFILES, profileBadge, profileNormIds, toggleNorm, type CardSelectionProfile } from './cardProfiles';

export interface NormPickerProps {
  engine: MealPlanEngine;
  profile: CardSelectionProfile;
  selection: readonly string[];
  onChange: (profile: CardSelectionProfile, selection: string[]) => void;
  extraActions?: ReactNode;
  /** Shows the profile chips (the collection dialog shows them separately). */
  showProfiles?: boolean;
}

export function NormPicker({ engine, profile, selection, onChange, extraActions, showProfiles = true }: NormPickerProps) {
  const tableNormIds = engine.ZARN_NORMS.map((n) => n.id);
  return (
    <div className="grid gap-3" data-testid="mealplan-norm-picker">
      {showProfiles && <ProfileChips engine={engine} profile={profile} onChoose={(id) => onChange(id, profileNormIds(id, tableNormIds))} />}
      <div className="grid gap-1 sm:grid-cols-2">
        {engine.ZARN_NORMS.map((n) => {
          const meta = engine.getNormTabMeta(n.id, n.name);
          const checked = selection.includes(n.id);
          return (
            <label key={n.id} className="flex cursor-pointer items-center gap-2 rounded-lg px-2 py-1 text-xs text-slate-300 hover:bg-white/5">
              <input
                type="checkbox"
                checked={checked}
                disabled={checked && selection.length === 1}
                onChange={() => onChange('custom', toggleNorm(selection, n.id))}
                data-norm-id={n.id}
              />
              <span><b className="text-slate-100">{meta.shortTitle}</b> — {meta.subtitle}</span>
            </label>
          );
        })}
      </div>
      <div className="flex flex-wrap items-center gap-2 text-xs text-slate-400">
        <span data-testid="mealplan-norm-picker-count">Выбрано норм: {selection.length} из {tableNormIds.length}</span>
        <Button size="sm" variant="ghost" onClick={() => onChange('all', [...tableNormIds])}>Выбрать все</Button>
        {extraActions}
      </div>
    </div>
  );
}

export function ProfileChips({ engine, profile, onChoose }: { engine: MealPlanEngine; profile: CardSelectionProfile; onChoose: (id: (typeof CARD_PROFILES)[number]['id']) => void }) {
  return (
    <div className="flex flex-wrap items-center gap-1.5">
      <span className="text-xs text-slate-400">Профиль:</span>
      {CARD_PROFILES.map((p) => (
        <button
          key={p.id}
          type="button"
          title={p.description}
          aria-pressed={profile === p.id}
          onClick={() => onChoose(p.id)}
          className={`rounded-full px-2.5 py-1 text-xs ring-1 transition-colors ${
            profile === p.id ? 'bg-amber-500/15 text-amber-200 ring-amber-400/40' : 'bg-white/[0.03] text-slate-300 ring-white/10 hover:bg-white/10'
          }`}
        >
          {profileBadge(p, engine.ZARN_NORMS.length)}
        </button>
      ))}
    </div>
  );
}
