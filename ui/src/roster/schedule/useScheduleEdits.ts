// The schedule page's edit buffer: the cells changed since the last save, saved by themselves 2.5 s after the
// last change, at once when the window closes or is hidden, and guarded when the page is left. What is typed
// reaches the buffer while it is typed; Escape in the editor puts back what was there before.
//
//   const edits = useScheduleEdits({ year, month, readOnly, data, reload });
//   edits.edit([{ workerId, day, text }]);  await edits.saveNow();
import { useCallback, useEffect, useRef, useState } from 'react';
import { EXIT_REQUEST_EVENT } from '../../shell/exit/ExitConfirmDialog';
import { TOUR_BODY_CLASS } from '../../shell/events';
import { isDesktopMode, listenHost } from '../../shell/platform/host';
import { typeIntoCell } from '../../data/roster/rules';
import { saveScheduleEdits, type EditBuffer as StoredBuffer } from '../../data/roster/schedules';
import { publishPendingEdits, useLeaveGuardOpen } from '../frame/pendingEdits';
import { EMPTY_BUFFER, applyEdits, withoutSaved, type CellEdit, type EditBuffer } from './editBuffer';
import { isEditable, type ViewRow } from './gridView';
import type { ScheduleMonth } from './loadMonth';

const AUTO_SAVE_MS = 2500;
const LEAVE_TEXT = 'Изменения в графике не сохранены!';

export const toStored = (b: EditBuffer): StoredBuffer => Object.fromEntries([...b].map(([id, days]) => [String(id), { ...days }]));
export const fromStored = (b: StoredBuffer): EditBuffer => new Map(Object.entries(b).map(([id, days]) => [Number(id), days]));

/** While the guided tour runs, its demo edits are neither saved by the page nor guarded. */
export const tourRunning = () => document.body.classList.contains(TOUR_BODY_CLASS);

interface Options {
  year: number;
  month: number;
  readOnly: boolean;
  data: ScheduleMonth | null;
  reload: () => Promise<void>;
}

