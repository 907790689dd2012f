// The billing screen: the menu panel on the left, the order panel on the
// right with the header, bills, sent items, cart, totals and actions.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { errorMessage } from '../../cloud/errors';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletData, OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { orderQuery } from '../../cloud/queries/orderQueries';
import { isOrderClosed } from '../../cloud/records/orderEnums';
import type { CartLine, Order } from '../../cloud/records/orderRecords';
import type { CartDraftStart } from '../../cloud/records/orderRules';
import { liveInvoices } from '../../cloud/records/orderRules';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';
import { ScreenGuide } from '../../components/guides/ScreenGuide';
import { useShortcuts } from '../../components/shortcuts';
import { showToast } from '../../components/toasts';
import { useMinuteClock } from '../../time/useClocks';
import { takeSentLines } from '../cart/cartAdoption';
import { cartDraftStore, useCartDrafts } from '../cart/cartDraftStore';
import { plainCartLine, type NewCartLine } from '../cart/cartLines';
import { DishDialog } from '../menu/DishDialog';
import { dishNeedsDialog } from '../menu/dishNeedsDialog';
import { outOfStockWarning } from '../menu/searchKeys';
import { MenuPanel } from '../menu/MenuPanel';
import { useOrderPricingContext } from '../pricing/orderPricingContext';
import { ActionButtons } from './ActionButtons';
import { BillsStrip } from './BillsStrip';
import { BILLING_GUIDE_ID, BILLING_GUIDE_STEPS } from './billingGuide';
import { CartList } from './CartList';
import { CartLinePrices } from './cartLinePrices';
import { EditorDialogs } from './dialogs/EditorDialogs';
import type { EditorDialog } from './dialogs/editorDialogTypes';
import type { EditorSession } from './editorSession';
import { OrderHeader, type HeaderValues } from './OrderHeader';
import { serviceChargeOf } from './serviceCharge';
import { TableMoveDialog, type TableMove } from './TableMoveDialog';
import { useDisplayFeed } from './useDisplayFeed';
import { useOrderTotals } from './useOrderTotals';
import { SentItems } from './SentItems';
import { TotalsPanel } from './TotalsPanel';
import { useBillingActions } from './useBillingActions';
import '../../styles/editor.css';

export interface OrderEditorProps {
  session: EditorSession;
  data: OutletData;
  index: MenuIndex;
  draftKey: string;
  start: CartDraftStart;
  orderId: string | null;
  // Where back goes; null: no back arrow (the quick screen).
  backTo: string;
  showBack: boolean;
  // The title before an order exists, and for a table always.
  title(order: Order | null): string;
  label(order: Order | null): string;
  onOrderCreated(orderId: string): void;
  headerExtra?: ReactNode;
  typeChoice?: ReactNode;
}

// The dish dialog: a new line of a dish, or a cart line changed.
type DishChoice = { dish: OutletMenuItem; quantity: number; line: CartLine | null };

function useEditorOrder(orderId: string | null) {
  const query = useQuery({ ...orderQuery(orderId ?? ''), enabled: orderId !== null });
  return { order: orderId ? (query.data ?? null) : null, query };
}

