import { describe, expect, it } from 'vitest';
import { findRun, readDocx, runProperty } from './docxReader';
import { EMPTY_REQUEST_INPUT } from '../documentTestUtils';
import {
  buildRequestDocx,
  DOCX_MIME_TYPE,
  REQUEST_FILE_NAME,
  type RequestDocumentInput,
  type RequestItemResult,
} from './requestDocx';

function result(fields: Partial<RequestItemResult>): RequestItemResult {
  return {
    id: 'x',
    name: 'Предмет',
    price: 100,
    earnedQty: 0,
    issuedCount: 0,
    issuedMoney: 0,
    comp: 0,
    ded: 0,
    balance: 0,
    periodDetails: [],
    deductionLines: [],
    ...fields,
  };
}

// A small calculation: a coat earned across the decree change and issued once, trousers issued beyond
// what was earned (a deduction), a jacket never issued, and an item with nothing to show.
const RESULTS: RequestItemResult[] = [
  result({
    id: 'm_kitel',
    name: 'Китель',
    price: 1642,
    wear_150: 36,
    earnedQty: 13 / 18 + 11 / 36,
    issuedCount: 1,
    issuedMoney: 1642,
    comp: 45.61,
    balance: 45.61,
    periodDetails: [
      { type: '789', pIndex: 1, months: 13, wearMonths: 18, qty: 13 / 18, money: 1185.89 },
      { type: '150', pIndex: 1, months: 11, wearMonths: 36, qty: 11 / 36, money: 501.72 },
    ],
  }),
  result({
    id: 'm_bruki',
    name: 'Брюки (в т.ч. летние)',
    price: 872,
    earnedQty: 2,
    issuedCount: 3,
    issuedMoney: 2616,
    ded: 436,
    balance: -436,
    periodDetails: [{ type: '150', pIndex: 2, months: 24, wearMonths: 12, qty: 2, money: 1744 }],
    deductionLines: [{ issueDateStr: '2023-06-30', monthsLeft: 6, wearMonths: 12, residualValue: 436 }],
  }),
  result({
    id: 'm_kurtka_zim',
    name: 'Куртка зимняя',
    price: 2435,
    earnedQty: 1,
    comp: 2435,
    balance: 2435,
    periodDetails: [{ type: '150', pIndex: 2, months: 60, wearMonths: 60, qty: 1, money: 2435 }],
  }),
  result({ id: 'Palto', name: 'Пальто шерстяное зимнее', price: 0 }),
];

const INPUT: RequestDocumentInput = {
  employeeFio: 'Смирнов Елисей Викторович',
  employeeRank: 'старший лейтенант внутренней службы',
  institution: 'ФКУ ИК-6',
  region: 'ГУЗАРН России по Свердловской области',
  bossRank: 'полковник внутренней службы',
  bossName: 'Соколов Андрей Викторович',
  okbiRank: 'майор внутренней службы',
  okbiName: 'Е.Н. Миронова',
  accTitle: 'Главный бухгалтер',
  accRank: 'капитан внутренней службы',
  accName: 'О.П. Кузнецова',
  periods: [
    { start: '2020-01-01', end: '2021-12-31', norm: 2 },
    { start: '2022-01-01', end: '2026-12-31', norm: 21 },
  ],
  processedPeriods: [
    { type: '789', pIndex: 1, start: new Date(2020, 0, 1), end: new Date(2021, 1, 9) },
    { type: '150', pIndex: 1, start: new Date(2021, 1, 10), end: new Date(2021, 11, 31) },
    { type: '150', pIndex: 2, start: '2022-01-01', end: '2026-12-31' },
  ],
  results: RESULTS,
  today: new Date(2026, 2, 5),
};

