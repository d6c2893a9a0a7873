import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { screen } from '@testing-library/react';
import { downloadBlob, printHtml, PRINT_FRAME_ID } from './fileOutput';
import { DOWNLOAD_NOTICE_ID } from './downloadNotice';

type Invoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

function installHost(invoke: Invoke) {
  const spy = vi.fn(invoke);
  window.velortHost = { invoke: spy, listen: () => () => {} };
  return spy;
}

let clicked: HTMLAnchorElement[];

beforeEach(() => {
  clicked = [];
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) { clicked.push(this); });
  URL.createObjectURL = vi.fn(() => 'blob:fake');
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  delete window.velortHost;
  document.getElementById(DOWNLOAD_NOTICE_ID)?.remove();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('downloadBlob in the desktop host', () => {
  it('hands every byte of a binary blob to the host unchanged', async () => {
    const all = Uint8Array.from({ length: 512 }, (_, i) => (i * 7 + 255) % 256);
    const invoke = installHost(async () => '/home/u/Загрузки/data.bin');
    await downloadBlob(new Blob([all], { type: 'application/octet-stream' }), 'data.bin');

    expect(invoke).toHaveBeenCalledTimes(1);
    const [command, args] = invoke.mock.calls[0];
    expect(command).toBe('save_file_to_downloads');
    expect(args.filename).toBe('data.bin');
    // As a Blob, which the bridge reads and sends as bytes rather than as text.
    expect(args.bytes).toBeInstanceOf(Blob);
    expect(Array.from(new Uint8Array(await (args.bytes as Blob).arrayBuffer()))).toEqual(Array.from(all));
    expect(clicked).toHaveLength(0);
  });

  it('sends a document over 1 MB in parts that add up to it, each naming the upload the first one began', async () => {
    const size = 2 * 1024 * 1024 + 5;
    const all = Uint8Array.from({ length: size }, (_, i) => (i * 31 + (i >> 12)) % 256);
    const invoke = installHost(async (_command, args) => (args.continues ? { upload: '7' } : '/home/u/Загрузки/big.bin'));
    await downloadBlob(new Blob([all]), 'big.bin');

    const calls = invoke.mock.calls.map(([, args]) => args);
    expect(calls.map((a) => [a.upload ?? null, a.continues ?? false])).toEqual([[null, true], ['7', true], ['7', false]]);
    const joined = Buffer.concat(await Promise.all(calls.map(async (a) => new Uint8Array(await (a.bytes as Blob).arrayBuffer()))));
    expect(joined.length).toBe(size);
    expect(joined.equals(Buffer.from(all))).toBe(true);
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)?.textContent).toContain('/home/u/Загрузки/big.bin');
  });

  it('replaces a lone surrogate of the name, which cannot travel as JSON text, and keeps real pairs', async () => {
    const invoke = installHost(async () => '/home/u/Загрузки/x.xls');
    await downloadBlob(new Blob(['x']), 'Отчет\uD800 😀 \uDC00.xls');
    expect(invoke.mock.calls[0][1].filename).toBe('Отчет_ 😀 _.xls');
  });

  it('shows the name and path as text, and a click shows the file in its folder', async () => {
    const name = '<img src=x onerror="alert(1)">Справка.xls';
    const path = '/home/u/Загрузки/<b>Справка</b>.xls';
    const invoke = installHost(async (command) => (command === 'save_file_to_downloads' ? path : null));
    await downloadBlob(new Blob(['x']), name);

    const notice = document.getElementById(DOWNLOAD_NOTICE_ID)!;
    expect(notice.querySelector('img, b')).toBeNull();
    expect(notice.textContent).toContain('Файл сохранен');
    expect(notice.textContent).toContain(name);
    expect(notice.textContent).toContain('📁 ' + path);
    expect(notice.title).toBe('Нажмите, чтобы показать в папке');

    notice.click();
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)).toBeNull();
    expect(invoke).toHaveBeenLastCalledWith('show_in_folder', { path });
  });

  it('keeps one notice, replacing it on the next save, and removes it after 7.3 s', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'requestAnimationFrame'] });
    let n = 0;
    installHost(async () => `/d/a${n++ ? ` (${n - 1})` : ''}.xlsx`);
    await downloadBlob(new Blob(['1']), 'a.xlsx');
    await downloadBlob(new Blob(['2']), 'a.xlsx');
    const notices = document.querySelectorAll(`#${DOWNLOAD_NOTICE_ID}`);
    expect(notices).toHaveLength(1);
    expect(notices[0].textContent).toContain('/d/a (1).xlsx');

    vi.advanceTimersByTime(7_000);
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)).not.toBeNull();
    vi.advanceTimersByTime(300);
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)).toBeNull();
  });

  it('tells the user the host\'s write error as it stands and still tries the browser download', async () => {
    const hostText = 'Ошибка записи файла: No space left on device';
    installHost(async () => { throw hostText; });
    await downloadBlob(new Blob(['x']), 'Табель.xls');

    expect(await screen.findByText(hostText)).toBeTruthy();
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)).toBeNull();
    expect(clicked).toHaveLength(1);
    expect(clicked[0].download).toBe('Табель.xls');
    screen.getByRole('button', { name: 'ОК' }).click();
  });
});

describe('downloadBlob in a browser', () => {
  it('downloads through a temporary link, removed after 1 s, its URL released a minute later', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    await downloadBlob(new Blob(['x']), 'a.xlsx');
    expect(clicked).toHaveLength(1);
    expect(clicked[0].href).toBe('blob:fake');
    expect(clicked[0].download).toBe('a.xlsx');
    expect(document.getElementById(DOWNLOAD_NOTICE_ID)).toBeNull();

    vi.advanceTimersByTime(1_000);
    expect(clicked[0].isConnected).toBe(false);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:fake');
  });

  it('falls back to a data URL when object URLs fail, and alerts when that fails too', async () => {
    URL.createObjectURL = vi.fn(() => { throw new Error('no object urls'); });
    await downloadBlob(new Blob(['hi'], { type: 'text/plain' }), 'a.txt');
    expect(clicked).toHaveLength(1);
    expect(clicked[0].href).toMatch(/^data:text\/plain;base64,/);

    vi.spyOn(FileReader.prototype, 'readAsDataURL').mockImplementation(() => { throw new Error('чтение запрещено'); });
    await downloadBlob(new Blob(['hi']), 'b.txt');
    expect(await screen.findByText('Ошибка при скачивании файла: чтение запрещено')).toBeTruthy();
    screen.getByRole('button', { name: 'ОК' }).click();
  });
});

describe('printHtml', () => {
  it('writes into one hidden frame, reused by the next print, and prints once per call', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    printHtml('<p>первый</p>');
    const frame = document.getElementById(PRINT_FRAME_ID) as HTMLIFrameElement;
    const print = vi.fn();
    frame.contentWindow!.print = print;
    frame.contentWindow!.focus = () => {};
    vi.advanceTimersByTime(800);
    expect(print).toHaveBeenCalledTimes(1);

    printHtml('<p>второй</p>');
    vi.advanceTimersByTime(800);
    expect(document.querySelectorAll(`#${PRINT_FRAME_ID}`)).toHaveLength(1);
    expect(frame.contentDocument!.body.textContent).toBe('второй');
    expect(print).toHaveBeenCalledTimes(2);
  });
});
