// One bill in the list of today; tapping it opens the bill.
import type { Invoice } from '../../cloud/records/orderRecords';
import { StatusBadge } from '../../components/StatusBadge';
import { formatMoney } from '../../money/format';
import { billGuestText, billPaymentModesText, billStatusBadge, billTimeText } from './billTexts';

export interface BillRowProps {
  bill: Invoice;
  timezone: string | null | undefined;
  onOpen(bill: Invoice): void;
}

export function BillRow({ bill, timezone, onOpen }: BillRowProps) {
  const voided = bill.status === 'VOIDED';
  const badge = billStatusBadge(bill.status);
  const total = formatMoney(bill.grandTotal);
  return (
    <li className={`bill-row${voided ? ' bill-row--voided' : ''}`}>
      <button type="button" className="bill-row__open" onClick={() => onOpen(bill)}>
        <span className="bill-row__number">{bill.invoiceNumber}</span>
        <span className="bill-row__time">{billTimeText(bill.createdAt, timezone)}</span>
        <span className="bill-row__guest">{billGuestText(bill)}</span>
        <span className="bill-row__modes">{billPaymentModesText(bill)}</span>
        <span className="bill-row__total">{voided ? <s>{total}</s> : total}</span>
        <StatusBadge label={badge.label} tone={badge.tone} />
      </button>
    </li>
  );
}
