// The roster's guided tour: starts from the address ("?tour=start"), the dashboard or the event
// "zarn-start-interactive-tour"; walks the sixteen steps across the pages; keeps its progress for resuming; and,
// when it ends or is closed, takes away the demo records and the demo institution it added.
import { useCallback, useEffect } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { Modal } from '../../shell/ui/Modal';
import { Button } from '../../shell/ui/Button';
import { TOUR_BODY_CLASS, TOUR_STATUS_EVENT } from '../../shell/events';
import { clearDemoData } from '../../data/roster/demo';
import { TourBubble } from './TourBubble';
import { removeDemoInstitution } from './demoInstitution';
import { AUTO_ADVANCE, closeForeignDialogs, runStepAction } from './stepActions';
import {
  START_TOUR_EVENT,
  TOUR_STEP_COUNT,
  addressResumeStep,
  clearCompleted,
  clearProgress,
  markCompleted,
  saveStep,
} from './tourProgress';
import { tourStep } from './tourSteps';
import { getTourState, setTourState, useTourState } from './tourState';

const START_QUERY = /(^|[?&])(tour|tutorial)=start(&|$)/;

/** Removes what the tour added: the demo squad (only records the demo wrote) and the demo institution. */
async function removeTourAdditions(keepSquad: boolean): Promise<void> {
  removeDemoInstitution();
  if (keepSquad) return;
  try {
    await clearDemoData();
  } catch (err) {
    console.error('Ошибка очистки демо', err);
  }
}

