// Files dropped on the desktop window that the host left out (over the drop limit, or unreadable): the host
// sends the event below with a ready Russian text, and the user sees it in an alert.
//
//   const stop = watchRefusedDrops(); ... stop();
import { listenHost } from './host';
import { showAlert } from '../ui/dialogs';

export const DROPPED_FILES_REFUSED_EVENT = 'dropped-files-refused';

export function watchRefusedDrops(): () => void {
  return listenHost(DROPPED_FILES_REFUSED_EVENT, (payload) => {
    const message = (payload as { message?: unknown } | null)?.message;
    if (typeof message === 'string' && message) void showAlert(message, { title: 'Файлы не приняты', tone: 'warning' });
  });
}