describe('buildRequestDocx', () => {
  it('writes the request letter with the balance of the calculation', async () => {
    const blob = await buildRequestDocx(INPUT);
    expect(blob.type).toBe(DOCX_MIME_TYPE);
    expect(REQUEST_FILE_NAME).toBe('Рапорт_на_компенсацию.docx');
    const { paragraphs, tables, xml } = await readDocx(blob);

    // Addressee: region, head's rank and name in the dative, the name underlined.
    expect(tables[0][0][1].split('\n')).toEqual([
      'Начальнику',
      '',
      'ГУЗАРН России по Свердловской области',
      'полковнику внутренней службы',
      'А.В. Соколову',
    ]);
    expect(runProperty(findRun(xml, 'А.В. Соколову')!, 'u')).not.toBeNull();

    expect(paragraphs).toContain('РАПОРТ');
    const title = findRun(xml, 'РАПОРТ')!;
    expect(runProperty(title, 'b')).not.toBeNull();
    expect(runProperty(title, 'sz')).toBe('28');

    // 45,61 + 2435,00 − 436,00 = 2044,61
    const body = paragraphs.find((p) => p.startsWith('Прошу Вас'))!;
    expect(body).toContain('на сумму 2044,61 руб. (подробная справка-расчет прилагается).');
    expect(runProperty(findRun(xml, '2044,61 руб.')!, 'b')).not.toBeNull();
    expect(paragraphs).toContain('[Ваша должность] ФКУ ИК-6');
    expect(tables[1][0]).toEqual(['старший лейтенант внутренней службы', '___________', 'Е.В. Смирнов']);
    expect(paragraphs).toContain('5 марта 2026 г.');
  });

  it('attaches the justification with every item, detail line and total', async () => {
    const { paragraphs, tables } = await readDocx(await buildRequestDocx(INPUT));
    expect(paragraphs).toContain('Приложение № 1 к рапорту от 5 марта 2026 г.');
    expect(paragraphs).toContain('ФИО сотрудника: Смирнов Елисей Викторович');
    expect(paragraphs).toContain('Учреждение: ФКУ ИК-6 ГУЗАРН России по Свердловской области');
    expect(paragraphs).toContain(
      'Периоды службы: Период 1: с 01.01.2020 по 31.12.2021 (Норма снабжения: № 2); ' +
        'Период 2: с 01.01.2022 по 31.12.2026 (Норма снабжения: № 21)',
    );

    const grid = tables[2];
    expect(grid[0]).toEqual([
      '№',
      'Наименование предмета / Расчетные периоды службы',
      'Срок носки',
      'Положено (шт.)',
      'Выдано (шт.)',
      'Износ (шт.)',
      'К выплате (шт.)',
      'Цена (руб.)',
      'Сумма (руб.)',
    ]);
    expect(grid.slice(1, -3)).toEqual([
      ['1', 'Китель', '2 г. (18м)', '1.03', '1', '0,00', '0.03', '1642,00', '45,61'],
      ['', '↳ Период: с 01.01.2020 по 09.02.2021 (13 мес. службы)', '2 г.', '0.72', '—', '—', '—', '—', '1185,89'],
      ['', '↳ Период: с 10.02.2021 по 31.12.2021 (11 мес. службы)', '3 г.', '0.31', '—', '—', '—', '—', '501,72'],
      ['', '↳ Получено со склада (минус из положенного вещевым)', '—', '—', '1', '—', '—', '—', '-1642,00'],
      ['2', 'Брюки (в т.ч. летние)', '1 г. (12м)', '2.00', '3', '0.50', '0,00', '872,00', '-436,00'],
      ['', '↳ Период: с 01.01.2022 по 31.12.2026 (24 мес. службы)', '1 г.', '2.00', '—', '—', '—', '—', '1744,00'],
      ['', '↳ Получено со склада (минус из положенного вещевым)', '—', '—', '3', '—', '—', '—', '-2616,00'],
      ['', '↳ Амортизация за недонос: выдан 30.06.2023 (недонос 6 мес.)', '—', '—', '—', '0.50', '—', '—', '-436,00'],
      ['3', 'Куртка зимняя', '5 г. (60м)', '1.00', '0', '0,00', '1.00', '2435,00', '2435,00'],
      ['', '↳ Период: с 01.01.2022 по 31.12.2026 (60 мес. службы)', '5 г.', '1.00', '—', '—', '—', '—', '2435,00'],
    ]);
    expect(grid.slice(-3)).toEqual([
      ['Итого начислено компенсаций по выслуге:', '', '', '', '', '', '2480,61'],
      ['Итого начислено амортизационного износа к удержанию:', '', '', '', '', '', '-436,00'],
      ['ИТОГО К ВЫПЛАТЕ ПО РАСЧЕТУ (с учетом удержаний):', '', '', '', '', '', '2044,61'],
    ]);
    expect(paragraphs).toContain(
      'Итого к выплате по настоящему расчету: 2044,61 руб. (Две тысячи сорок четыре рубля 61 копейка)',
    );
    expect(tables[3]).toEqual([
      ['майор внутренней службы', '___________', 'Е.Н. Миронова'],
      ['', '', ''],
      ['Главный бухгалтер\nкапитан внутренней службы', '___________', 'О.П. Кузнецова'],
      ['', '', ''],
      ['старший лейтенант внутренней службы', '___________', 'Е.В. Смирнов'],
    ]);
  });

  it('prints the defaults for an empty form and still has the table with its totals', async () => {
    const empty: RequestDocumentInput = { ...EMPTY_REQUEST_INPUT, today: new Date(2026, 0, 1) };
    const { paragraphs, tables } = await readDocx(await buildRequestDocx(empty));
    expect(tables[0][0][1].split('\n')).toEqual(['Начальнику', '', 'по Свердловской области', 'начальник', 'И.О. Фамилии']);
    expect(paragraphs).toContain('[Ваша должность] ФКУ СИЗО-X');
    expect(paragraphs).toContain('УЗАРН России по [области]');
    expect(tables[1][0]).toEqual(['капитан внутренней службы', '___________', 'ФИО']);
    expect(paragraphs).toContain('Учреждение: ФКУ СИЗО-X по [области]');
    expect(paragraphs).toContain('Периоды службы: не указаны');
    expect(tables[2]).toHaveLength(4);
    expect(tables[2][2].at(-1)).toBe('0,00');
    expect(paragraphs).toContain('Итого к выплате по настоящему расчету: 0,00 руб. (ноль рублей 00 копеек)');
    expect(tables[3].map((r) => r[0])).toEqual(['Начальник ОКБИ и ХО', '', 'Главный бухгалтер', '', 'С расчетом ознакомлен']);
    expect(tables[3][4][2]).toBe('ФИО');
  });

  it('keeps markup characters in names as plain text', async () => {
    const evil = '<w:t>Иванов</w:t> & "Ко" <script>alert(1)</script>';
    const { paragraphs, tables } = await readDocx(
      await buildRequestDocx({ ...INPUT, employeeFio: evil, institution: '<b>ИК</b>', bossName: evil }),
    );
    expect(paragraphs).toContain(`ФИО сотрудника: ${evil}`);
    expect(paragraphs).toContain('[Ваша должность] <b>ИК</b>');
    expect(tables[0][0][1]).toContain('<w:t>Иванов</w:t>');
  });

  it('drops characters that XML forbids, so the file still opens', async () => {
    // A vertical tab and a form feed pasted from a spreadsheet, an unpaired surrogate.
    const pasted = 'Смирнов\u000B Елисей\u000C Викторович\uD800';
    const { paragraphs, tables } = await readDocx(await buildRequestDocx({ ...INPUT, employeeFio: pasted }));
    expect(paragraphs).toContain('ФИО сотрудника: Смирнов Елисей Викторович\uFFFD');
    expect(tables[1][0][2]).toBe('Е.В. Смирнов');
  });
});