export function TourController() {
  const tour = useTourState();
  const navigate = useNavigate();
  const { pathname, search } = useLocation();

  const enterStep = useCallback((n: number) => {
    const step = tourStep(n);
    saveStep(step.stepIndex);
    setTourState({ phase: 'running', step: step.stepIndex, resumeStep: null, filling: null });
    if (window.location.pathname !== step.route) navigate(step.route);
    closeForeignDialogs(step.stepIndex);
    void runStepAction(step.stepIndex);
  }, [navigate]);

  const start = useCallback((step?: number) => {
    clearCompleted();
    if (step !== undefined) {
      enterStep(step);
      return;
    }
    setTourState({ phase: 'intro', resumeStep: addressResumeStep(), filling: null });
  }, [enterStep]);

  // "?tour=start" or "?tutorial=start" on any roster address.
  useEffect(() => {
    if (!START_QUERY.test(search)) return;
    navigate(pathname, { replace: true });
    clearCompleted();
    const resume = addressResumeStep();
    if (resume !== null) {
      setTourState({ phase: 'intro', resumeStep: resume, filling: null });
      return;
    }
    // Not cancelled when the address loses its query below: that change re-runs this effect.
    setTimeout(() => enterStep(1), 250);
  }, [search, pathname, navigate, enterStep]);

  useEffect(() => {
    const onStart = (e: Event) => {
      const step = (e as CustomEvent<{ step?: unknown } | undefined>).detail?.step;
      start(Number.isInteger(step) && (step as number) >= 1 && (step as number) <= TOUR_STEP_COUNT ? (step as number) : undefined);
    };
    window.addEventListener(START_TOUR_EVENT, onStart);
    return () => window.removeEventListener(START_TOUR_EVENT, onStart);
  }, [start]);

  // The page knows a tour is on: the schedule neither saves by itself nor guards its edits meanwhile.
  const active = tour.phase === 'running' || tour.phase === 'intro';
  useEffect(() => {
    document.body.classList.toggle(TOUR_BODY_CLASS, active);
    window.dispatchEvent(new CustomEvent(TOUR_STATUS_EVENT, { detail: { active } }));
    return () => document.body.classList.remove(TOUR_BODY_CLASS);
  }, [active, tour.step]);

  // Steps that move on by themselves.
  useEffect(() => {
    if (tour.phase !== 'running') return;
    const rule = AUTO_ADVANCE[tour.step];
    if (!rule) return;
    const from = tour.step;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const advance = () => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        const now = getTourState();
        if (now.phase === 'running' && now.step === from) enterStep(from + 1);
      }, rule.ms);
    };
    const onClick = (e: MouseEvent) => {
      if (rule.click && e.target instanceof Element && e.target.closest(rule.click)) advance();
    };
    if (rule.click) document.addEventListener('click', onClick, true);
    if (rule.event) window.addEventListener(rule.event, advance);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('click', onClick, true);
      if (rule.event) window.removeEventListener(rule.event, advance);
    };
  }, [tour.phase, tour.step, enterStep]);

  const next = () => {
    if (tour.step === 8) window.dispatchEvent(new CustomEvent('zarn-tour-force-close-assignment-modal'));
    if (tour.step === 11) window.dispatchEvent(new CustomEvent('zarn-tour-force-close-timesheet-modal'));
    if (tour.step >= TOUR_STEP_COUNT) {
      clearProgress();
      markCompleted();
      setTourState({ phase: 'finished', filling: null });
      return;
    }
    enterStep(tour.step + 1);
  };

  // Closing only ends the tour: the demo squad and profile stay until the clerk clears them (the final dialog
  // offers it, and so does the dashboard's demo block).
  const close = () => {
    markCompleted();
    setTourState({ phase: 'inactive', filling: null });
    closeForeignDialogs(0);
  };

  const skipIntro = () => {
    markCompleted();
    setTourState({ phase: 'inactive' });
  };

  const finish = (keepSquad: boolean) => {
    setTourState({ phase: 'inactive' });
    void removeTourAdditions(keepSquad);
  };

  return (
    <>
      {tour.phase === 'running' && (
        <TourBubble step={tour.step} filling={tour.filling} onNext={next} onBack={() => enterStep(tour.step - 1)} onJump={enterStep} onClose={close} />
      )}

      <Modal
        open={tour.phase === 'intro'}
        onClose={skipIntro}
        title={tour.resumeStep !== null ? 'Продолжить полный гайд?' : 'Полный гайд по системе (2 минуты)'}
        width="sm"
        testId="tour-intro"
        footer={tour.resumeStep !== null ? (
          <>
            <Button variant="secondary" onClick={() => enterStep(1)}>🔄 Начать с 1 шага</Button>
            <Button onClick={() => enterStep(tour.resumeStep!)}>Продолжить с шага {tour.resumeStep}</Button>
          </>
        ) : (
          <>
            <Button variant="secondary" onClick={skipIntro}>Пропустить</Button>
            <Button onClick={() => enterStep(1)}>Начать интерактивный тур</Button>
          </>
        )}
      >
        {tour.resumeStep !== null
          ? `Вы остановились на шаге ${tour.resumeStep} из ${TOUR_STEP_COUNT}. Вы можете продолжить с этого места или начать заново.`
          : 'Гайд проведет вас по всем разделам на демонстрационных данных: картотека, график смен, суточные разнарядки, табель и настройки. Ваши собственные записи не затрагиваются, а демонстрационные данные можно убрать в конце.'}
      </Modal>

      <Modal
        open={tour.phase === 'finished'}
        onClose={() => finish(true)}
        title="🎉 Полный гайд успешно пройден!"
        width="md"
        testId="tour-finished"
        footer={(
          <div className="flex w-full flex-wrap justify-end gap-2">
            <Button variant="secondary" onClick={() => { finish(true); navigate('/calc?tour=start'); }}>Пройти тур 1</Button>
            <Button variant="secondary" onClick={() => finish(true)}>Оставить демо-отряд и продолжить работу</Button>
            <Button onClick={() => finish(false)}>Очистить демо и начать вводить свои данные</Button>
          </div>
        )}
      >
        <p>
          Вы прошли весь путь: картотека осужденных, график смен, суточные разнарядки, табель по форме № 0504421 с замороженными версиями и настройки учреждения.
          Демонстрационные реквизиты учреждения, если гайд их показывал, убраны — введите свои в «Настройках».
        </p>
        <p className="mt-3 text-slate-400">Если вы еще не знакомы с вещевым калькулятором, пройдите и его тур.</p>
      </Modal>
    </>
  );
}
