// Feedback from the about-and-feedback dialog. Every message is first kept on this machine (the list under
// "zarn_user_feedback_history"); on the published web site it is also posted to the support service. The user is
// told what really happened: inside the desktop program, or when posting failed, the message was kept locally and
// not sent.
import { isDesktopMode } from '../../shell/platform/host';
import { sendSupportMessage } from '../../shell/backend/api';
import { readKeyOrThrow, STORAGE_KEYS, writeKey } from '../../shell/storage/webStorage';

export const FEEDBACK_HISTORY_KEY = STORAGE_KEYS.feedbackHistory;
export const FEEDBACK_SOURCE = 'raskladka-beta-modal';

export type FeedbackCategory = 'bug' | 'feature' | 'question' | 'praise';

export const FEEDBACK_CATEGORIES: ReadonlyArray<{ id: FeedbackCategory; label: string }> = [
  { id: 'bug', label: '🐛 Ошибка или расхождение в расчете' },
  { id: 'feature', label: '💡 Пожелание по новому функционалу' },
  { id: 'question', label: '❓ Вопрос по приказам и нормам' },
  { id: 'praise', label: '🤝 Отзыв о работе модуля' },
];

export interface FeedbackForm {
  category: FeedbackCategory;
  institution: string;
  description: string;
  contact: string;
}

export interface FeedbackMessage {
  name: string;
  contact: string;
  message: string;
  source: string;
}

export function buildFeedbackMessage(form: FeedbackForm, userFullName: string | undefined): FeedbackMessage {
  return {
    name: userFullName?.trim() || 'Сотрудник тыла',
    contact: form.contact.trim() || 'Анонимный отзыв',
    message: [
      '[ОТЗЫВ БЕТА-ТЕСТ // МОДУЛЬ 03 ПИТАНИЕ]',
      `Категория: ${form.category}`,
      `Учреждение: ${form.institution.trim() || 'Не указано'}`,
      'Сообщение:',
      form.description.trim(),
    ].join('\n'),
    source: FEEDBACK_SOURCE,
  };
}

/** Appends to the local history; an unreadable history is kept aside under a dated key, not overwritten. */
export function keepFeedbackLocally(message: FeedbackMessage, now = new Date()): void {
  const raw = readKeyOrThrow(FEEDBACK_HISTORY_KEY);
  let list: unknown[] = [];
  if (raw !== null) {
    try {
      const parsed: unknown = JSON.parse(raw);
      if (!Array.isArray(parsed)) throw new Error('not a list');
      list = parsed;
    } catch {
      writeKey(`${FEEDBACK_HISTORY_KEY}_unreadable_${now.getTime()}`, raw);
    }
  }
  list.push({ ...message, timestamp: now.toISOString() });
  writeKey(FEEDBACK_HISTORY_KEY, JSON.stringify(list));
}

/** sent: delivered to the support service; kept: kept on this machine only; failed: neither. */
export type FeedbackOutcome = 'sent' | 'kept' | 'failed';

export async function submitFeedback(message: FeedbackMessage): Promise<FeedbackOutcome> {
  let kept = true;
  try {
    keepFeedbackLocally(message);
  } catch (err) {
    console.error('Keeping the feedback locally failed:', err);
    kept = false;
  }
  if (isDesktopMode()) return kept ? 'kept' : 'failed';
  try {
    await sendSupportMessage(message);
    return 'sent';
  } catch (err) {
    console.error('Feedback API call:', err);
    return kept ? 'kept' : 'failed';
  }
}

export const FEEDBACK_OUTCOME_TEXT: Record<FeedbackOutcome, { title: string; text: string }> = {
  sent: {
    title: 'Спасибо за ваш вклад!',
    text: 'Ваше сообщение успешно отправлено разработчикам сервиса. Мы внимательно изучаем каждый отзыв сотрудников тыла для совершенствования расчетов.',
  },
  kept: {
    title: 'Спасибо за ваш вклад!',
    text: 'Ваше сообщение сохранено на этом компьютере. Программа работает без подключения к серверу, поэтому отзыв не отправлен разработчикам; при необходимости перешлите его на почту поддержки.',
  },
  failed: {
    title: 'Отзыв не сохранен',
    text: 'Не удалось сохранить отзыв: хранилище браузера недоступно или переполнено. Текст остался в форме, скопируйте его и отправьте на почту поддержки.',
  },
};

/** The address shown in the dialog; a setting of this build. */
export const SUPPORT_EMAIL = 'support@velort.ru';
export const CONTACT_PLACEHOLDER = 'ivanov@mail.ru или @telegram_nick';
