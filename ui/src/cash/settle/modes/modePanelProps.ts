// What the payment panel of one bill lends each payment mode's panel, and
// what the panels hand back: a payment row to collect, or word that the bill
// was paid another way (the UPI provider reported it, or the UPI fallback).
import type { Invoice, Order, PaymentInput } from '../../../cloud/records/orderRecords';

// A payment collected on the counter and not yet sent, with its list label
// ("Cash", "Card", "Gift Voucher", "Credit: <account>", "Room <room>", "Loyalty wallet", "UPI").
export interface PaymentRow {
  key: string;
  label: string;
  payment: PaymentInput;
}

export interface ModePanelProps {
  order: Order;
  invoice: Invoice;
  // The bill's balance on the counter (rupees, two decimals): its balanceDue less the collected rows.
  balance: number;
  // The suggested share of an equal-split bill, or null.
  share: number | null;
  addRow(row: Omit<PaymentRow, 'key'>): void;
  // The bill became paid without the panel's rows (`changeDue` 0 for UPI).
  onBillPaid(invoice: Invoice, changeDue: number): void;
  // The bill changed on the service (e.g. a UPI part payment): the panel shows the new one.
  onInvoiceChanged(invoice: Invoice): void;
  hasPermission(code: string): boolean;
  // The settle call of the collected rows is running: nothing more is taken.
  settling?: boolean;
  // The rows collected and not yet sent, oldest first (the UPI panel saves
  // them before it makes a QR for the rest).
  waitingRows?: readonly PaymentRow[];
  // One waiting row was saved on the service: it leaves the list, the bill is the answer.
  onRowSaved?(key: string, invoice: Invoice): void;
}
