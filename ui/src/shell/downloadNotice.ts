// The "file saved" notice of the desktop host: bottom right, gone after 7 s, a click shows the file in its folder.
// Built with DOM calls so that file names and paths always go in as text, never as markup.
import { invokeHost } from './platform/host';

export const DOWNLOAD_NOTICE_ID = 'zarn-download-toast';
const VISIBLE_MS = 7_000;
const FADE_MS = 300;

function el<K extends keyof HTMLElementTagNameMap>(tag: K, style: Partial<CSSStyleDeclaration>, text?: string) {
  const node = document.createElement(tag);
  Object.assign(node.style, style);
  if (text !== undefined) node.textContent = text;
  return node;
}

export function showDownloadNotice(filename: string, path: string): HTMLElement {
  document.getElementById(DOWNLOAD_NOTICE_ID)?.remove();

  const box = el('div', {
    position: 'fixed', bottom: '24px', right: '24px', zIndex: '99999',
    background: '#0b1329', color: '#ffffff', border: '1px solid #14b8a6', borderRadius: '14px',
    padding: '12px 18px', boxShadow: '0 18px 50px rgba(0,0,0,0.55), 0 0 0 1px rgba(20,184,166,0.15)',
    fontFamily: 'ui-monospace, SFMono-Regular, Menlo, Consolas, "Liberation Mono", monospace', fontSize: '12px',
    display: 'flex', alignItems: 'center', gap: '12px', maxWidth: 'min(460px, calc(100vw - 48px))',
    opacity: '0', transform: 'translateY(12px)', transition: 'opacity 0.25s ease, transform 0.25s ease',
  });
  box.id = DOWNLOAD_NOTICE_ID;
  box.setAttribute('role', 'status');

  const tile = el('div', {
    width: '28px', height: '28px', flex: '0 0 28px', display: 'flex', alignItems: 'center', justifyContent: 'center',
    borderRadius: '8px', background: 'rgba(20,184,166,0.15)', fontSize: '15px',
  }, '💾');
  const body = el('div', { display: 'flex', flexDirection: 'column', gap: '3px', minWidth: '0' });
  body.append(
    el('div', { fontWeight: '700', textTransform: 'uppercase', fontSize: '11px', color: '#2dd4bf', letterSpacing: '0.06em' }, 'Файл сохранен'),
    el('div', { color: '#ffffff', fontSize: '12px', fontWeight: '600', overflowWrap: 'anywhere', wordBreak: 'break-all' }, filename),
  );
  if (path) {
    body.append(
      el('div', { fontSize: '10px', color: '#94a3b8', fontFamily: 'inherit', overflowWrap: 'anywhere', wordBreak: 'break-all' }, '📁 ' + path),
      el('div', { fontSize: '10px', fontWeight: '700', textTransform: 'uppercase', color: '#2dd4bf', letterSpacing: '0.04em' }, 'Нажмите, чтобы показать файл в папке ↗'),
    );
    box.style.cursor = 'pointer';
    box.title = 'Нажмите, чтобы показать в папке';
    box.addEventListener('click', () => {
      box.remove();
      invokeHost('show_in_folder', { path }).catch((err) => console.warn('Could not show the file in its folder:', err));
    });
  }
  box.append(tile, body);
  document.body.appendChild(box);

  requestAnimationFrame(() => {
    box.style.opacity = '1';
    box.style.transform = 'translateY(0)';
  });
  setTimeout(() => {
    box.style.opacity = '0';
    box.style.transform = 'translateY(12px)';
    setTimeout(() => box.remove(), FADE_MS);
  }, VISIBLE_MS);
  return box;
}
