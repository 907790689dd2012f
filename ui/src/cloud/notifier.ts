// Where the cloud folder's messages for the cashier go. The counter's root
// connects the shell's toasts, inbox and chime at start-up; until then
// messages are only logged, so that nothing here depends on the screens.

export type NoticeLevel = 'info' | 'success' | 'warning' | 'error';

export interface Notice {
  level: NoticeLevel;
  title: string;
  body?: string;
  durationMs?: number; // the toast's own default when absent
}

// An entry of the session's notification list (the shell's inbox): the
// service's own notices, guests' table calls and news of approvals.
export interface SessionNotice {
  kind: 'system' | 'call' | 'approval';
  level: NoticeLevel;
  title: string;
  body: string | null;
  link: string | null;
}

export interface NotifierSinks {
  toast?: (notice: Notice) => void;
  notify?: (notice: SessionNotice) => void;
  chime?: () => void;
}

let sinks: NotifierSinks = {};

export function setNotifierSinks(next: NotifierSinks): void {
  sinks = { ...sinks, ...next };
}

export function setToastSink(toast: (notice: Notice) => void): void {
  setNotifierSinks({ toast });
}

export function toast(notice: Notice): void {
  if (sinks.toast) sinks.toast(notice);
  else console.warn(`[cloud] ${notice.level}: ${notice.title}${notice.body ? ` / ${notice.body}` : ''}`);
}

export function notifySession(notice: SessionNotice): void {
  sinks.notify?.(notice);
}

export function soundChime(): void {
  try {
    sinks.chime?.();
  } catch {
    // the chime is a courtesy; its failure is silent
  }
}
