// The billing screen's actions: KOT, Bill, Settle, reprints, a held course,
// the order menu's calls and header changes, each under the screen's busy
// state and with the shared failure report.
import { useQueryClient } from '@tanstack/react-query';
import { useMemo } from 'react';
import { requestSettlement } from '../../cash/settle/settlementRequest';
import { runWithApproval } from '../../cash/approvals/runWithApproval';
import { isApiError } from '../../cloud/apiError';
import { cloudApi } from '../../cloud/cloudApi';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { orderKeys } from '../../cloud/queries/orderQueries';
import { orderSends } from '../../cloud/api/orderSends';
import { courseLabel } from '../../cloud/records/orderEnums';
import type { Invoice, Order } from '../../cloud/records/orderRecords';
import { isItemNew, isItemUnbilled, liveInvoices } from '../../cloud/records/orderRules';
import { showToast } from '../../components/toasts';
import { browserPrinting } from '../../printing/browserPrinting';
import { printsInBrowser } from '../../printing/printMode';
import { cartDraftStore } from '../cart/cartDraftStore';
import { fireKot } from '../cart/cartSender';
import { sendScreenCart, type CartSendContext, type CartSendOutcome } from './cartSends';
import type { HeaderChange } from './dialogs/editorDialogTypes';
import type { EditorSession } from './editorSession';
import { headerExtras, headerPatchApproval, headerPatchBody } from './headerPatch';
import { reportEditorFailure } from './sendFailure';
import { useEditorBusy } from './useEditorBusy';

export interface BillingActionsSetup {
  draftKey: string;
  order: Order | null;
  // The order's name in toasts and approval summaries; the cart's before it is one.
  labelOf(order: Order | null): string;
  backTo: string;
  index: MenuIndex;
  session: EditorSession;
  printMode: string | null | undefined;
  onOrderCreated(orderId: string): void;
}

const warn = (title: string) => showToast({ level: 'warning', title });
const info = (title: string) => showToast({ level: 'info', title });
const success = (title: string) => showToast({ level: 'success', title });

const itemsWord = (count: number) => `${count} ${count === 1 ? 'item' : 'items'}`;

// The lines this send added; none when an earlier send whose answer was lost
// had delivered them all.
export function kotSentText(outcome: Extract<CartSendOutcome, { kind: 'sent' }>): string {
  const count = outcome.lineCount > 0 ? ` · ${itemsWord(outcome.lineCount)}` : '';
  const token = outcome.newOrder && outcome.order.tokenNumber ? ` · Token ${outcome.order.tokenNumber}` : '';
  return `KOT sent${count}${token}`;
}

const openInvoices = (order: Order): Invoice[] =>
  liveInvoices(order).filter((invoice) => invoice.status === 'OPEN' || invoice.status === 'PARTIALLY_PAID');

