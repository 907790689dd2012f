// For tests: what the cloud folder told the cashier (chimes, toasts, inbox
// entries), recorded in place of the shell's sinks.
import { setNotifierSinks, type Notice, type SessionNotice } from '../notifier';

export interface HeardNotices {
  chimes: number;
  toasts: Notice[];
  inbox: SessionNotice[];
}

export function recordNotices(): HeardNotices {
  const heard: HeardNotices = { chimes: 0, toasts: [], inbox: [] };
  setNotifierSinks({
    chime: () => void (heard.chimes += 1),
    toast: (notice) => void heard.toasts.push(notice),
    notify: (notice) => void heard.inbox.push(notice),
  });
  return heard;
}
