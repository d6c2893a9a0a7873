// The workspace's about-and-feedback dialog, opened by the window event "zarn-open-raskladka-beta-modal" (detail
// tab "feedback" opens the feedback tab). The feedback is kept on this machine and the user is told exactly
// whether it was sent (see feedback.ts).
import { useEffect, useId, useRef, useState } from 'react';
import { CheckCircle2, MessageSquareText, Send, Sparkles, TriangleAlert } from 'lucide-react';
import { OPEN_RASKLADKA_BETA_EVENT, onZarnEvent } from '../../shell/events';
import { useCurrentUser } from '../../shell/account/currentUser';
import { Button } from '../../shell/ui/Button';
import { Field, inputClasses } from '../../shell/ui/Field';
import { Modal } from '../../shell/ui/Modal';
import { Select } from '../../shell/ui/Select';
import { TextInput } from '../../shell/ui/TextInput';
import {
  CONTACT_PLACEHOLDER, FEEDBACK_CATEGORIES, FEEDBACK_OUTCOME_TEXT, SUPPORT_EMAIL, buildFeedbackMessage, submitFeedback,
  type FeedbackCategory, type FeedbackOutcome,
} from './feedback';

type Tab = 'info' | 'feedback';
const THANKS_MS = 2000;

const FEATURES: ReadonlyArray<[string, string]> = [
  ['1. Все нормы довольствия', 'ПП РФ № 205 (ИК, СИЗО, МБО, лечебные столы) и Приказ Минюста № 189 (инвалиды I-II групп, беременные, несовершеннолетние в ВК, сухие пайки ИРП).'],
  ['2. 100+ готовых ТТК & свои блюда', 'Более 100 готовых ведомственных технологических карт по Приказу № 327 на любую норму питания. Возможность добавлять свои блюда учреждения без ручного расчета брутто/нетто.'],
  ['3. Умные замены сырья', 'Официальная таблица эквивалентов Приказа № 189 с жестким контролем запрета ухудшения рациона (сливочное масло на маргарин, молоко детям).'],
  ['4. Ведомственные бланки и ТТК', 'Скачивание ТТК на любую норму, быстрая загрузка остатков из формы ТЫЛ-15, расчет 7-дневных меню-раскладок и бракеражного журнала.'],
];