export function useBillingActions(setup: BillingActionsSetup) {
  const queryClient = useQueryClient();
  const { busy, run } = useEditorBusy();
  const { draftKey, order, labelOf, session } = setup;

  return useMemo(() => {
    const label = labelOf(order);
    const orderKey = order ? orderKeys.order(order.id) : undefined;
    const sender = { store: cartDraftStore(), api: orderSends };
    const cache = (changed: Order) => queryClient.setQueryData(orderKeys.order(changed.id), changed);
    const refreshFloor = () => void queryClient.invalidateQueries({ queryKey: floorKeys.floor() });
    const refreshLists = () => {
      refreshFloor();
      void queryClient.invalidateQueries({ queryKey: orderKeys.running() });
    };
    // A stale order reloads in this screen's cache; the shared report says why.
    const fail = (error: unknown, reloadKey = orderKey) => {
      if (isApiError(error) && error.code === 'STALE_VERSION' && reloadKey) {
        void queryClient.invalidateQueries({ queryKey: reloadKey });
      }
      reportEditorFailure(error, refreshFloor);
    };
    const guarded = (name: Parameters<typeof run>[0], action: () => Promise<void>) =>
      run(name, async () => {
        try {
          await action();
        } catch (error) {
          fail(error);
        }
      });

    const patchOrder = async (current: Order, change: HeaderChange): Promise<Order | undefined> => {
      const changed = await runWithApproval(headerPatchApproval(current, change, labelOf(current)), (approvalToken) =>
        cloudApi.orders.update(current.id, { ...headerPatchBody(current, change), ...(approvalToken ? { approvalToken } : {}) }),
      );
      if (changed) cache(changed);
      return changed;
    };

    const sendContext: CartSendContext = {
      sender,
      index: setup.index,
      hasPermission: session.hasPermission,
      loadOrder: async (orderId) => {
        const loaded = await cloudApi.orders.get(orderId);
        cache(loaded);
        return loaded;
      },
      applyExtras: async (created, draft) => {
        const change = headerExtras(draft, created);
        if (!change) return created;
        try {
          return (await patchOrder(created, change)) ?? created;
        } catch (error) {
          showToast({ level: 'error', title: 'The order was sent, but the discount could not be applied' });
          fail(error, orderKeys.order(created.id));
          return created;
        }
      },
    };

    // The cart goes first in KOT, Bill and Settle; null when it stopped.
    const sendTheCart = async (): Promise<CartSendOutcome> => {
      const outcome = await sendScreenCart(
        sendContext,
        draftKey,
        order,
        label,
        (created) => {
          cache(created);
          setup.onOrderCreated(created.id);
        },
        warn,
      );
      if (outcome.kind !== 'sent') return outcome;
      cache(outcome.order);
      refreshLists();
      void browserPrinting.printNewKotsHere(outcome.before, outcome.order);
      return outcome;
    };

    const orderOf = (outcome: CartSendOutcome) => (outcome.kind === 'stopped' ? null : outcome.order);

    const fireAndPrint = async (current: Order, itemIds: string[], courseNumber?: number) => {
      const fired = await fireKot(sender, draftKey, current.id, itemIds, courseNumber);
      cache(fired);
      refreshLists();
      void browserPrinting.printNewKotsHere(current, fired);
      return fired;
    };

    const reprintInvoices = async (invoices: readonly Invoice[]) => {
      const reprinted: string[] = [];
      for (const invoice of invoices) {
        const done = await runWithApproval(
          {
            action: 'REPRINT_BILL',
            entityType: 'INVOICE',
            entityId: invoice.id,
            summary: `Reprint bill ${invoice.invoiceNumber}`,
            preApprove: !session.hasPermission('CAN_REPRINT_BILL'),
          },
          (approvalToken) => cloudApi.billing.reprint(invoice.id, approvalToken).then(() => true),
        );
        if (done) reprinted.push(invoice.id);
      }
      if (printsInBrowser(setup.printMode)) await browserPrinting.printBillsHere(reprinted, true);
      else if (reprinted.length > 0) success('Duplicate bill sent to the printer');
    };

    const settle = (startOnSplit: boolean) =>
      guarded('settle', async () => {
        const sent = orderOf(await sendTheCart());
        if (sent) requestSettlement({ orderId: sent.id, returnTo: setup.backTo, focusSplit: startOnSplit });
      });

    return {
      busy,
      refreshLists,
      kot: () =>
        guarded('kot', async () => {
          const lines = sender.store.getState().drafts[draftKey]?.lines.length ?? 0;
          if (lines > 0) {
            const outcome = await sendTheCart();
            if (outcome.kind === 'sent') success(kotSentText(outcome));
            return;
          }
          const pending = (order?.items ?? []).filter(isItemNew);
          if (!order || pending.length === 0) {
            info('Nothing new to send to the kitchen');
            return;
          }
          await fireAndPrint(order, pending.map((item) => item.id));
          success('KOT sent');
        }),
      bill: () =>
        guarded('bill', async () => {
          const sent = orderOf(await sendTheCart());
          if (!sent) return;
          const open = openInvoices(sent);
          if (!(sent.items ?? []).some(isItemUnbilled) && open.length > 0) {
            await reprintInvoices(open);
            return;
          }
          const billed = await cloudApi.orders.generateBill(sent.id, { split: { mode: 'FULL' }, print: true });
          cache(billed);
          refreshLists();
          await browserPrinting.printNewBillsHere(sent, billed);
          success('Bill printed');
        }),
      settle: () => settle(false),
      splitBill: () => settle(true),
      reprintInvoice: (invoice: Invoice) => guarded('bill', () => reprintInvoices([invoice])),
      fireCourse: (courseNumber: number) =>
        guarded('kot', async () => {
          if (!order) return;
          const held = (order.items ?? []).filter(
            (item) => isItemUnbilled(item) && item.courseStatus === 'HELD' && item.courseNumber === courseNumber,
          );
          await fireAndPrint(
            order,
            held.map((item) => item.id),
            courseNumber,
          );
          success(`${courseLabel(courseNumber) ?? `Course ${courseNumber}`} sent to the kitchen`);
        }),
      reprintKot: (kotId: string, kotNumber: string | number) =>
        guarded('save', async () => {
          if (!order) return;
          cache(await cloudApi.orders.reprintKot(order.id, kotId));
          await browserPrinting.printKotJobsHere([kotId]);
          success(`KOT ${kotNumber} sent again`);
        }),
      markServed: () =>
        guarded('save', async () => {
          if (!order) return;
          cache(await cloudApi.orders.markServed(order.id));
          refreshLists();
          success('Marked as served');
        }),
      // Before the first KOT the cart's header changes at once.
      changeHeader: async (change: HeaderChange): Promise<void> => {
        if (!order) {
          const { removeOfferId, ...patch } = change;
          void removeOfferId;
          sender.store.getState().patchHeader(draftKey, patch);
          return;
        }
        await guarded('save', async () => {
          const wasBilled = order.status === 'BILLED';
          const changed = await patchOrder(order, change);
          if (changed && wasBilled && changed.status !== 'BILLED') {
            info('The printed bill was cancelled. Print a new one when the order is ready.');
          }
        });
      },
      cache,
    };
  }, [busy, run, queryClient, draftKey, order, labelOf, session, setup.index, setup.backTo, setup.printMode, setup.onOrderCreated]);
}

export type BillingActions = ReturnType<typeof useBillingActions>;
