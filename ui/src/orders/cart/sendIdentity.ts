// What makes a retried send safe. A send of items or of a KOT carries a
// request id; the id is kept with the draft from the moment the send starts
// until an answer arrives, so a retry after a lost answer repeats the very
// same request and the service answers it without cooking the food twice.
// A send with other contents (the cart changed meanwhile) gets a new id.
import { isApiError } from '../../cloud/apiError';
import { newTimeOrderedId } from '../../time/timeOrderedId';

// A new order is keyed by its own id, more items and a KOT by a request id.
export type SendCall = 'order' | 'items' | 'kots';

export interface PendingSend {
  call: SendCall;
  orderId: string;
  requestId: string; // for a new order, the order's id
  // What was sent, as stable text: a retry must send exactly this again.
  content: string;
  // The cart lines it carried: they may already be on the order, so a dish
  // added meanwhile must not merge into them.
  lineKeys: string[];
}

// Time-ordered ids (36 characters of hex digits and hyphens) fit the
// service's request ids: 8 to 64 letters, digits, "-" or "_".
export function newRequestId(): string {
  return newTimeOrderedId();
}

// Object members in sorted order, so the same contents give the same text.
export function stableText(value: unknown): string {
  return JSON.stringify(value, (_key, member: unknown) =>
    member !== null && typeof member === 'object' && !Array.isArray(member)
      ? Object.fromEntries(Object.entries(member).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : member,
  );
}

export function sendIdentity(
  pending: PendingSend | null,
  send: Omit<PendingSend, 'requestId'>,
  makeId: () => string = newRequestId,
): PendingSend {
  if (pending && pending.call === send.call && pending.orderId === send.orderId && pending.content === send.content) {
    return pending;
  }
  return { ...send, requestId: send.call === 'order' ? send.orderId : makeId() };
}

// Any answer of the service ends the send, a refusal included: nothing more
// can come of it. Only a send that got no answer (the connection failed, or
// the time ran out) may have reached the service and is kept for the retry.
export function sendWasAnswered(error: unknown): boolean {
  return isApiError(error) && error.status > 0;
}
