// The names the pages and documents printed from their own tables before they came from date-fns: any
// difference (a date-fns update, a wrong form or case) would change a document's bytes.
import { describe, expect, it } from 'vitest';
import { monthNames, weekdayNames } from './calendarNames';

describe('calendar names', () => {
  it.each([
    [monthNames('nominative', 'capital'), 'Январь Февраль Март Апрель Май Июнь Июль Август Сентябрь Октябрь Ноябрь Декабрь'],
    [monthNames('nominative', 'upper'), 'ЯНВАРЬ ФЕВРАЛЬ МАРТ АПРЕЛЬ МАЙ ИЮНЬ ИЮЛЬ АВГУСТ СЕНТЯБРЬ ОКТЯБРЬ НОЯБРЬ ДЕКАБРЬ'],
    [monthNames('nominative'), 'январь февраль март апрель май июнь июль август сентябрь октябрь ноябрь декабрь'],
    [monthNames('genitive'), 'января февраля марта апреля мая июня июля августа сентября октября ноября декабря'],
    [weekdayNames('short', 'capital'), 'Пн Вт Ср Чт Пт Сб Вс'],
    [weekdayNames('short', 'capital', 'sunday'), 'Вс Пн Вт Ср Чт Пт Сб'],
    [weekdayNames('short', 'upper', 'sunday'), 'ВС ПН ВТ СР ЧТ ПТ СБ'],
    [weekdayNames('full', 'capital'), 'Понедельник Вторник Среда Четверг Пятница Суббота Воскресенье'],
  ])('%j', (names, expected) => {
    expect(names.join(' ')).toBe(expected);
  });
});
