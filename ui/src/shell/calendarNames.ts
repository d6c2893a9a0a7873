// Month and weekday names, read from date-fns's Russian locale and put in the letter case each place prints.
// The locale gives lower case ("январь", "пн"); headings and lists capitalise the first letter ("Январь",
// "Пн"), documents' titles write capitals ("ЯНВАРЬ", "ВС").
//
//   monthNames('nominative', 'capital')[0] === 'Январь'    (the stand-alone form: a month on its own)
//   monthNames('genitive')[0] === 'января'                 (the form inside a date: "1 января 2026 г.")
//   weekdayNames('short', 'capital') → ['Пн', …, 'Вс'];  weekdayNames('full', 'capital', 'sunday')[0] === 'Воскресенье'
import { ru } from 'date-fns/locale';

export type LetterCase = 'lower' | 'capital' | 'upper';

function cased(text: string, letterCase: LetterCase): string {
  if (letterCase === 'upper') return text.toUpperCase();
  if (letterCase === 'capital') return text.charAt(0).toUpperCase() + text.slice(1);
  return text;
}

/** The twelve months, January first. */
export function monthNames(form: 'nominative' | 'genitive', letterCase: LetterCase = 'lower'): string[] {
  const context = form === 'nominative' ? 'standalone' : 'formatting';
  return Array.from({ length: 12 }, (_, i) => cased(ru.localize.month(i as 0, { width: 'wide', context }), letterCase));
}

/** The seven weekdays, Monday first (or Sunday first, as Date.getDay() counts): "пн" short, "понедельник" full. */
export function weekdayNames(
  width: 'short' | 'full', letterCase: LetterCase = 'lower', firstDay: 'monday' | 'sunday' = 'monday',
): string[] {
  const offset = firstDay === 'monday' ? 1 : 0;
  return Array.from({ length: 7 }, (_, i) =>
    cased(ru.localize.day(((i + offset) % 7) as 0, { width: width === 'short' ? 'short' : 'wide' }), letterCase));
}
