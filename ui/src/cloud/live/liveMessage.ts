// The frames the service pushes on the live socket, and which of them count.

export const LIVE_EVENT_TYPES = [
  'hello',
  'pong',
  'order.updated',
  'kot.created',
  'kot.updated',
  'table.updated',
  'table.call',
  'menu.stock',
  'menu.changed',
  'invoice.updated',
  'payment.received',
  'approval.requested',
  'approval.decided',
  'print.job',
  'online-order.new',
  'online-order.updated',
  'aggregator.store',
  'token.updated',
  'notification',
  'outlet.business-date',
] as const;

export type LiveEventType = (typeof LIVE_EVENT_TYPES)[number];

export type LivePayload = Record<string, unknown>;

export interface LiveMessage {
  type: LiveEventType;
  payload: LivePayload;
  id?: string;
}

const knownTypes = new Set<string>(LIVE_EVENT_TYPES);

// Anything but a JSON object with a known text `type` is dropped.
export function parseLiveFrame(frame: unknown): LiveMessage | null {
  if (typeof frame !== 'string') return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(frame);
  } catch {
    return null;
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return null;
  const { type, payload, id } = parsed as Record<string, unknown>;
  if (typeof type !== 'string' || !knownTypes.has(type)) return null;
  const payloadRecord = typeof payload === 'object' && payload !== null && !Array.isArray(payload) ? payload : {};
  const message: LiveMessage = { type: type as LiveEventType, payload: payloadRecord as LivePayload };
  if (typeof id === 'string' || typeof id === 'number') message.id = String(id);
  return message;
}
