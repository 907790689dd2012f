// The counter's unsent carts, one per order screen under its draft key, and
// the rules that create, keep and drop them. Pure functions over the map of
// drafts that the cart store keeps.
import type { OrderType } from '../../cloud/records/orderEnums';
import type { CartDraft } from '../../cloud/records/orderRecords';
import { newCartDraft, type CartDraftStart } from '../../cloud/records/orderRules';
import type { PendingSend } from './sendIdentity';

// A draft as stored: the cart, and the send of it that still waits for an answer.
export interface StoredCartDraft extends CartDraft {
  pendingSend: PendingSend | null;
}

export type CartDrafts = Record<string, StoredCartDraft>;

export const DRAFT_MAX_IDLE_MS = 24 * 60 * 60 * 1000;
export const QUICK_DRAFT_KEY = 'quick';

export const tableDraftKey = (tableId: string) => `table:${tableId}`;
export const orderDraftKey = (orderId: string) => `order:${orderId}`;
export const roomDraftKey = (roomNumber: string) => `room:${roomNumber}`;

// Starting values of the screens that open a new cart.
export function tableDraftStart(table: { id: string; capacity: number; waiterId?: string | null }): CartDraftStart {
  return { orderType: 'DINE_IN', tableId: table.id, pax: Math.min(table.capacity, 2), waiterId: table.waiterId ?? null };
}

// Takeaway, or delivery when the outlet's enabled order types leave takeaway out.
export function quickDraftStart(enabledOrderTypes: readonly string[]): CartDraftStart {
  const withoutTakeaway = enabledOrderTypes.length > 0 && !enabledOrderTypes.includes('TAKEAWAY');
  return { orderType: withoutTakeaway ? 'DIRECT_DELIVERY' : 'TAKEAWAY', pax: 1 };
}

export function roomDraftStart(roomNumber: string): CartDraftStart {
  return { orderType: 'ROOM_SERVICE', roomNumber, pax: 1 };
}

// A missing draft is made from the starting values; an existing one keeps its
// lines and takes over only a different table or room.
export function ensureDraft(
  drafts: CartDrafts,
  key: string,
  start: CartDraftStart,
  newOrderId: () => string,
  now: number,
): CartDrafts {
  const existing = drafts[key];
  if (!existing) return { ...drafts, [key]: { ...newCartDraft(start, newOrderId(), now), pendingSend: null } };
  const tableId = start.tableId !== undefined && start.tableId !== existing.tableId ? start.tableId : existing.tableId;
  const roomNumber =
    start.roomNumber !== undefined && start.roomNumber !== existing.roomNumber ? start.roomNumber : existing.roomNumber;
  if (tableId === existing.tableId && roomNumber === existing.roomNumber) return drafts;
  return { ...drafts, [key]: { ...existing, tableId, roomNumber, updatedAt: now } };
}

// At start-up: an empty draft left alone for more than a day is dropped.
export function pruneDrafts(drafts: CartDrafts, now: number): CartDrafts {
  return Object.fromEntries(
    Object.entries(drafts).filter(([, draft]) => draft.lines.length > 0 || now - draft.updatedAt <= DRAFT_MAX_IDLE_MS),
  );
}

export type DraftHeaderPatch = Partial<
  Pick<
    CartDraft,
    'pax' | 'waiterId' | 'customer' | 'deliveryAddress' | 'notes' | 'discount' | 'couponCode' | 'serviceChargeEnabled'
  >
>;

// A discount and an offer code exclude each other: setting one clears the
// other; an empty code clears the code.
export function patchDraftHeader<T extends CartDraft>(draft: T, patch: DraftHeaderPatch): T {
  const changes: DraftHeaderPatch = { ...patch };
  if (patch.couponCode !== undefined) {
    const code = patch.couponCode?.trim().toUpperCase() ?? '';
    changes.couponCode = code === '' ? null : code;
    if (changes.couponCode !== null) changes.discount = null;
  }
  if (patch.discount) changes.couponCode = null;
  return { ...draft, ...changes };
}

// Choosing another order type starts its service charge from the outlet's default.
export function draftWithOrderType<T extends CartDraft>(draft: T, orderType: OrderType): T {
  return { ...draft, orderType, serviceChargeEnabled: null };
}

// The first check a new order fails, as the warning the cashier sees.
export function newOrderProblem(draft: CartDraft): string | null {
  if (draft.orderType === 'DINE_IN' && !draft.tableId) return 'Choose a table for this dine-in order';
  if (draft.orderType === 'ROOM_SERVICE' && !draft.roomNumber) return 'Choose the room for this order';
  if (draft.orderType === 'DIRECT_DELIVERY') {
    if (!draft.customer?.phone) return 'Add the customer’s phone number for delivery';
    if (!draft.deliveryAddress?.line1.trim()) return 'Add the delivery address';
  }
  return null;
}
