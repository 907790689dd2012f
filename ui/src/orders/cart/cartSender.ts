// Sending a screen's cart to the cloud, and firing a KOT, so that pressing
// KOT again after a lost answer never makes a second order or a second KOT.
// The approval (when one is needed) is obtained by the caller; its token goes
// into the body unchanged.
import type { OrderSendsApi } from '../../cloud/api/orderSends';
import type { CreateOrderRequest } from '../../cloud/api/orderRequests';
import type { CartDraft, Order, OrderItemInput } from '../../cloud/records/orderRecords';
import { cartLineToItem } from '../../cloud/records/orderRules';
import type { StoredCartDraft } from './cartDrafts';
import { newOrderProblem, orderDraftKey } from './cartDrafts';
import type { CartDraftStore } from './cartDraftStore';
import { removeCartLines } from './cartLines';
import { sendIdentity, sendWasAnswered, stableText, type PendingSend } from './sendIdentity';

export interface CartSender {
  store: CartDraftStore;
  api: OrderSendsApi;
}

export type CartSendResult =
  | { kind: 'empty' } // no lines: nothing was sent
  | { kind: 'refused'; message: string } // a new order misses its table, room, phone or address
  | { kind: 'sent'; order: Order; draft: StoredCartDraft; newOrder: boolean };

const withApproval = (approvalToken: string | null | undefined) => (approvalToken ? { approvalToken } : {});

// The draft's `newOrderId` is the new order's id, so a repeat of this body
// finds the order it already made.
export function createOrderBody(draft: CartDraft): CreateOrderRequest {
  return {
    id: draft.newOrderId,
    orderType: draft.orderType,
    tableId: draft.tableId,
    roomNumber: draft.roomNumber,
    pax: draft.pax,
    waiterId: draft.waiterId,
    customerId: draft.customer?.id ?? null,
    customerName: draft.customer?.name ?? null,
    customerPhone: draft.customer?.phone ?? null,
    deliveryAddress: draft.orderType === 'DIRECT_DELIVERY' ? draft.deliveryAddress : null,
    notes: draft.notes,
    items: draft.lines.map(cartLineToItem),
    fireKot: true,
  };
}

function draftOf(store: CartDraftStore, draftKey: string): StoredCartDraft {
  const draft = store.getState().drafts[draftKey];
  if (!draft) throw new Error(`No cart draft "${draftKey}"`);
  return draft;
}

// The send is stored with the draft before it leaves, so that it outlives a
// crash, and dropped once an answer arrived.
async function sendOnce(
  { store }: CartSender,
  draftKey: string,
  send: Omit<PendingSend, 'requestId' | 'content'> & { content: unknown },
  run: (requestId: string) => Promise<Order>,
): Promise<Order> {
  const pending = sendIdentity(draftOf(store, draftKey).pendingSend, { ...send, content: stableText(send.content) });
  store.getState().setPendingSend(draftKey, pending);
  const settle = () => {
    const current: PendingSend | null | undefined = store.getState().drafts[draftKey]?.pendingSend;
    if (current?.requestId === pending.requestId) store.getState().setPendingSend(draftKey, null);
  };
  try {
    const order = await run(pending.requestId);
    settle();
    return order;
  } catch (error) {
    if (sendWasAnswered(error)) settle();
    throw error;
  }
}

// The send of more items that the cart makes as it stands.
function itemsSend(draft: StoredCartDraft, orderId: string) {
  const items: OrderItemInput[] = draft.lines.map(cartLineToItem);
  return { call: 'items' as const, orderId, content: { items, fireKot: true as const }, lineKeys: draft.lines.map((line) => line.key) };
}

// An earlier send of more items got no answer and the cart changed since: the
// next send is no repeat of it, and the lines it carried may already be on
// the order.
export function changedSinceUnansweredSend(draft: StoredCartDraft, orderId: string): boolean {
  const pending = draft.pendingSend;
  if (!pending || pending.call !== 'items' || pending.orderId !== orderId) return false;
  const send = itemsSend(draft, orderId);
  return sendIdentity(pending, { ...send, content: stableText(send.content) }) !== pending;
}

// For an existing order only the sent lines leave the cart: lines added while
// the send was on its way stay.
export async function sendCart(
  sender: CartSender,
  draftKey: string,
  orderId: string | null,
  approvalToken?: string | null,
): Promise<CartSendResult> {
  const draft = draftOf(sender.store, draftKey);
  if (draft.lines.length === 0) return { kind: 'empty' };
  const lineKeys = draft.lines.map((line) => line.key);
  if (orderId === null) {
    const message = newOrderProblem(draft);
    if (message) return { kind: 'refused', message };
    const body = createOrderBody(draft);
    const send = { call: 'order' as const, orderId: draft.newOrderId, content: body, lineKeys };
    const order = await sendOnce(sender, draftKey, send, () =>
      sender.api.createOrder({ ...body, ...withApproval(approvalToken) }),
    );
    // The dishes added while the order was on its way go on in the order's own cart.
    const unsent = removeCartLines(sender.store.getState().drafts[draftKey]?.lines ?? [], lineKeys);
    sender.store.getState().endInto(draftKey, orderDraftKey(order.id), unsent);
    return { kind: 'sent', order, draft, newOrder: true };
  }
  const send = itemsSend(draft, orderId);
  const order = await sendOnce(sender, draftKey, send, (requestId) =>
    sender.api.addItems(orderId, { ...send.content, requestId, ...withApproval(approvalToken) }),
  );
  sender.store.getState().removeLines(draftKey, lineKeys);
  return { kind: 'sent', order, draft, newOrder: false };
}

// A KOT of the order's pending items, or of one held course. The ids of the
// items it is meant to send tell a retry from a new KOT: when they changed,
// the KOT is a new one.
export function fireKot(
  sender: CartSender,
  draftKey: string,
  orderId: string,
  itemIds: readonly string[],
  courseNumber?: number,
): Promise<Order> {
  const content = { courseNumber: courseNumber ?? null, itemIds: [...itemIds].sort() };
  return sendOnce(sender, draftKey, { call: 'kots', orderId, content, lineKeys: [] }, (requestId) =>
    sender.api.fireKot(orderId, courseNumber === undefined ? { requestId } : { requestId, courseNumber }),
  );
}
