// A guest's call arriving live, on whichever screen the counter shows: the
// chime, an entry in the inbox and a warning toast that stays 8 s. The open
// calls themselves reload by the event's own cache effect.
import { tableCallTypes } from '../records/orderEnums';
import { notifySession, soundChime, toast } from '../notifier';
import type { LivePayload } from './liveMessage';

export const TABLE_CALL_TOAST_MS = 8_000;

const text = (value: unknown) => (typeof value === 'string' || typeof value === 'number' ? String(value) : '');

// "Table T4", or "Room 204" for a hotel room.
export function tableCallTitle(call: { tableCode?: unknown; roomNumber?: unknown }): string {
  const tableCode = text(call.tableCode);
  return tableCode ? `Table ${tableCode}` : `Room ${text(call.roomNumber)}`;
}

export function alertTableCall(call: LivePayload): void {
  if (call.status !== 'OPEN') return;
  const title = tableCallTitle(call);
  const kind = tableCallTypes.label(text(call.callType));
  soundChime();
  notifySession({ kind: 'call', level: 'warning', title, body: kind, link: null });
  toast({ level: 'warning', title: `${title}: ${kind}`, durationMs: TABLE_CALL_TOAST_MS });
}
