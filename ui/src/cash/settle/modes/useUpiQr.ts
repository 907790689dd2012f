// The dynamic UPI QR of one bill: saving the rows waiting on the counter,
// making the QR, and checking the bill when there is news of it (the button,
// the bill's own "payment.received", a reconnect of the live connection).
// There is no timed polling: a payment missed while offline is picked up by
// the check after the reconnect.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { UpiQr } from '../../../cloud/api/billingRecords';
import { cloudApi } from '../../../cloud/cloudApi';
import { reportMutationError, showError } from '../../../cloud/errors';
import { useLiveStatus } from '../../../cloud/live/live';
import { useLiveEvent } from '../../../cloud/live/useLiveEvent';
import { toast } from '../../../cloud/notifier';
import { orderKeys } from '../../../cloud/queries/orderQueries';
import type { Invoice } from '../../../cloud/records/orderRecords';
import { useMountedRef } from '../../../components/useMountedRef';
import type { UpiPanelProps } from './upiPanelProps';
import { eventConcernsBill, statusOutcome } from './upiRules';

export type QrState =
  | { kind: 'idle' }
  | { kind: 'requesting' }
  // `qrBalance`: the bill's balance when the QR was made.
  | { kind: 'shown'; qr: UpiQr; qrBalance: number }
  | { kind: 'failed'; error: unknown };

export const UPI_PAID_TOAST = 'UPI payment received';

export function useUpiQr(props: UpiPanelProps) {
  const [state, setState] = useState<QrState>({ kind: 'idle' });
  const [checking, setChecking] = useState(false);
  const mounted = useMountedRef();
  const latest = useRef(props);
  latest.current = props;
  const stateRef = useRef(state);
  stateRef.current = state;
  const paid = useRef(false);
  const checkRunning = useRef(false);
  const checkAgain = useRef(false);

  const settle = (next: QrState) => {
    if (mounted.current) setState(next);
  };

  const request = useCallback(async () => {
    const { invoice, order } = latest.current;
    setState({ kind: 'requesting' });
    let bill: Invoice = invoice;
    // Saved one by one, each leaving the list; a refusal stops here and the saved ones stay.
    for (const row of [...(latest.current.waitingRows ?? [])]) {
      try {
        bill = await cloudApi.billing.addPayment(invoice.id, row.payment);
      } catch (error) {
        reportMutationError(error, orderKeys.order(order.id));
        settle({ kind: 'idle' });
        return;
      }
      latest.current.onRowSaved?.(row.key, bill);
    }
    try {
      const qr = await cloudApi.billing.upiQr(invoice.id);
      if (!mounted.current) return;
      setState({ kind: 'shown', qr, qrBalance: bill.balanceDue });
      latest.current.display?.showWaiting(qr.amount, qr.qrString ?? null, qr.imageUrl ?? null);
    } catch (error) {
      settle({ kind: 'failed', error });
    }
  }, [mounted]);

  const runCheck = useCallback(async () => {
    const shown = stateRef.current;
    if (shown.kind !== 'shown' || paid.current) return;
    const { invoice, display, onBillPaid, onInvoiceChanged } = latest.current;
    let checked: Invoice;
    try {
      checked = await cloudApi.billing.getInvoice(invoice.id);
    } catch (error) {
      showError(error);
      return;
    }
    if (paid.current || stateRef.current !== shown) return;
    const outcome = statusOutcome(checked, shown.qrBalance);
    if (outcome === 'paid') {
      paid.current = true;
      display?.showPaid(checked.grandTotal);
      toast({ level: 'success', title: UPI_PAID_TOAST });
      onBillPaid(checked, 0);
    } else if (outcome === 'changed') {
      settle({ kind: 'idle' });
      display?.clear();
      onInvoiceChanged(checked);
    }
  }, [mounted]);

  // One check at a time; news that arrives during one asks for another after it.
  const check = useCallback(async () => {
    if (checkRunning.current) {
      checkAgain.current = true;
      return;
    }
    checkRunning.current = true;
    if (mounted.current) setChecking(true);
    try {
      do {
        checkAgain.current = false;
        await runCheck();
      } while (checkAgain.current);
    } finally {
      checkRunning.current = false;
      if (mounted.current) setChecking(false);
    }
  }, [mounted, runCheck]);

  useLiveEvent('payment.received', (payload) => {
    if (stateRef.current.kind === 'shown' && eventConcernsBill(payload, latest.current.invoice.id)) void check();
  });

  const { reconnects } = useLiveStatus();
  const seenReconnects = useRef(reconnects);
  useEffect(() => {
    if (reconnects === seenReconnects.current) return;
    seenReconnects.current = reconnects;
    if (stateRef.current.kind === 'shown') void check();
  }, [reconnects, check]);

  // Made at once when nothing waits on the counter, the first time only.
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current) return;
    asked.current = true;
    if ((latest.current.waitingRows ?? []).length === 0) void request();
  }, [request]);

  // Handing over a row that covers the balance means the bill is being paid here.
  const handedOver = useRef(false);
  const addRow: UpiPanelProps['addRow'] = (row) => {
    if (row.payment.amount >= latest.current.balance) handedOver.current = true;
    latest.current.addRow(row);
  };
  // A refused settle gives the row back: the balance is due again.
  useEffect(() => {
    if (props.balance > 0) handedOver.current = false;
  }, [props.balance]);

  // The display keeps no QR once the panel is gone without a payment.
  useEffect(
    () => () => {
      const { display, invoice } = latest.current;
      if (paid.current) return;
      if (handedOver.current) display?.showPaid(invoice.grandTotal);
      else display?.clear();
    },
    [],
  );

  return { state, checking, request, check, addRow, paid };
}
