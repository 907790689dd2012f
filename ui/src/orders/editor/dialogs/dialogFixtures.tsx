// For the dialogs' tests: an outlet, a saved table order with a sent and an
// unsent item and a bill, and the dialogs drawn as the billing screen draws
// them, against a cloud stand-in, with what they hand back to the screen kept.
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach } from 'vitest';
import { closeApprovalDialog, useApprovalDialogStore } from '../../../cash/approvals/approvalDialogStore';
import { clearCache, queryClient } from '../../../cloud/cache';
import { setToastSink } from '../../../cloud/notifier';
import { buildMenuIndex } from '../../../cloud/outlet/menuIndex';
import type { OutletData, OutletMenuItem } from '../../../cloud/outlet/outletRecords';
import type { Invoice, Order, OrderItem } from '../../../cloud/records/orderRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../../cloud/testing/cloudStandIn';
import { holdOutletData, outletDataFixture } from '../../../cloud/testing/outletFixture';
import { renderStrict } from '../../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../../components/toasts';
import { tableDraftKey, type StoredCartDraft } from '../../cart/cartDrafts';
import { cartDraftStore } from '../../cart/cartDraftStore';
import { plainDal } from '../../cart/cartFixtures';
import type { NewCartLine } from '../../cart/cartLines';
import type { CartDraftStart } from '../../../cloud/records/orderRules';
import { EditorDialogs } from './EditorDialogs';
import type { EditorDialog, EditorDialogsProps, HeaderChange } from './editorDialogTypes';
import { sentOrderItem } from '../../../cloud/testing/orderItemFixture';

export const OUTLET_ID = 'outlet-dialogs';
export const DRAFT_KEY = tableDraftKey('t4');

const dish = (id: string, name: string, more: Partial<OutletMenuItem> = {}): OutletMenuItem => ({
  id,
  name,
  categoryId: 'mains',
  basePrice: 120,
  isInStock: true,
  ...more,
});

export const dishes = {
  dal: dish('dish-dal', 'Dal Makhani'),
  naan: dish('dish-naan', 'Butter Naan', { basePrice: 40 }),
  paneer: dish('dish-paneer', 'Paneer Tikka', { isInStock: false }),
  lassi: dish('dish-lassi', 'Sweet Lassi', { isActive: false }),
  rice: dish('dish-rice', 'Jeera Rice', { isWeighable: true }),
};

export function outletData(printMode = 'AGENT', overrides: Partial<OutletData> = {}): OutletData {
  const base = outletDataFixture(OUTLET_ID);
  return {
    ...base,
    outlet: { ...base.outlet, timezone: 'Asia/Kolkata', settings: { printMode } },
    items: Object.values(dishes),
    categories: [{ id: 'mains', name: 'Mains' }],
    maxDiscountPct: 10,
    ...overrides,
  };
}

export function orderItem(id: string, more: Partial<OrderItem> = {}): OrderItem {
  return sentOrderItem({ id, version: 3, menuItemId: 'dish-dal', itemNameSnapshot: 'Dal Makhani', unitPrice: 120, kotId: 'kot-1', ...more });
}

export const bill: Invoice = {
  id: 'inv-1',
  invoiceNumber: 'B-0042',
  status: 'OPEN',
  subtotal: 360,
  discountAmount: 0,
  serviceCharge: 0,
  packagingCharge: 0,
  deliveryCharge: 0,
  taxBreakdown: { cgst: 9, sgst: 9, vat: 0, cess: 0 },
  totalTax: 18,
  roundOff: 0,
  grandTotal: 378,
  balanceDue: 378,
  printedCount: 1,
};

// Three dal sent on KOT 7, one naan typed but not sent.
export function tableOrder(more: Partial<Order> = {}): Order {
  return {
    id: 'ord-1',
    version: 5,
    orderNumber: 118,
    orderType: 'DINE_IN',
    status: 'KOT_FIRED',
    tableId: 't4',
    tableCode: 'T4',
    grandTotal: 1260.5,
    items: [
      orderItem('item-dal', { quantity: 3, lineTotal: 360 }),
      orderItem('item-naan', {
        menuItemId: 'dish-naan',
        itemNameSnapshot: 'Butter Naan',
        quantity: 2,
        unitPrice: 40,
        lineTotal: 80,
        courseStatus: 'PENDING',
        kotId: null,
        specialInstructions: 'Less butter',
      }),
    ],
    kots: [{ id: 'kot-1', kotNumber: 7, status: 'QUEUED' }],
    invoices: [bill],
    ...more,
  };
}

