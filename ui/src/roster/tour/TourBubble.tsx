// The tour's floating card next to the highlighted element, with a ring around that element.
import { useEffect, useRef, useState } from 'react';
import { ChevronDown, ChevronUp, X } from 'lucide-react';
import { Button } from '../../shell/ui/Button';
import { placeBubble, type Rect } from './bubblePlacement';
import { TOUR_STEP_COUNT } from './tourProgress';
import { TOUR_STEPS, tourStep } from './tourSteps';
import type { TourState } from './tourState';

/** The first element of the comma-separated selectors that is on screen. */
function findTarget(selectors: string): Element | null {
  for (const selector of selectors.split(',').map((s) => s.trim()).filter(Boolean)) {
    let found: Element | null;
    try {
      found = document.querySelector(selector);
    } catch {
      continue;
    }
    if (!found) continue;
    const r = found.getBoundingClientRect();
    if (r.width > 0 && r.height > 0) return found;
  }
  return null;
}

function rectOf(el: Element | null): Rect | null {
  if (!el) return null;
  const r = el.getBoundingClientRect();
  return { top: r.top, left: r.left, bottom: r.bottom, right: r.right, width: r.width, height: r.height };
}

const sameRect = (a: Rect | null, b: Rect | null) =>
  a === b || (!!a && !!b && a.top === b.top && a.left === b.left && a.width === b.width && a.height === b.height);

interface Props {
  step: number;
  filling: TourState['filling'];
  onNext: () => void;
  onBack: () => void;
  onJump: (step: number) => void;
  onClose: () => void;
}

export function TourBubble({ step, filling, onNext, onBack, onJump, onClose }: Props) {
  const info = tourStep(step);
  const [target, setTarget] = useState<Rect | null>(null);
  const [override, setOverride] = useState<string | null>(null);
  const [collapsed, setCollapsed] = useState(false);
  const [view, setView] = useState({ width: window.innerWidth, height: window.innerHeight });
  const targetRef = useRef<Rect | null>(null);
  const bubbleRef = useRef<HTMLDivElement>(null);
  const [height, setHeight] = useState(0);

  useEffect(() => setOverride(null), [step]);
  useEffect(() => {
    const onOverride = (e: Event) => {
      const detail = (e as CustomEvent<unknown>).detail;
      setOverride(typeof detail === 'string' && detail.trim() ? detail : null);
    };
    window.addEventListener('zarn-tour-override-target', onOverride);
    return () => window.removeEventListener('zarn-tour-override-target', onOverride);
  }, []);

  useEffect(() => {
    let scrolled = false;
    const measure = () => {
      const el = findTarget(override ?? info.targetElement);
      if (el && !scrolled) {
        // Once per step: bring a target that lies outside the window into view.
        scrolled = true;
        const r = el.getBoundingClientRect();
        if (r.top < 0 || r.bottom > window.innerHeight) el.scrollIntoView({ block: r.height > window.innerHeight / 2 ? 'start' : 'center' });
      }
      const next = rectOf(el);
      if (!sameRect(next, targetRef.current)) {
        targetRef.current = next;
        setTarget(next);
      }
      setHeight(bubbleRef.current?.offsetHeight ?? 0);
      setView((v) => (v.width === window.innerWidth && v.height === window.innerHeight ? v : { width: window.innerWidth, height: window.innerHeight }));
    };
    measure();
    const timer = setInterval(measure, 250);
    window.addEventListener('resize', measure);
    window.addEventListener('scroll', measure, true);
    return () => {
      clearInterval(timer);
      window.removeEventListener('resize', measure);
      window.removeEventListener('scroll', measure, true);
    };
  }, [info.targetElement, override]);

  const place = placeBubble(step, target, view, height || undefined);
  const nextLabel = filling?.kind === 'schedule' ? 'Заполняем график... ⏳' : filling?.kind === 'squad' ? 'Наполняем картотеку... ⏳' : info.nextLabel;

  // Above the pages' windows (1000, the signers dialog 1100): several steps point into a window the tour opened,
  // and the bubble's buttons must stay clickable over it. Alerts (100000) still come on top.
  return (
    <>
      {target && (
        <div
          aria-hidden
          className="pointer-events-none fixed z-[1190] rounded-xl ring-2 ring-amber-300 ring-offset-2 ring-offset-transparent shadow-[0_0_0_4px_rgba(252,211,77,0.25),0_0_30px_rgba(252,211,77,0.35)] transition-all duration-200"
          style={{ top: target.top - 4, left: target.left - 4, width: target.width + 8, height: target.height + 8 }}
        />
      )}
      <div
        role="dialog"
        aria-label={`Шаг ${step} из ${TOUR_STEP_COUNT}`}
        ref={bubbleRef}
        data-testid="tour-bubble"
        className="fixed z-[1200] rounded-2xl border border-amber-300/30 bg-[#0b1329]/95 text-slate-100 shadow-2xl shadow-black/60 backdrop-blur"
        style={{ top: place.top, left: place.left, width: place.width, transform: place.above ? 'translateY(-100%)' : undefined }}
      >
        <div className="flex items-center gap-2 border-b border-white/10 px-4 py-2.5">
          <span className="rounded-full bg-amber-400/15 px-2 py-0.5 text-[11px] font-semibold text-amber-200">Шаг {step} из {TOUR_STEP_COUNT}</span>
          <span className="min-w-0 flex-1 truncate text-xs text-slate-400">{info.shortTitle}</span>
          <button type="button" onClick={() => setCollapsed((c) => !c)} title={collapsed ? 'Развернуть' : 'Свернуть'} aria-label={collapsed ? 'Развернуть' : 'Свернуть'} className="rounded-lg p-1 text-slate-400 hover:bg-white/5 hover:text-white">
            {collapsed ? <ChevronDown size={16} /> : <ChevronUp size={16} />}
          </button>
          <button type="button" onClick={onClose} title="Закрыть гайд" aria-label="Закрыть гайд" className="rounded-lg p-1 text-slate-400 hover:bg-white/5 hover:text-white">
            <X size={16} />
          </button>
        </div>
        {!collapsed && (
          <div className="flex flex-col gap-3 px-4 py-3">
            <h3 className="text-sm font-bold text-white">{info.title}</h3>
            <p className="text-sm leading-relaxed text-slate-300">{info.description}</p>
            <p className="rounded-lg bg-amber-400/[0.08] px-3 py-2 text-xs text-amber-100/90">💡 {info.hint}</p>
            {filling && <p role="status" className="text-xs font-medium text-teal-200" data-testid="tour-filling">{filling.text}</p>}
            <div className="flex gap-1" aria-label="Шаги гайда">
              {TOUR_STEPS.map((s) => (
                <button
                  key={s.stepIndex}
                  type="button"
                  title={`Перейти: ${s.shortTitle}`}
                  aria-label={`Перейти: ${s.shortTitle}`}
                  onClick={() => onJump(s.stepIndex)}
                  className={`h-1.5 flex-1 rounded-full transition ${s.stepIndex < step ? 'bg-amber-300/70' : s.stepIndex === step ? 'bg-amber-300' : 'bg-white/15 hover:bg-white/30'}`}
                />
              ))}
            </div>
            <div className="flex items-center justify-between gap-2">
              <Button variant="ghost" size="sm" onClick={onBack} disabled={step <= 1}>Назад</Button>
              <Button size="sm" onClick={onNext} disabled={filling !== null} data-testid="tour-next">{nextLabel}</Button>
            </div>
          </div>
        )}
      </div>
    </>
  );
}
