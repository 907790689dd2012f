// A cart whose new order the service already holds (an earlier send's answer
// was lost): the cart ends, and its lines that are not on that order yet move
// to the order's own cart. Items carry the line's key as their id.
import type { Order } from '../../cloud/records/orderRecords';
import { orderDraftKey } from './cartDrafts';
import type { CartDraftStore } from './cartDraftStore';

// The number of lines still to send.
export function adoptCreatedOrder(store: CartDraftStore, draftKey: string, order: Order): number {
  const onOrder = new Set((order.items ?? []).map((item) => item.id));
  const unsent = (store.getState().drafts[draftKey]?.lines ?? []).filter((line) => !onOrder.has(line.key));
  const orderKey = orderDraftKey(order.id);
  store.getState().endInto(draftKey, orderKey, unsent);
  return unsent.length === 0 ? 0 : (store.getState().drafts[orderKey]?.lines.length ?? unsent.length);
}

// The order on the screen may already hold lines of its cart: a send whose
// answer was lost, or whose answer comes after the live news of the order.
// Those lines went to the kitchen, so they leave the cart (else the screen
// shows them twice and its totals count them twice); when the order is the
// one this cart was making, the cart is adopted by it. True when adopted.
export function takeSentLines(store: CartDraftStore, draftKey: string, order: Order): boolean {
  const draft = store.getState().drafts[draftKey];
  if (!draft) return false;
  if (draft.newOrderId === order.id && draftKey !== orderDraftKey(order.id)) {
    adoptCreatedOrder(store, draftKey, order);
    return true;
  }
  const onOrder = new Set((order.items ?? []).map((item) => item.id));
  const sent = draft.lines.filter((line) => onOrder.has(line.key)).map((line) => line.key);
  if (sent.length > 0) store.getState().removeLines(draftKey, sent);
  return false;
}
