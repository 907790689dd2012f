// The order panel's dialogs: which one is open, and what the billing screen
// lends them. Header changes go back to the screen, which patches the draft or
// the order; the item, order and bill dialogs make their own calls.
import type { OutletData, OutletMenuItem } from '../../../cloud/outlet/outletRecords';
import type { MenuIndex } from '../../../cloud/outlet/menuIndex';
import type { Order } from '../../../cloud/records/orderRecords';
import type { DraftHeaderPatch, StoredCartDraft } from '../../cart/cartDrafts';

export type EditorDialog =
  | { kind: 'customer' }
  | { kind: 'discount' }
  | { kind: 'noCharge' }
  | { kind: 'editItem'; itemId: string }
  | { kind: 'cancelItem'; itemId: string }
  | { kind: 'cancelOrder' }
  | { kind: 'voidBill'; invoiceId: string };

// A header change as the dialogs ask for it; `removeOfferId` only for a saved order.
export type HeaderChange = DraftHeaderPatch & { removeOfferId?: string };

export interface EditorDialogsProps {
  dialog: EditorDialog | null;
  openDialog(next: EditorDialog | null): void;
  // The saved order, or null before the first KOT made one.
  order: Order | null;
  draftKey: string;
  draft: StoredCartDraft;
  // The cart line tapped last (the no-charge dialog preselects it).
  selectedLineKey: string | null;
  outlet: OutletData;
  index: MenuIndex;
  // The screen's own header flow: the draft at once, or PATCH /orders/{id}
  // with its approvals. Resolves when done; a failure is already reported.
  changeHeader(change: HeaderChange): Promise<void>;
  // One of a dish, as a tap on its tile adds it (the customer's favourites).
  addDish(dish: OutletMenuItem): void;
  // Every order the dialogs' calls answer; the screen caches and shows it.
  onOrderChanged(order: Order): void;
  // After the order was cancelled: the screen refreshes its lists and goes back.
  onOrderCancelled(order: Order): void;
  // The signed-in user's permission (the owner has all): without it an item,
  // order or bill action asks a manager first. Absent: no question first, and
  // the service asks for the approval when it is needed.
  can?(permission: string): boolean;
  // The role's discount limit in percent, for the discount dialog's note;
  // absent: the outlet data's.
  maxDiscountPct?: number | null;
}