export function AboutFeedbackDialog() {
  const [open, setOpen] = useState(false);
  const [tab, setTab] = useState<Tab>('info');
  const [category, setCategory] = useState<FeedbackCategory>('bug');
  const [institution, setInstitution] = useState('');
  const [description, setDescription] = useState('');
  const [contact, setContact] = useState('');
  const [sending, setSending] = useState(false);
  const [outcome, setOutcome] = useState<FeedbackOutcome | null>(null);
  const { user } = useCurrentUser();
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const descriptionId = useId();

  useEffect(() => onZarnEvent<{ tab?: string }>(OPEN_RASKLADKA_BETA_EVENT, (detail) => {
    setTab(detail?.tab === 'feedback' ? 'feedback' : 'info');
    setOutcome(null);
    setOpen(true);
  }), []);
  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const close = () => {
    clearTimeout(closeTimer.current);
    setOpen(false);
    setOutcome(null);
  };

  const send = async () => {
    if (!description.trim() || sending) return;
    setSending(true);
    const result = await submitFeedback(buildFeedbackMessage({ category, institution, description, contact }, user?.user_metadata.full_name));
    setSending(false);
    setOutcome(result);
    if (result === 'failed') return;
    closeTimer.current = setTimeout(() => {
      setOpen(false);
      setOutcome(null);
      setDescription('');
    }, THANKS_MS);
  };

  const tabClass = (t: Tab) =>
    `flex-1 rounded-lg px-3 py-2 text-sm font-medium transition-colors ${tab === t ? 'bg-amber-500/15 text-amber-200' : 'text-slate-400 hover:text-slate-100'}`;

  return (
    <Modal
      open={open}
      onClose={close}
      width="lg"
      testId="mealplan-about-dialog"
      icon={<span className="flex h-9 w-9 items-center justify-center rounded-xl bg-amber-500/15 text-amber-300"><Sparkles size={20} /></span>}
      title={<span className="flex flex-wrap items-center gap-2">Модуль 03 «Питание осужденных»<span className="rounded-full bg-amber-500/20 px-2 py-px text-[10px] font-bold text-amber-200">BETA</span></span>}
    >
      <p className="-mt-2 mb-4 text-xs text-slate-400">Открытое тестирование ведомственного котлового калькулятора УИС</p>
      <div role="tablist" className="mb-4 flex gap-1 rounded-xl bg-black/20 p-1">
        <button type="button" role="tab" aria-selected={tab === 'info'} className={tabClass('info')} onClick={() => setTab('info')}>Возможности модуля</button>
        <button type="button" role="tab" aria-selected={tab === 'feedback'} className={tabClass('feedback')} onClick={() => setTab('feedback')}>Обратная связь и предложения</button>
      </div>

      {outcome ? (
        <div role="status" className="flex flex-col items-center gap-2 py-8 text-center" data-testid="mealplan-feedback-outcome">
          {outcome === 'failed' ? <TriangleAlert size={36} className="text-rose-300" /> : <CheckCircle2 size={36} className="text-teal-300" />}
          <p className="text-lg font-semibold text-white">{FEEDBACK_OUTCOME_TEXT[outcome].title}</p>
          <p className="max-w-md text-sm text-slate-300">{FEEDBACK_OUTCOME_TEXT[outcome].text}</p>
          {outcome === 'failed' && <Button variant="secondary" onClick={() => setOutcome(null)}>Вернуться к форме</Button>}
        </div>
      ) : tab === 'info' ? (
        <div className="text-sm text-slate-300">
          <p className="mb-3 font-semibold text-white">Что уже заложено и работает:</p>
          <ul className="grid gap-3">
            {FEATURES.map(([head, text]) => (
              <li key={head} className="rounded-xl border border-white/10 bg-white/[0.03] p-3">
                <p className="font-semibold text-amber-200">{head}</p>
                <p className="mt-1 text-slate-400">{text}</p>
              </li>
            ))}
          </ul>
          <div className="mt-4 flex flex-wrap items-center justify-between gap-2 rounded-xl bg-teal-500/5 p-3">
            <span>Нашли неточность в расчете или хотите предложить функцию?</span>
            <Button size="sm" onClick={() => setTab('feedback')}>Написать разработчикам →</Button>
          </div>
        </div>
      ) : (
        <form className="grid gap-3 text-sm" onSubmit={(e) => { e.preventDefault(); void send(); }}>
          <p className="text-slate-400">
            Мы делаем платформу для вас — сотрудников столовых, инженеров-технологов, начпродов и начальников тыла УИС. Если программа что-то посчитала не так, как требует ваш ревизор или начпрод регионального управления — пожалуйста, напишите нам!
          </p>
          <Select label="Категория обращения:" value={category} onChange={setCategory} options={FEEDBACK_CATEGORIES.map((c) => ({ value: c.id, label: c.label }))} />
          <TextInput label="Учреждение / Регион (по желанию):" placeholder="Например: ИК-5 УЗАРН России по..." value={institution} onChange={(e) => setInstitution(e.target.value)} />
          <Field label="Подробное описание вопроса, ошибки или пожелания:" htmlFor={descriptionId}>
            <textarea
              id={descriptionId}
              required
              rows={5}
              className={`${inputClasses(false)} h-auto py-2`}
              placeholder="Опишите, что именно произошло, какой продукт или норма рассчитались некорректно, или какую функцию вам бы хотелось видеть..."
              value={description}
              onChange={(e) => setDescription(e.target.value)}
            />
          </Field>
          <TextInput label="Контакт для обратной связи (Email или Telegram):" placeholder={CONTACT_PLACEHOLDER} value={contact} onChange={(e) => setContact(e.target.value)} />
          <p className="text-xs text-slate-400">Официальная почта поддержки: <span className="text-slate-200">{SUPPORT_EMAIL}</span></p>
          <div className="flex justify-end gap-2">
            <Button variant="secondary" onClick={close}>Отмена</Button>
            <Button type="submit" disabled={!description.trim() || sending} icon={<Send size={15} />}>{sending ? 'Отправка...' : 'Отправить отзыв'}</Button>
          </div>
        </form>
      )}
    </Modal>
  );
}

/** The strip above every screen with the feedback entry points. */
export function FeedbackStrip({ onOpen }: { onOpen: (tab: Tab) => void }) {
  return (
    <div className="mb-5 flex flex-wrap items-center justify-between gap-3 rounded-2xl border border-amber-400/15 bg-gradient-to-r from-amber-500/[0.07] to-transparent px-4 py-3" data-testid="mealplan-feedback-strip">
      <div className="min-w-0">
        <p className="text-sm font-semibold text-amber-100">100+ готовых ТТК по Приказу № 327 и расчет раскладки</p>
        <div className="mt-1.5 flex flex-wrap gap-1.5 text-[11px] text-slate-300">
          {['✓ 100+ официальных ТТК', '✓ Авторасчет котла и отходов (Приказ № 327)', '✓ Загрузка остатков из формы Тыл-15'].map((chip) => (
            <span key={chip} className="rounded-full bg-white/5 px-2 py-0.5">{chip}</span>
          ))}
        </div>
      </div>
      <div className="flex shrink-0 gap-2">
        <Button size="sm" icon={<MessageSquareText size={14} />} onClick={() => onOpen('feedback')}>Оставить отзыв</Button>
        <Button size="sm" variant="secondary" onClick={() => onOpen('info')}>О возможностях</Button>
      </div>
    </div>
  );
}
