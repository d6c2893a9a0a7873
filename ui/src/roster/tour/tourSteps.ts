// The sixteen steps of the roster's guided tour: where each one happens, what it points at and what it says.

export interface TourStep {
  stepIndex: number;
  route: string;
  /** One or more selectors separated by commas; the first visible one is highlighted. */
  targetElement: string;
  title: string;
  shortTitle: string;
  description: string;
  hint: string;
  nextLabel: string;
}

const W = '/raznoryadka/workers';
const S = '/raznoryadka/schedule';
const A = '/raznoryadka/assignments';
const T = '/raznoryadka/timesheet';
const C = '/raznoryadka/settings';

type StepText = Omit<TourStep, 'stepIndex'>;

const STEPS: readonly StepText[] = [
  { route: W, targetElement: '#tour-workers-add-btn', shortTitle: 'Добавить осужденного', nextLabel: 'Открыть форму ➔',
    title: 'Шаг 1: Добавление осужденного в картотеку 👥',
    description: 'Картотека — основа всего модуля: из неё берутся фамилии для графика, разнарядок и табеля. Новый человек добавляется кнопкой «Добавить».',
    hint: 'Нажмите на подсвеченную кнопку, чтобы открыть карточку.' },
  { route: W, targetElement: '#tour-worker-save-btn, #tour-worker-modal-container', shortTitle: 'Сохранение формы', nextLabel: 'Сохранить ➔',
    title: 'Шаг 2: Карточка осужденного 📝',
    description: 'В карточке указываются ФИО, место работы, должность, отряд или камера, дата приема и норма часов в неделю.',
    hint: 'Заполните обязательные поля и сохраните карточку — или перейдите дальше, гайд добавит демонстрационных осужденных сам.' },
  { route: W, targetElement: '#tour-workers-table', shortTitle: 'Картотека отряда', nextLabel: 'Понятно, к графику ➔',
    title: 'Шаг 3: Картотека отряда 🗂️',
    description: 'Для примера в картотеку добавлены 10 демонстрационных осужденных разных цехов. Ваши собственные записи не затрагиваются.',
    hint: 'Переводы, увольнения и быстрые правки выполняются из строки человека.' },
  { route: W, targetElement: '#tour-nav-schedule', shortTitle: 'Переход к графику', nextLabel: 'Открыть График смен ➔',
    title: 'Шаг 4: Переход к графику смен 🧭',
    description: 'Когда картотека готова, следующий шаг — график смен на месяц.',
    hint: 'Нажмите «График смен» в меню слева.' },
  { route: S, targetElement: '#tour-schedule-first-cell, #tour-schedule-grid', shortTitle: 'График смен', nextLabel: 'Далее: Суточные разнарядки ➔',
    title: 'Шаг 5: Составление графика смен 📅',
    description: 'В ячейке дня ставится код смены: «1», «2», «В» — выходной, «О» — отпуск, «Б» — больничный. Часы считаются по правилам смен из настроек.',
    hint: 'Гайд заполнил график демонстрационных осужденных на весь месяц.' },
  { route: S, targetElement: '#tour-nav-assignments', shortTitle: 'Переход к разнарядкам', nextLabel: 'Открыть Разнарядки ➔',
    title: 'Шаг 6: Переход к суточным разнарядкам 🧭',
    description: 'Суточные разнарядки собираются из графика автоматически: кто и на какой объект выходит в каждый день.',
    hint: 'Нажмите «Разнарядки» в меню слева.' },
  { route: A, targetElement: '#tour-assignments-day-card', shortTitle: 'Суточный вывод', nextLabel: 'Посмотрел бланк ➔',
    title: 'Шаг 7: Суточный вывод на работу 🗓️',
    description: 'Карточка дня показывает, сколько человек выходит в смену. Щелчок по дню открывает бланк разнарядки.',
    hint: 'Откройте любой день, чтобы увидеть бланк.' },
  { route: A, targetElement: '#tour-assignments-print-btn, #tour-assignments-modal-actions', shortTitle: 'Экспорт бланка', nextLabel: 'Открыть параметры печати ➔',
    title: 'Шаг 8: Экспорт и печать бланка 🖨️',
    description: 'Бланк разнарядки можно распечатать или сохранить файлом Excel.',
    hint: 'Перед печатью указываются подписанты.' },
  { route: A, targetElement: '#tour-signers-modal-content, #tour-signers-modal-submit', shortTitle: 'Подписанты и экспорт', nextLabel: 'Понятно, к табелю ➔',
    title: 'Шаг 9: Подписанты разнарядки ✍️',
    description: 'Подписанты запоминаются для каждого дня и подставляются в следующий раз сами.',
    hint: 'Проверьте должности и фамилии перед печатью.' },
  { route: A, targetElement: '#tour-nav-timesheet', shortTitle: 'Переход к табелю', nextLabel: 'Открыть Табель учета ➔',
    title: 'Шаг 10: Переход к табелю 🧭',
    description: 'Табель учета рабочего времени собирается из того же графика.',
    hint: 'Нажмите «Табель учета» в меню слева.' },
  { route: T, targetElement: '#tour-timesheet-open-btn, #tour-timesheet-current-month-card', shortTitle: 'Табель учета', nextLabel: 'Открыть табель ➔',
    title: 'Шаг 11: Официальный табель (Форма № 0504421) 📊',
    description: 'Для каждого месяца табель показывает норму, отработанные часы, ночные и праздничные.',
    hint: 'Откройте табель текущего месяца.' },
  { route: T, targetElement: '#tour-timesheet-modal', shortTitle: 'Просмотр табеля', nextLabel: 'Закрыть и перейти дальше ➔',
    title: 'Шаг 12: Просмотр табеля 👀',
    description: 'Табель можно проверить на экране, распечатать или скачать файлом по форме № 0504421.',
    hint: 'Серый шрифт на бланке означает, что реквизиты учреждения ещё не подтверждены.' },
  { route: T, targetElement: '#tour-timesheet-freeze-btn, #tour-timesheet-freeze-section', shortTitle: 'Заморозка версий', nextLabel: 'Далее: Переход в Настройки ➔',
    title: 'Шаг 13: Заморозка первичной версии («Нулёвка») 🔒',
    description: 'Сданный в бухгалтерию табель замораживается версией: первая — «Нулёвка», затем корректировочные. Замороженная версия не меняется при правке графика.',
    hint: 'Все версии хранятся в архиве.' },
  { route: T, targetElement: '#tour-nav-settings', shortTitle: 'Переход в настройки', nextLabel: 'Открыть Настройки ➔',
    title: 'Шаг 14: Переход в настройки ⚙️',
    description: 'Осталось проверить правила смен и реквизиты учреждения.',
    hint: 'Нажмите «Настройки» в меню слева.' },
  { route: C, targetElement: '#tour-settings-shifts', shortTitle: 'Настройки смен', nextLabel: 'Далее: Реквизиты учреждения ➔',
    title: 'Шаг 15: Правила смен ⏱️',
    description: 'Здесь задаются коды смен, их время, обед, ночные часы и то, уменьшает ли код норму месяца.',
    hint: 'Часы табеля считаются именно по этим правилам.' },
  { route: C, targetElement: '#tour-settings-institution', shortTitle: 'Реквизиты и подписи', nextLabel: 'Завершить полный гайд 🎉',
    title: 'Шаг 16: Параметры учреждения и руководства 🏛️',
    description: 'Название учреждения, начальник и подписанты печатаются на всех бланках — в табелях, разнарядках и справках калькулятора.',
    hint: 'Пока вы не сохранили свои реквизиты, на бланках показываются демонстрационные. Введите реальные данные и нажмите «Сохранить параметры и подписи».' },
];

export const TOUR_STEPS: readonly TourStep[] = STEPS.map((s, i) => ({ ...s, stepIndex: i + 1 }));

export function tourStep(n: number): TourStep {
  return TOUR_STEPS[Math.min(Math.max(n, 1), TOUR_STEPS.length) - 1];
}