export function useScheduleEdits({ year, month, readOnly, data, reload }: Options) {
  const [buffer, setBuffer] = useState<EditBuffer>(EMPTY_BUFFER);
  const bufferRef = useRef(buffer);
  bufferRef.current = buffer;
  /** A text with "=" is in the cell editor, not yet in the buffer. */
  const [typingUnbuffered, setTypingUnbuffered] = useState(false);
  const [saving, setSaving] = useState(false);

  // Another month starts with no edits (a switch saves them first).
  useEffect(() => { setBuffer(EMPTY_BUFFER); }, [year, month]);

  // ---- saving ----
  const saveChain = useRef<Promise<void>>(Promise.resolve());
  const saveNow = useCallback((): Promise<void> => {
    const run = async () => {
      const pending = bufferRef.current;
      if (pending.size === 0) return;
      setSaving(true);
      try {
        const saved = await saveScheduleEdits(year, month, toStored(pending));
        await reload();
        setBuffer((current) => withoutSaved(current, fromStored(saved)));
      } finally {
        setSaving(false);
      }
    };
    const next = saveChain.current.then(run, run);
    saveChain.current = next.catch(() => {});
    return next;
  }, [year, month, reload]);

  /** Drops the buffered edits; the ref is cleared at once so a save already queued finds nothing to write. */
  const discardEdits = useCallback(() => {
    bufferRef.current = EMPTY_BUFFER;
    setBuffer(EMPTY_BUFFER);
  }, []);

  // Saved by itself 2.5 s after the last change; a failed automatic save keeps the buffer for the next try. While
  // the leave guard asks, the timer waits: the user may yet choose to drop the edits, and staying starts it anew.
  const leaveGuardOpen = useLeaveGuardOpen();
  useEffect(() => {
    if (buffer.size === 0 || readOnly || leaveGuardOpen || tourRunning()) return;
    const timer = window.setTimeout(() => {
      saveNow().catch((err: unknown) => console.error('[schedule] Автосохранение не удалось:', err));
    }, AUTO_SAVE_MS);
    return () => window.clearTimeout(timer);
  }, [buffer, readOnly, leaveGuardOpen, saveNow]);

  const typingRef = useRef(false);
  typingRef.current = typingUnbuffered;
  useEffect(() => {
    publishPendingEdits({ pending: (buffer.size > 0 || typingUnbuffered) && !tourRunning(), save: saveNow, discard: discardEdits });
  }, [buffer, typingUnbuffered, saveNow, discardEdits]);

  // Closing the window or leaving the page saves at once what is pending, before the exit is confirmed.
  useEffect(() => {
    const save = () => {
      if (bufferRef.current.size > 0 && !tourRunning()) saveNow().catch((err: unknown) => console.error('[schedule] Сохранение при закрытии не удалось:', err));
    };
    // An open cell editor commits on blur; the buffer has its text once the page has rendered that.
    const flush = () => {
      (document.activeElement as HTMLElement | null)?.blur?.();
      save();
      window.setTimeout(save, 30);
    };
    const onHidden = () => { if (document.visibilityState === 'hidden') flush(); };
    let unlisten: (() => void) | undefined;
    if (isDesktopMode()) {
      try { unlisten = listenHost(EXIT_REQUEST_EVENT, flush); } catch (err) { console.error('[schedule]', err); }
    }
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', onHidden);
    return () => { unlisten?.(); window.removeEventListener('pagehide', flush); document.removeEventListener('visibilitychange', onHidden); };
  }, [saveNow]);
  useEffect(() => () => publishPendingEdits(null), []);

  useEffect(() => {
    const onBeforeUnload = (e: BeforeUnloadEvent) => {
      if ((bufferRef.current.size === 0 && !typingRef.current) || tourRunning()) return;
      e.preventDefault();
      e.returnValue = LEAVE_TEXT;
      return LEAVE_TEXT;
    };
    window.addEventListener('beforeunload', onBeforeUnload);
    return () => window.removeEventListener('beforeunload', onBeforeUnload);
  }, []);

  // ---- editing ----
  const edit = useCallback((edits: CellEdit[]) => setBuffer((b) => applyEdits(b, edits)), []);

  // What is typed reaches the buffer at once, so it is saved by itself, guarded on leaving and asked about on
  // closing like any edit, even if the clerk never presses Enter. A text with "=" waits for the commit (it may
  // send the row to another section while it is being typed), but marks the page as holding unsaved typing.
  // Escape puts back what the buffer held for the cell before the editor opened.
  const draftOrigin = useRef<{ workerId: number; day: number; buffered: string | undefined; shown: string } | null>(null);
  const onDraft = useCallback((row: ViewRow, day: number, text: string) => {
    if (readOnly || !isEditable(row, day)) return;
    const o = draftOrigin.current;
    if (!o || o.workerId !== row.workerId || o.day !== day) {
      draftOrigin.current = { workerId: row.workerId, day, buffered: bufferRef.current.get(row.workerId)?.[String(day)], shown: row.cells[day - 1] ?? '' };
    }
    if (text.includes('=')) { setTypingUnbuffered(true); return; }
    setTypingUnbuffered(false);
    const outcome = typeIntoCell(row.cells[day - 1] ?? '', text);
    if (outcome.action === 'store') edit([{ workerId: row.workerId, day, text: outcome.value }]);
    else if (outcome.action === 'clear') edit([{ workerId: row.workerId, day, text: null }]);
  }, [readOnly, edit]);
  /** The editor closed with a commit: the typing is over. */
  const endDraft = useCallback(() => { draftOrigin.current = null; setTypingUnbuffered(false); }, []);
  const onDraftCancel = useCallback((row: ViewRow, day: number) => {
    const o = draftOrigin.current;
    endDraft();
    if (!o || o.workerId !== row.workerId || o.day !== day) return;
    // Back to the buffered text, else to the text shown before (an automatic save may have stored the draft).
    const stored = data?.rows.find((r) => r.workerId === row.workerId)?.days?.[String(day)] ?? '';
    const text = o.buffered ?? (String(stored) !== o.shown ? o.shown : null);
    edit([{ workerId: row.workerId, day, text }]);
  }, [data, edit, endDraft]);

  return { buffer, bufferRef, setBuffer, saving, saveNow, discardEdits, edit, onDraft, onDraftCancel, endDraft };
}
