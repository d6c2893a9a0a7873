import ExcelJS from 'exceljs';
import { describe, expect, it } from 'vitest';
import type { CertificateData } from './certificateData';
import { buildCertificateXlsx, certificateFileName, XLSX_MIME_TYPE } from './certificateXlsx';

const DATA: CertificateData = {
  employeeFio: 'Смирнова Елена Викторовна',
  employeeRank: 'прапорщик внутренней службы',
  employeePosition: 'младшему инспектору ОКБ ИХО',
  deputyName: 'И.С. Белов',
  institution: 'ФКУ ИК-6',
  region: 'ГУЗАРН России по Свердловской области',
  chiefSupplyName: 'Е.Н. Миронова',
  orderNumber: '',
  orderDate: '',
  items: [
    { name: 'Шапка-ушанка меховая из овчины', qty: 1, wearMonths: 36, issueDate: '2021-03-01', price: '' },
    {
      name: 'Белье нательное (или 2 компл. маек и трусов, или 2 футболки)',
      qty: 4,
      wearMonths: 6,
      issueDate: '2022-09-01',
      price: '272.5',
    },
    { name: 'Ботинки с высокими берцами', qty: 0, wearMonths: 18, issueDate: '2021-03-01', price: '1076' },
  ],
};

async function load(data: CertificateData) {
  const blob = await buildCertificateXlsx(data);
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(await blob.arrayBuffer());
  return { blob, ws: wb.getWorksheet('Аттестат')! };
}

const text = (ws: ExcelJS.Worksheet, address: string) => ws.getCell(address).value;

