// One tab per bill of a split order; paid bills are ticked and closed.
import { Check } from 'lucide-react';
import type { Invoice } from '../../cloud/records/orderRecords';
import { settlementBillLabel } from '../../cloud/records/orderRules';
import { formatMoney } from '../../money/format';

export interface BillTabsProps {
  bills: readonly Invoice[];
  chosenId: string;
  onChoose(billId: string): void;
}

export function BillTabs({ bills, chosenId, onChoose }: BillTabsProps) {
  return (
    <div className="bill-tabs" role="tablist" aria-label="Bills">
      {bills.map((bill) => {
        const paid = bill.status !== 'OPEN';
        return (
          <button
            key={bill.id}
            type="button"
            role="tab"
            className="bill-tabs__tab"
            aria-selected={bill.id === chosenId}
            disabled={paid}
            onClick={() => onChoose(bill.id)}
          >
            {paid && <Check size={16} aria-label="Paid" />}
            <span className="bill-tabs__label">{settlementBillLabel(bill)}</span>
            <span className="bill-tabs__total">{formatMoney(bill.grandTotal)}</span>
          </button>
        );
      })}
    </div>
  );
}
