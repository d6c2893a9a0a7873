import { describe, expect, it } from 'vitest';
import { parseClipboardBlock, toClipboardBlock } from './clipboardBlock';

describe('blocks copied between the grid and a spreadsheet', () => {
  it.each([
    ['LibreOffice Calc (LF, closing line break)', '1\t2\tВ\n3\t\tБ\n', [['1', '2', 'В'], ['3', '', 'Б']]],
    ['Excel (CRLF)', '1\t2\r\nВ\tВ\r\n', [['1', '2'], ['В', 'В']]],
    ['one cell without a line break', 'КДС', [['КДС']]],
    ['a quoted cell', '"1 = КОТЕЛЬНАЯ"\t2', [['1 = КОТЕЛЬНАЯ', '2']]],
    ['an empty line inside the block', '1\n\n2', [['1'], [''], ['2']]],
  ])('reads a block from %s', (_, text, rows) => {
    expect(parseClipboardBlock(text)).toEqual(rows);
  });

  it('writes a block that reads back the same', () => {
    const rows = [['1', '', 'В'], ['2 = ПИЩЕБЛОК', 'Б', '']];
    expect(parseClipboardBlock(toClipboardBlock(rows))).toEqual(rows);
  });
});
