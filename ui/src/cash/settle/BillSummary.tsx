// The summary column of a bill being paid: its figures, the payments already
// recorded, the rows collected here and what is still due.
import { X } from 'lucide-react';
import { paymentModes } from '../../cloud/records/orderEnums';
import type { Invoice } from '../../cloud/records/orderRecords';
import { successfulPayments } from '../../cloud/records/orderRules';
import { toPaise } from '../../money/money';
import { formatMoney } from '../../money/format';
import type { PaymentRow } from './modes/modePanelProps';

export interface BillSummaryProps {
  bill: Invoice;
  rows: readonly PaymentRow[];
  balance: number;
  settling: boolean;
  onRemove(key: string): void;
}

function Line({ label, amount, strong = false }: { label: string; amount: number; strong?: boolean }) {
  return (
    <div className={`bill-summary__line${strong ? ' bill-summary__line--strong' : ''}`}>
      <dt>{label}</dt>
      <dd>{formatMoney(amount)}</dd>
    </div>
  );
}

export function figureLines(bill: Invoice): { label: string; amount: number }[] {
  const charges = (toPaise(bill.packagingCharge ?? 0) + toPaise(bill.deliveryCharge ?? 0)) / 100;
  return [
    { label: 'Subtotal', amount: bill.subtotal, shown: true },
    { label: 'Discount', amount: -(bill.discountAmount ?? 0), shown: (bill.discountAmount ?? 0) > 0 },
    { label: 'Service charge', amount: bill.serviceCharge ?? 0, shown: (bill.serviceCharge ?? 0) > 0 },
    { label: 'Packaging & delivery', amount: charges, shown: charges > 0 },
    { label: 'Taxes', amount: bill.totalTax, shown: true },
    { label: 'Round-off', amount: bill.roundOff ?? 0, shown: (bill.roundOff ?? 0) !== 0 },
    { label: 'Total', amount: bill.grandTotal, shown: true },
  ].filter((line) => line.shown);
}

export function BillSummary({ bill, rows, balance, settling, onRemove }: BillSummaryProps) {
  return (
    <section className="bill-summary" aria-label="Bill summary">
      <h3 className="bill-summary__title">Bill {bill.invoiceNumber}</h3>
      <dl className="bill-summary__lines">
        {figureLines(bill).map((line) => (
          <Line key={line.label} label={line.label} amount={line.amount} strong={line.label === 'Total'} />
        ))}
        {successfulPayments(bill).map((payment) => (
          <Line key={payment.id} label={paymentModes.label(payment.mode)} amount={-payment.amount} />
        ))}
        {rows.map((row) => (
          <div key={row.key} className="bill-summary__line bill-summary__line--row">
            <dt>{row.label}</dt>
            <dd>
              {formatMoney(-row.payment.amount)}
              <button
                type="button"
                className="bill-summary__remove"
                aria-label={`Remove ${row.label}`}
                disabled={settling}
                onClick={() => onRemove(row.key)}
              >
                <X size={14} aria-hidden />
              </button>
            </dd>
          </div>
        ))}
        <Line label="Balance due" amount={Math.max(0, balance)} strong />
      </dl>
    </section>
  );
}
