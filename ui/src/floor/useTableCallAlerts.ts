// A guest's call arriving live: the chime and a warning toast that stays 8 s.
// The open calls themselves reload by the event's own cache effect.
import { useLiveEvent } from '../cloud/live/useLiveEvent';
import type { LivePayload } from '../cloud/live/liveMessage';
import { tableCallTypes } from '../cloud/records/orderEnums';
import { playAlertChime } from '../components/alertChime';
import { showToast } from '../components/toasts';

export const TABLE_CALL_TOAST_MS = 8_000;

const text = (value: unknown) => (typeof value === 'string' || typeof value === 'number' ? String(value) : '');

// "Table T4", or "Room 204" for a hotel room.
export function tableCallTitle(call: LivePayload): string {
  const tableCode = text(call.tableCode);
  return tableCode ? `Table ${tableCode}` : `Room ${text(call.roomNumber)}`;
}

export function alertTableCall(call: LivePayload, chime: () => void = playAlertChime): void {
  if (call.status !== 'OPEN') return;
  chime();
  showToast({
    level: 'warning',
    title: `${tableCallTitle(call)}: ${tableCallTypes.label(text(call.callType))}`,
    durationMs: TABLE_CALL_TOAST_MS,
  });
}

export function useTableCallAlerts(): void {
  useLiveEvent('table.call', (payload) => alertTableCall(payload));
}