describe('buildCertificateXlsx', () => {
  it('lays out the form: widths, merges and the texts of the head', async () => {
    const { blob, ws } = await load(DATA);
    expect(blob.type).toBe(XLSX_MIME_TYPE);
    expect([1, 2, 3, 4, 5, 6].map((c) => ws.getColumn(c).width)).toEqual([5, 35, 18, 15, 35, 12]);

    const merges = new Set(ws.model.merges);
    const fixed = [
      'A2:F2', 'A3:F3', 'B5:F5', 'A6:F6', 'A7:F7', 'A8:F8', 'A9:C9', 'A10:C10', 'A11:C11', 'A12:C12',
      'A13:C13', 'D14:F14', 'A15:C15', 'D15:F15', 'A16:C16', 'D16:F16', 'A17:C17', 'D17:F17', 'A18:C18',
      'D18:F18', 'D19:F19', 'A20:C20', 'D20:F20', 'A21:C21', 'D21:F21', 'A23:F23',
    ];
    for (const range of fixed) expect(merges, range).toContain(range);

    expect(text(ws, 'A2')).toBe('АТТЕСТАТ № ______________________');
    expect(ws.getCell('A2').font).toMatchObject({ name: 'Times New Roman', size: 12, bold: true });
    expect(text(ws, 'A5')).toBe('Выдан');
    expect(text(ws, 'B5')).toBe('Смирнова Елена Викторовна');
    expect(ws.getCell('C6').border.top).toMatchObject({ style: 'thin' });
    expect(text(ws, 'A7')).toBe(
      'прапорщик внутренней службы, младшему инспектору ОКБ ИХО, ФКУ ИК-6 ГУЗАРН России по Свердловской области',
    );
    expect(ws.getRow(7).height).toBe(45);
    expect(ws.getCell('A7').alignment).toMatchObject({ horizontal: 'center', wrapText: true });
    expect(text(ws, 'A10')).toBe('от "__" _______ 20__ г.');
    expect(text(ws, 'A11')).toBe('ФКУ ИК-6 ГУЗАРН России по Свердловской области');
    for (const col of ['A', 'B', 'C']) expect(ws.getCell(`${col}18`).border.bottom).toMatchObject({ style: 'thin' });
    expect(text(ws, 'D19')).toBe('размер ____________, рост ____________.');
    expect(text(ws, 'A21')).toBe('с "__" _______ 20__ г. по "__" _______ 20__ г.');
  });

  it('writes one bordered row per item with the words for wear, quantity and date', async () => {
    const { ws } = await load(DATA);
    expect(ws.getRow(24).height).toBe(80);
    expect(text(ws, 'C24')).toBe('Срок носки\n(лет)\n(прописью)');
    expect([1, 2, 3, 4, 5, 6].map((c) => ws.getRow(25).getCell(c).value)).toEqual(['1', '2', '3', '4', '5', '6']);

    const row = (r: number) => [1, 2, 3, 4, 5, 6].map((c) => ws.getRow(r).getCell(c).value);
    expect(row(26)).toEqual(['1', 'Шапка-ушанка меховая из овчины', 'три года', 'одна', 'март 20 (двадцать один)', '']);
    expect(row(27)).toEqual([
      '2',
      'Белье нательное (или 2 компл. маек и трусов, или 2 футболки)',
      'шесть месяцев',
      'четыре',
      'сентябрь 20 (двадцать два)',
      '272.5',
    ]);
    // Nothing issued: quantity, date and price are dashes.
    expect(row(28)).toEqual(['3', 'Ботинки с высокими берцами', 'один год шесть месяцев', '-', '-', '-']);
    expect([26, 27, 28].map((r) => ws.getRow(r).height)).toEqual([20, 30, 30]);
    for (let c = 1; c <= 6; c++) {
      const cell = ws.getRow(27).getCell(c);
      expect(cell.border).toMatchObject({ top: { style: 'thin' }, bottom: { style: 'thin' }, left: { style: 'thin' }, right: { style: 'thin' } });
      expect(cell.alignment.horizontal).toBe(c === 2 ? 'left' : 'center');
    }
  });

  it('closes with the count in words and the signatures below the table', async () => {
    const { ws } = await load(DATA);
    const merges = new Set(ws.model.merges);
    // Three items in rows 26-28, one empty row, then the closing part.
    expect(text(ws, 'A30')).toBe('Итого');
    expect(text(ws, 'B30')).toBe('три');
    expect(ws.getCell('B30').font).toMatchObject({ underline: true, size: 11 });
    expect(merges).toContain('B30:F30');
    expect(text(ws, 'B31')).toBe('(количество наименований прописью)');
    expect(text(ws, 'A32')).toMatch(/^Перечисленные в аттестате предметы/);
    expect(merges).toContain('A32:F32');
    expect(ws.getRow(32).height).toBe(30);
    expect(text(ws, 'D34')).toBe('Е.В. Смирнова');
    expect(ws.getCell('D34').alignment).toMatchObject({ horizontal: 'right', vertical: 'bottom' });
    expect(text(ws, 'D35')).toBe('(инициал имени, фамилия,\nдата получения аттестата)');
    expect(ws.getRow(35).height).toBe(25);
    expect(text(ws, 'A37')).toBe('Заместитель начальника\nподразделения');
    expect(merges).toContain('A37:B37');
    expect(text(ws, 'D37')).toBe('И.С. Белов');
    expect(text(ws, 'C38')).toBe('(подпись)');
    expect(text(ws, 'A40')).toBe('Ответственный за учет');
    expect(text(ws, 'D40')).toBe('Е.Н. Миронова');
    expect(text(ws, 'A43')).toBe('"____" ________________ 20___ г.');
    expect(text(ws, 'A45')).toBe('М.П.');
    ws.eachRow((row) =>
      row.eachCell((cell) => {
        if (cell.value !== null && cell.value !== '') expect(cell.font?.name, cell.address).toBe('Times New Roman');
      }),
    );
  });

  it('prints underscore lines for missing people and unit', async () => {
    const { ws } = await load({
      ...DATA,
      employeeFio: '',
      employeeRank: '',
      employeePosition: '',
      institution: '',
      deputyName: '',
      chiefSupplyName: '',
      items: [],
    });
    expect(text(ws, 'B5')).toBe('__________________________________');
    expect(text(ws, 'A7')).toBe('__________________');
    expect(text(ws, 'A11')).toBe('______________________________________');
    // No items: the empty row 26, then the closing part from row 27.
    expect(text(ws, 'B27')).toBe('ноль');
    for (const signature of ['D31', 'D34', 'D37']) expect(text(ws, signature)).toMatch(/^_+$/);
  });

  it('keeps markup and formula-like names as plain text', async () => {
    const evil = '=HYPERLINK("http://x","<b>Иванов</b>") & "Ко"';
    const { ws } = await load({ ...DATA, employeeFio: evil, deputyName: '<script>alert(1)</script>' });
    expect(ws.getCell('B5').type).toBe(ExcelJS.ValueType.String);
    expect(text(ws, 'B5')).toBe(evil);
    expect(text(ws, 'D37')).toBe('<script>alert(1)</script>');
  });

  it('drops characters that XML forbids, so the file still opens', async () => {
    const { ws } = await load({ ...DATA, employeeFio: 'Смирнова\u0001 Елена\u000B Викторовна' });
    expect(text(ws, 'B5')).toBe('Смирнова Елена Викторовна');
  });
});

describe('certificateFileName', () => {
  it.each([
    ['Смирнова Елена Викторовна', 'Вещевой_Аттестат_Смирнова Елена Викторовна.xlsx'],
    ['  ', 'Вещевой_Аттестат_Сотрудник.xlsx'],
    ['', 'Вещевой_Аттестат_Сотрудник.xlsx'],
  ])('%s', (fio, name) => {
    expect(certificateFileName(fio)).toBe(name);
  });
});
