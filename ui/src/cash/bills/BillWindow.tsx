// One bill of today: its lines, taxes, total and payments, printing it again,
// and the way to correct a payment's mode.
import { useState } from 'react';
import { paymentModes } from '../../cloud/records/orderEnums';
import type { Invoice, Payment } from '../../cloud/records/orderRecords';
import { successfulPayments } from '../../cloud/records/orderRules';
import { Dialog } from '../../components/Dialog';
import { useBusyAction } from '../../components/useBusyAction';
import { formatMoney, formatQuantity } from '../../money/format';
import { isCorrectableMode, printBillAgain, type BillChangePorts } from './billChanges';
import { billTimeText } from './billTexts';
import { PaymentModeDialog } from './PaymentModeDialog';

export interface BillWindowProps {
  bill: Invoice;
  timezone: string | null | undefined;
  ports: BillChangePorts;
  // After a payment's mode was changed: the list loads again.
  onModeChanged(): void;
  onClose(): void;
}

export function BillWindow({ bill, timezone, ports, onModeChanged, onClose }: BillWindowProps) {
  const [correcting, setCorrecting] = useState<Payment | null>(null);
  const reprint = useBusyAction(() => printBillAgain(bill, ports));
  const voided = bill.status === 'VOIDED';
  const time = billTimeText(bill.createdAt, timezone);

  return (
    <Dialog
      title={`Bill ${bill.invoiceNumber}`}
      description={[time, formatMoney(bill.grandTotal)].filter(Boolean).join(' · ')}
      onClose={onClose}
      closeDisabled={reprint.busy}
      className="bill-window"
      footer={
        <button
          type="button"
          className="button button--primary"
          disabled={reprint.busy}
          aria-busy={reprint.busy}
          onClick={() => void reprint.run()}
        >
          Print again
        </button>
      }
    >
      <ul className="bill-window__lines" aria-label="Items">
        {(bill.lines ?? []).map((line) => (
          <li key={line.id} className="bill-window__line">
            <span className="bill-window__quantity">{formatQuantity(line.quantity)} ×</span>
            <span className="bill-window__item">
              {line.itemName}
              {line.variantName ? ` (${line.variantName})` : ''}
            </span>
            <span className="bill-window__amount">{formatMoney(line.total)}</span>
          </li>
        ))}
      </ul>
      <dl className="bill-window__totals">
        {bill.totalTax > 0 && (
          <div className="bill-window__total-row">
            <dt>Taxes</dt>
            <dd>{formatMoney(bill.totalTax)}</dd>
          </div>
        )}
        <div className="bill-window__total-row bill-window__total-row--grand">
          <dt>Total</dt>
          <dd>{formatMoney(bill.grandTotal)}</dd>
        </div>
      </dl>
      <section aria-labelledby={`payments-${bill.id}`}>
        <h3 id={`payments-${bill.id}`} className="bill-window__heading">
          Payments
        </h3>
        <ul className="bill-window__payments">
          {successfulPayments(bill).map((payment) => (
            <li key={payment.id} className="bill-window__payment">
              <span className="bill-window__mode">{paymentModes.label(payment.mode)}</span>
              <span className="bill-window__amount">{formatMoney(payment.amount)}</span>
              {payment.referenceNo && <span className="bill-window__reference">Ref {payment.referenceNo}</span>}
              {!voided && isCorrectableMode(payment.mode) && (
                <button type="button" className="button button--quiet" onClick={() => setCorrecting(payment)}>
                  Wrong mode?
                </button>
              )}
            </li>
          ))}
        </ul>
      </section>
      {/* Drawn inside the bill's window, so that it is the layer above it. */}
      {correcting && (
        <PaymentModeDialog
          bill={bill}
          payment={correcting}
          ports={ports}
          onCancel={() => setCorrecting(null)}
          onChanged={() => {
            setCorrecting(null);
            onModeChanged();
          }}
        />
      )}
    </Dialog>
  );
}
