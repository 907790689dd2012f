// The order's bills that are not voided, each with its state and its actions.
import { MoreVertical } from 'lucide-react';
import { invoicePaidLabel } from '../../cloud/records/orderEnums';
import type { Invoice } from '../../cloud/records/orderRecords';
import { billsStripSuffix } from '../../cloud/records/orderRules';
import { Menu, MenuItem } from '../../components/Menu';
import { formatMoney } from '../../money/format';

export interface BillsStripProps {
  invoices: readonly Invoice[];
  onReprint(invoice: Invoice): void;
  onVoid(invoice: Invoice): void;
}

export function BillsStrip({ invoices, onReprint, onVoid }: BillsStripProps) {
  if (invoices.length === 0) return null;
  return (
    <ul className="bills-strip" aria-label="Bills">
      {invoices.map((invoice) => {
        const paid = invoicePaidLabel(invoice.status);
        return (
          <li key={invoice.id} className="bills-strip__bill">
            <span>
              {invoice.invoiceNumber}
              {billsStripSuffix(invoice)}
            </span>
            <span>{formatMoney(invoice.grandTotal)}</span>
            <span className={`pill pill--${paid === 'Paid' ? 'success' : 'warning'}`}>{paid}</span>
            <Menu label={<MoreVertical size={16} aria-hidden />} accessibleName={`Actions for bill ${invoice.invoiceNumber}`}>
              <MenuItem onSelect={() => onReprint(invoice)}>Reprint</MenuItem>
              <MenuItem onSelect={() => onVoid(invoice)}>Void bill</MenuItem>
            </Menu>
          </li>
        );
      })}
    </ul>
  );
}
