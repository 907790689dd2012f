// The order is paid: the change to hand back, the e-bill on WhatsApp and,
// where bills print in the browser, the bill.
import { useMutation } from '@tanstack/react-query';
import { CircleCheck } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { cloudApi } from '../../cloud/cloudApi';
import { showError } from '../../cloud/errors';
import type { Order } from '../../cloud/records/orderRecords';
import { liveInvoices } from '../../cloud/records/orderRules';
import { showToast } from '../../components/toasts';
import { toPaise } from '../../money/money';
import { formatMoney } from '../../money/format';
import { normalisePhone } from '../../components/phoneNumber';

export interface PaidScreenProps {
  order: Order;
  // The change of the last payment, 0 when it gave none.
  change: number;
  printsHere: boolean;
  onPrint(invoiceIds: string[]): void;
  onDone(): void;
}

export function PaidScreen({ order, change, printsHere, onPrint, onDone }: PaidScreenProps) {
  const bills = liveInvoices(order);
  const received = bills.reduce((sum, bill) => sum + toPaise(bill.grandTotal), 0) / 100;
  const [typed, setTyped] = useState(order.customerPhone ?? '');
  const mobile = normalisePhone(typed);
  const phoneId = useId();
  const done = useRef<HTMLButtonElement>(null);
  // After the dialog has placed its own focus, Done takes it: Enter closes.
  useEffect(() => {
    const timer = setTimeout(() => done.current?.focus());
    return () => clearTimeout(timer);
  }, []);
  const send = useMutation({
    mutationFn: async (to: string) => {
      for (const bill of bills) await cloudApi.billing.send(bill.id, to);
    },
    onSuccess: () => showToast({ level: 'success', title: 'E-bill sent on WhatsApp' }),
    onError: (error) => showError(error),
  });

  return (
    <div className="paid-screen">
      <CircleCheck className="paid-screen__mark" size={56} aria-hidden />
      {change > 0 ? (
        <p className="paid-screen__change">
          Return change <strong className="paid-screen__amount">{formatMoney(change)}</strong>
        </p>
      ) : (
        <p className="paid-screen__received">{formatMoney(received)} received</p>
      )}
      {order.tokenNumber ? <p className="paid-screen__token">Token {order.tokenNumber}</p> : null}
      <div className="paid-screen__send">
        <label className="field__label" htmlFor={phoneId}>
          Send e-bill on WhatsApp
        </label>
        <input
          id={phoneId}
          className="field__input"
          inputMode="tel"
          autoComplete="off"
          placeholder="98765 43210"
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
        />
        <button
          type="button"
          className="button button--quiet"
          disabled={!mobile || send.isPending || send.isSuccess}
          aria-busy={send.isPending}
          onClick={() => mobile && send.mutate(mobile)}
        >
          {send.isSuccess ? 'Sent' : 'Send'}
        </button>
      </div>
      <div className="paid-screen__actions">
        {printsHere && (
          <button type="button" className="button button--quiet" onClick={() => onPrint(bills.map((bill) => bill.id))}>
            Print bill
          </button>
        )}
        <button ref={done} type="button" className="button button--primary" onClick={onDone}>
          Done
        </button>
      </div>
    </div>
  );
}