export function OrderEditor(props: OrderEditorProps) {
  const { session, data, index, draftKey } = props;
  const navigate = useNavigate();
  const { order, query } = useEditorOrder(props.orderId);
  const draft = useCartDrafts((state) => state.drafts[draftKey] ?? null);
  const [dialog, setDialog] = useState<EditorDialog | null>(null);
  const [dish, setDish] = useState<DishChoice | null>(null);
  const [selectedLineKey, setSelectedLineKey] = useState<string | null>(null);
  const [move, setMove] = useState<TableMove | null>(null);
  const minute = useMinuteClock();

  // The screen's cart exists from its first visit. Only a new key starts it:
  // the start changing under the same key (the table's cart just became its
  // order's) must not make a second cart beside the order's.
  const start = useRef(props.start);
  start.current = props.start;
  useEffect(() => {
    cartDraftStore().getState().ensureDraft(draftKey, start.current);
  }, [draftKey]);

  // Lines the shown order already holds (a send whose answer was lost) leave
  // the cart; the cart that made the order follows it.
  const { onOrderCreated } = props;
  useEffect(() => {
    if (order && takeSentLines(cartDraftStore(), draftKey, order)) onOrderCreated(order.id);
  }, [order, draftKey, onOrderCreated]);

  const orderType = order?.orderType ?? draft?.orderType ?? 'DINE_IN';
  const tableId = order?.tableId ?? draft?.tableId ?? null;
  const context = useOrderPricingContext(data, index, { orderType, channel: order?.channel, tableId });
  const actions = useBillingActions({
    draftKey,
    order,
    labelOf: props.label,
    backTo: props.backTo,
    index,
    session,
    printMode: data.outlet.settings?.printMode,
    onOrderCreated: props.onOrderCreated,
  });

  const linePrices = useMemo(() => new CartLinePrices(context, index), [context, index]);
  const pricedLines = useMemo(() => (draft?.lines ?? []).map((line) => linePrices.of(line)), [draft?.lines, linePrices]);
  const totals = useOrderTotals(data, order, draft, minute);
  useDisplayFeed(props.label(order), order, pricedLines, index, totals);

  const addLine = useCallback(
    (line: NewCartLine) => cartDraftStore().getState().addLine(draftKey, line),
    [draftKey],
  );
  const pick = useCallback(
    (picked: OutletMenuItem, quantity: number) => {
      const warning = outOfStockWarning(picked);
      if (warning) {
        showToast({ level: 'warning', title: warning });
        return;
      }
      if (dishNeedsDialog(picked)) setDish({ dish: picked, quantity, line: null });
      else addLine(plainCartLine(picked.id, quantity));
    },
    [addLine],
  );

  // The cart's rows redraw only when their own line changes.
  const cartHandlers = useMemo(
    () => ({
      quantity: (line: CartLine, quantity: number, weighed: boolean) =>
        cartDraftStore().getState().setQuantity(draftKey, line.key, quantity, weighed),
      remove: (line: CartLine) => cartDraftStore().getState().removeLines(draftKey, [line.key]),
      open: (line: CartLine) => {
        const lineDish = index.itemsById.get(line.menuItemId);
        if (lineDish) setDish({ dish: lineDish, quantity: line.quantity, line });
      },
    }),
    [draftKey, index],
  );

  const closed = order ? isOrderClosed(order.status) : false;
  const cartEmpty = (draft?.lines.length ?? 0) === 0;
  const noCharge = () => {
    if (cartEmpty) showToast({ level: 'info', title: 'Add items first, then mark them no-charge' });
    else setDialog({ kind: 'noCharge' });
  };
  useShortcuts(
    { F2: actions.kot, F4: actions.bill, F8: actions.settle, F9: noCharge },
    { enabled: dialog === null && dish === null && move === null && !closed },
  );

  if (props.orderId && !order) {
    return (
      <div className="billing-screen">
        <div className="billing-screen__menu">
          <MenuPanel context={context} onPick={pick} />
        </div>
        <div className="billing-screen__order">
          {query.isError ? (
            <LoadErrorPanel message={errorMessage(query.error)} busy={query.isFetching} onRetry={() => void query.refetch()} />
          ) : (
            <p className="order-panel__loading">Loading the order…</p>
          )}
        </div>
      </div>
    );
  }

  const values: HeaderValues = order
    ? {
        orderType: order.orderType,
        pax: order.pax ?? 1,
        waiterId: order.waiterId ?? null,
        customerName: order.customerName ?? null,
        customerPhone: order.customerPhone ?? null,
        deliveryAddress: order.deliveryAddress ?? null,
      }
    : {
        orderType,
        pax: draft?.pax ?? 1,
        waiterId: draft?.waiterId ?? null,
        customerName: draft?.customer?.name ?? null,
        customerPhone: draft?.customer?.phone ?? null,
        deliveryAddress: draft?.deliveryAddress ?? null,
      };
  const items = order?.items ?? [];
  const invoices = order ? liveInvoices(order) : [];
  const courseFiring = session.hasFeature('COURSE_FIRING');
  const serviceCharge = serviceChargeOf(data, index, order, draft, tableId);
  const manualDiscount = Boolean(order ? order.discount && !order.discount.couponCode : draft?.discount);
  // Codes applied to the order (or typed into the cart before it is one).
  const offerCodesExist = order
    ? (order.offerCodes?.length ?? 0) > 0 || Boolean(order.discount?.couponCode)
    : Boolean(draft?.couponCode);
  const cartLines = draft?.lines ?? [];

  return (
    <div className="billing-screen">
      <div className="billing-screen__menu">
        <MenuPanel context={context} onPick={pick} />
      </div>
      <section className="billing-screen__order order-panel" aria-label="Order">
        <OrderHeader
          title={props.title(order)}
          order={order}
          values={values}
          onBack={props.showBack ? () => navigate(props.backTo) : null}
          extra={props.headerExtra}
          typeChoice={order ? null : props.typeChoice}
          staff={data.staff ?? []}
          canTransfer={session.hasPermission('CAN_TRANSFER_TABLE')}
          actions={actions}
          onCustomer={() => setDialog({ kind: 'customer' })}
          onCancelOrder={() => setDialog({ kind: 'cancelOrder' })}
          onMove={setMove}
        />
        <BillsStrip
          invoices={invoices}
          onReprint={actions.reprintInvoice}
          onVoid={(invoice) => setDialog({ kind: 'voidBill', invoiceId: invoice.id })}
        />
        <div className="order-panel__lines" data-guide="cart">
          <SentItems
            items={items}
            index={index}
            courseFiring={courseFiring}
            readOnly={closed}
            onCancel={(item) => setDialog({ kind: 'cancelItem', itemId: item.id })}
            onEdit={(item) => setDialog({ kind: 'editItem', itemId: item.id })}
            onFire={actions.fireCourse}
          />
          <CartList
            lines={pricedLines}
            index={index}
            courseFiring={courseFiring}
            selectedKey={selectedLineKey}
            onSelect={setSelectedLineKey}
            onQuantity={cartHandlers.quantity}
            onRemove={cartHandlers.remove}
            onOpen={cartHandlers.open}
          />
          {items.length === 0 && cartLines.length === 0 && (
            <div className="order-panel__empty">
              <p>No items yet</p>
              <p>Tap an item, or type its shortcode and press Enter. 101*2 adds two.</p>
            </div>
          )}
        </div>
        {totals && (
          <TotalsPanel
            totals={totals}
            manualDiscount={manualDiscount}
            offerCodesExist={offerCodesExist}
            closed={closed}
            canRemoveOffers={Boolean(order) && !closed}
            serviceCharge={serviceCharge}
            onDiscount={() => setDialog({ kind: 'discount' })}
            onRemoveOffer={(offer) => void actions.changeHeader({ removeOfferId: offer.offerId })}
            onServiceCharge={(enabled) => void actions.changeHeader({ serviceChargeEnabled: enabled })}
          />
        )}
        <ActionButtons
          busy={actions.busy}
          grandTotal={totals?.grandTotal ?? 0}
          reprint={order?.status === 'BILLED' && cartEmpty}
          disabled={closed}
          onKot={actions.kot}
          onSettle={actions.settle}
          onBill={actions.bill}
          onNoCharge={noCharge}
        />
      </section>
      {draft && (
        <EditorDialogs
          dialog={dialog}
          openDialog={setDialog}
          order={order}
          draftKey={draftKey}
          draft={draft}
          selectedLineKey={selectedLineKey}
          outlet={data}
          index={index}
          changeHeader={actions.changeHeader}
          can={session.hasPermission}
          maxDiscountPct={session.maxDiscountPct}
          addDish={(favourite) => pick(favourite, 1)}
          onOrderChanged={actions.cache}
          onOrderCancelled={(cancelled) => {
            actions.cache(cancelled);
            actions.refreshLists();
            navigate(props.backTo);
          }}
        />
      )}
      {dish && (
        <DishDialog
          dish={dish.dish}
          context={context}
          quantity={dish.quantity}
          line={dish.line}
          features={{ seats: session.hasFeature('SEAT_BILLING'), courses: session.hasFeature('COURSE_FIRING') }}
          onSubmit={(fields) => {
            if (dish.line) cartDraftStore().getState().replaceLine(draftKey, dish.line.key, fields);
            else addLine(fields);
            setDish(null);
          }}
          onClose={() => setDish(null)}
        />
      )}
      {move && order?.tableId && (
        <TableMoveDialog
          move={move}
          source={{ orderId: order.id, tableId: order.tableId, label: props.label(order) }}
          onClose={() => setMove(null)}
        />
      )}
      <ScreenGuide id={BILLING_GUIDE_ID} steps={BILLING_GUIDE_STEPS} />
    </div>
  );
}
