// Sends the cloud folder's messages to the shell's toasts, inbox and chime.
import { setNotifierSinks } from '../cloud/notifier';
import { playAlertChime } from '../components/alertChime';
import { showToast } from '../components/toasts';
import { notify } from './shellStore';

export function connectShellNotifiers(): void {
  setNotifierSinks({
    toast: showToast,
    notify: (notice) => void notify(notice.kind, notice.level, notice.title, notice.body ?? '', notice.link),
    chime: () => playAlertChime(),
  });
}