export interface DrawOptions {
  order?: Order | null;
  // The cart when the test made none with cartWith.
  draft?: CartDraftStart;
  selectedLineKey?: string | null;
  printMode?: string;
  outlet?: Partial<OutletData>;
  permissions?: string[]; // absent: no `can` given
  maxDiscountPct?: number;
  routes?: StandInRoutes;
  changeHeader?: (change: HeaderChange) => Promise<void>;
}

export interface DrawnDialogs {
  cloud: CloudStandIn;
  headerChanges: HeaderChange[];
  addedDishes: string[];
  changedOrders: Order[];
  cancelledOrders: Order[];
  openedDialogs: (EditorDialog | null)[];
  // The dialog the screen holds open now.
  openDialog(): EditorDialog | null;
}

let cloud: CloudStandIn | null = null;

// The cart of table T4 as the store holds it, with the lines given.
export function cartWith(lines: Partial<NewCartLine>[], start: CartDraftStart = {}): StoredCartDraft {
  const store = cartDraftStore().getState();
  store.deleteDraft(DRAFT_KEY);
  store.ensureDraft(DRAFT_KEY, { orderType: 'DINE_IN', tableId: 't4', ...start });
  for (const line of lines) store.addLine(DRAFT_KEY, { ...plainDal, ...line });
  return cartDraftStore().getState().drafts[DRAFT_KEY]!;
}

export async function drawDialogs(first: EditorDialog, options: DrawOptions = {}): Promise<DrawnDialogs> {
  const data = outletData(options.printMode, options.outlet);
  cloud = await startCloudStandIn(options.routes);
  await holdOutletData(OUTLET_ID, { data });
  setToastSink(showToast);
  const draft = cartDraftStore().getState().drafts[DRAFT_KEY] ?? cartWith([], options.draft);
  const drawn: Omit<DrawnDialogs, 'openDialog'> = {
    cloud,
    headerChanges: [],
    addedDishes: [],
    changedOrders: [],
    cancelledOrders: [],
    openedDialogs: [],
  };
  let shown: EditorDialog | null = first;
  const permissions = options.permissions;

  function Screen() {
    const [dialog, setDialog] = useState<EditorDialog | null>(first);
    shown = dialog;
    const props: EditorDialogsProps = {
      dialog,
      openDialog: (next) => {
        drawn.openedDialogs.push(next);
        setDialog(next);
      },
      order: options.order === undefined ? tableOrder() : options.order,
      draftKey: DRAFT_KEY,
      draft,
      selectedLineKey: options.selectedLineKey ?? null,
      outlet: data,
      index: buildMenuIndex(data),
      changeHeader: async (change) => {
        drawn.headerChanges.push(change);
        await options.changeHeader?.(change);
      },
      addDish: (added) => drawn.addedDishes.push(added.id),
      onOrderChanged: (order) => drawn.changedOrders.push(order),
      onOrderCancelled: (order) => drawn.cancelledOrders.push(order),
      ...(permissions ? { can: (code: string) => permissions.includes(code) } : {}),
      ...(options.maxDiscountPct !== undefined ? { maxDiscountPct: options.maxDiscountPct } : {}),
    };
    return <EditorDialogs {...props} />;
  }

  renderStrict(
    <QueryClientProvider client={queryClient}>
      <Screen />
    </QueryClientProvider>,
  );
  return { ...drawn, openDialog: () => shown };
}

export function callsTo(route: string) {
  return (cloud?.requests ?? []).filter((call) => `${call.method} ${call.path.split('?')[0]}` === route);
}

// The service's answer to a call it refuses.
export function refusal(status: number, code: string, message: string) {
  return { status, body: { error: { code, message, details: null, requestId: `req-${code}` } } };
}

export const pendingApproval = () => useApprovalDialogStore.getState().pending?.request;
export const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

export const toastTitles = () => useToastStore.getState().toasts.map((toast) => `${toast.level}: ${toast.title}`);

export function dialogTests() {
  afterEach(async () => {
    cleanup();
    closeApprovalDialog(null);
    clearCache();
    clearToasts();
    cartDraftStore().setState({ drafts: {} });
    localStorage.clear();
    await cloud?.close();
    cloud = null;
  });
}
