// The settlement window of one order: the split choice while items are
// unbilled, the payment of each open bill, and the paid screen at the end.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { cloudApi } from '../../cloud/cloudApi';
import { errorMessage, reportMutationError } from '../../cloud/errors';
import { useOutletData } from '../../cloud/outlet/outletData';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { orderKeys, orderQuery } from '../../cloud/queries/orderQueries';
import type { GenerateBillRequest } from '../../cloud/api/orderRequests';
import type { Invoice, Order } from '../../cloud/records/orderRecords';
import { isFullyBilledAndPaid } from '../../cloud/records/orderRules';
import { Dialog } from '../../components/Dialog';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';
import { showToast } from '../../components/toasts';
import { formatMoney } from '../../money/format';
import { browserPrinting } from '../../printing/browserPrinting';
import { printsInBrowser } from '../../printing/printMode';
import { BillTabs } from './BillTabs';
import { CHANGE_TOAST_MS } from './modes/CashPanel';
import { PaidScreen } from './PaidScreen';
import { PaymentPanel } from './PaymentPanel';
import { SplitChoice } from './split/SplitChoice';
import { cacheBill, refreshAfterPayment } from './settlementRefresh';
import type { SettlementEnvironment } from './settlementProps';
import { closeSettlement, type SettlementRequest } from './settlementRequest';
import { NOTHING_TO_BILL_TEXT, openBills, windowContent, windowTitle } from './settlementState';
import { usePrintNewlyPaid } from './usePrintNewlyPaid';
import './settle.css';

export interface SettlementWindowProps {
  request: SettlementRequest;
  environment: SettlementEnvironment;
}

export function SettlementWindow({ request, environment }: SettlementWindowProps) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const { orderId } = request;
  const loaded = useQuery(orderQuery(orderId));
  const order = loaded.data;
  const printMode = useOutletData((state) => state.data?.outlet.settings?.printMode);
  const printsHere = printsInBrowser(printMode);
  const printBills = environment.printBillsHere ?? browserPrinting.printBillsHere;
  const [pickedBillId, setPickedBillId] = useState<string | null>(null);
  const [lastChange, setLastChange] = useState(0);
  usePrintNewlyPaid(order, printsHere, printBills);

  const reloadOrder = () => void queryClient.invalidateQueries({ queryKey: orderKeys.order(orderId) });

  const createBills = useMutation({
    mutationFn: (body: GenerateBillRequest) => cloudApi.orders.generateBill(orderId, body),
    onSuccess: (billed) => {
      queryClient.setQueryData(orderKeys.order(orderId), billed);
      void queryClient.invalidateQueries({ queryKey: floorKeys.floor() });
    },
    onError: (error) => {
      reportMutationError(error);
      reloadOrder();
    },
  });

  const billPaid = (current: Order, bill: Invoice, changeDue: number) => {
    const openBefore = openBills(current).length;
    cacheBill(queryClient, orderId, bill);
    refreshAfterPayment(queryClient, orderId);
    setPickedBillId(null);
    setLastChange(changeDue);
    if (changeDue > 0 && openBefore > 1) {
      showToast({ level: 'info', title: `Return ${formatMoney(changeDue)} change`, durationMs: CHANGE_TOAST_MS });
    }
  };

  const close = () => {
    const paid = order ? isFullyBilledAndPaid(order) : false;
    closeSettlement();
    if (paid && request.returnTo) navigate(request.returnTo);
  };

  const body = () => {
    if (!order) {
      if (loaded.isError) {
        return <LoadErrorPanel message={errorMessage(loaded.error)} busy={loaded.isFetching} onRetry={() => void loaded.refetch()} />;
      }
      return <p role="status" aria-busy="true">Loading the order…</p>;
    }
    const content = windowContent(order, pickedBillId);
    switch (content.kind) {
      case 'paid':
        return (
          <PaidScreen
            order={order}
            change={lastChange}
            printsHere={printsHere}
            onPrint={(ids) => void printBills(ids, false)}
            onDone={close}
          />
        );
      case 'pay':
        return (
          <>
            {content.bills.length > 1 && <BillTabs bills={content.bills} chosenId={content.bill.id} onChoose={setPickedBillId} />}
            <PaymentPanel
              key={content.bill.id}
              order={order}
              bill={content.bill}
              environment={environment}
              onBillPaid={(bill, changeDue) => billPaid(order, bill, changeDue)}
              onBillChanged={(bill) => cacheBill(queryClient, orderId, bill)}
              reloadOrder={reloadOrder}
            />
          </>
        );
      case 'split':
        return (
          <SplitChoice
            order={order}
            items={content.items}
            seatBilling={environment.hasFeature('SEAT_BILLING')}
            focusSplit={request.focusSplit}
            printMode={printMode}
            busy={createBills.isPending}
            onCreate={(billRequest) => createBills.mutate(billRequest)}
          />
        );
      default:
        return <p className="settle-notice">{NOTHING_TO_BILL_TEXT}</p>;
    }
  };

  return (
    <Dialog title={windowTitle(order, environment.label)} onClose={close} className="settlement-window">
      {body()}
    </Dialog>
  );
}
