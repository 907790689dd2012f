// A "notification" event from the service: a toast for the cashier, an entry
// in the session's inbox, and the chime for warnings and errors.
import { notifySession, soundChime, toast, type NoticeLevel } from '../notifier';
import type { LivePayload } from './liveMessage';

export const ERROR_NOTIFICATION_MS = 20_000;
export const OTHER_NOTIFICATION_MS = 8_000;

const levels = new Set<string>(['info', 'success', 'warning', 'error']);

export function notificationLevel(level: unknown): NoticeLevel {
  const lower = typeof level === 'string' ? level.toLowerCase() : '';
  return levels.has(lower) ? (lower as NoticeLevel) : 'info';
}

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

export function showSystemNotification(payload: LivePayload): void {
  const level = notificationLevel(payload.level);
  const title = textOrNull(payload.title) ?? '';
  const body = textOrNull(payload.body);
  if (level === 'warning' || level === 'error') soundChime();
  notifySession({ kind: 'system', level, title, body, link: textOrNull(payload.link) });
  toast({
    level,
    title,
    ...(body ? { body } : {}),
    durationMs: level === 'error' ? ERROR_NOTIFICATION_MS : OTHER_NOTIFICATION_MS,
  });
}
