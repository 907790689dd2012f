// Sending the cart as the billing screen does it: the checks of a new order,
// the approval of no-charge lines or of a printed bill, the header extras of
// a new order, and the way back when a lost answer left an order behind.
import type { ApprovalRequest } from '../../cash/approvals/approvalTypes';
import { runWithApproval } from '../../cash/approvals/runWithApproval';
import { isApiError } from '../../cloud/apiError';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { Order } from '../../cloud/records/orderRecords';
import { formatQuantity } from '../../money/format';
import type { StoredCartDraft } from '../cart/cartDrafts';
import { newOrderProblem, orderDraftKey } from '../cart/cartDrafts';
import { adoptCreatedOrder, takeSentLines } from '../cart/cartAdoption';
import { changedSinceUnansweredSend, sendCart, type CartSender } from '../cart/cartSender';
import type { HeaderChange } from './dialogs/editorDialogTypes';

export interface CartSendContext {
  sender: CartSender;
  index: MenuIndex;
  hasPermission(code: string): boolean;
  loadOrder(orderId: string): Promise<Order>;
  // The new order's header extras; resolves with the order as it then stands.
  applyExtras(order: Order, extras: Pick<HeaderChange, 'serviceChargeEnabled' | 'couponCode' | 'discount'>): Promise<Order>;
}

export type CartSendOutcome =
  | { kind: 'stopped' } // nothing sent: a check failed, or no approval
  | { kind: 'unchanged'; order: Order } // no lines: the order as it is
  | { kind: 'sent'; order: Order; before: Order | null; lineCount: number; newOrder: boolean };

export function dishName(index: MenuIndex, menuItemId: string): string {
  return index.itemsById.get(menuItemId)?.name ?? 'Item no longer on the menu';
}

export function cartSendApproval(
  draft: StoredCartDraft,
  label: string,
  entityId: string,
  context: Pick<CartSendContext, 'index' | 'hasPermission'>,
): ApprovalRequest {
  const free = draft.lines.filter((line) => line.isNc);
  if (free.length > 0) {
    const names = free.map((line) => `${formatQuantity(line.quantity)} × ${dishName(context.index, line.menuItemId)}`);
    return {
      action: 'NC_KOT',
      entityType: 'ORDER',
      entityId,
      summary: `No-charge on ${label}: ${names.join(', ')}`,
      preApprove: !context.hasPermission('CAN_ISSUE_NC_KOT'),
    };
  }
  return {
    action: 'EDIT_PRINTED_BILL',
    entityType: 'ORDER',
    entityId,
    summary: `Add items to ${label} after the bill was printed`,
  };
}

const idempotencyConflict = (error: unknown) => isApiError(error) && error.code === 'IDEMPOTENCY_CONFLICT';

// `onNewOrder` is told the new order's id as soon as it exists, before the
// header extras go, so the screen follows it even when those fail.
export async function sendScreenCart(
  context: CartSendContext,
  draftKey: string,
  order: Order | null,
  label: string,
  onNewOrder: (order: Order) => void,
  warn: (message: string) => void,
): Promise<CartSendOutcome> {
  let draft = context.sender.store.getState().drafts[draftKey];
  if (!draft || draft.lines.length === 0) {
    if (order) return { kind: 'unchanged', order };
    warn('Add items first');
    return { kind: 'stopped' };
  }
  const problem = order ? null : newOrderProblem(draft);
  if (problem) {
    warn(problem);
    return { kind: 'stopped' };
  }
  // More items whose send got no answer, and the cart changed since: the
  // order is read first, so that the lines that send delivered leave the
  // cart, and only the rest is sent (and counted).
  if (order && changedSinceUnansweredSend(draft, order.id)) {
    const current = await context.loadOrder(order.id);
    takeSentLines(context.sender.store, draftKey, current);
    draft = context.sender.store.getState().drafts[draftKey];
    if (!draft || draft.lines.length === 0) return { kind: 'sent', order: current, before: order, lineCount: 0, newOrder: false };
  }
  const request = cartSendApproval(draft, label, order?.id ?? draft.newOrderId, context);
  let result;
  try {
    result = await runWithApproval(request, (token) => sendCart(context.sender, draftKey, order?.id ?? null, token));
  } catch (error) {
    if (order || !idempotencyConflict(error)) throw error;
    return recoverCreatedOrder(context, draftKey, draft, label, onNewOrder, warn);
  }
  if (!result) return { kind: 'stopped' };
  if (result.kind === 'empty') return order ? { kind: 'unchanged', order } : { kind: 'stopped' };
  if (result.kind === 'refused') {
    warn(result.message);
    return { kind: 'stopped' };
  }
  if (!result.newOrder) {
    return { kind: 'sent', order: result.order, before: order, lineCount: result.draft.lines.length, newOrder: false };
  }
  onNewOrder(result.order);
  const withExtras = await context.applyExtras(result.order, result.draft);
  return { kind: 'sent', order: withExtras, before: null, lineCount: result.draft.lines.length, newOrder: true };
}

// The cart's new order was made by an earlier send whose answer was lost, and
// the cart changed since. That order is taken as this screen's; the lines it
// does not hold yet go to it as more items.
async function recoverCreatedOrder(
  context: CartSendContext,
  draftKey: string,
  draft: StoredCartDraft,
  label: string,
  onNewOrder: (order: Order) => void,
  warn: (message: string) => void,
): Promise<CartSendOutcome> {
  const created = await context.loadOrder(draft.newOrderId);
  const remaining = adoptCreatedOrder(context.sender.store, draftKey, created);
  onNewOrder(created);
  const withExtras = await context.applyExtras(created, draft);
  // The lines the lost send delivered are not this send's: it counts only
  // what it adds.
  const more =
    remaining === 0 ? null : await sendScreenCart(context, orderDraftKey(created.id), withExtras, label, onNewOrder, warn);
  if (more?.kind !== 'sent') return { kind: 'sent', order: withExtras, before: null, lineCount: 0, newOrder: true };
  return { ...more, before: null, newOrder: true };
}
