// Finding a bill of today by the last digits of its number, the guest's name
// or phone, or its amount as the cashier reads it off the bill.
import type { Invoice } from '../../cloud/records/orderRecords';
import { formatMoney } from '../../money/format';

export type ListedBill = Pick<Invoice, 'invoiceNumber' | 'customerName' | 'customerPhone' | 'grandTotal'>;

export function matchesBillSearch(bill: ListedBill, typed: string): boolean {
  const text = typed.trim();
  if (text === '') return true;
  const lower = text.toLowerCase();
  return (
    bill.invoiceNumber.toLowerCase().includes(lower) ||
    (bill.customerName ?? '').toLowerCase().includes(lower) ||
    (bill.customerPhone ?? '').includes(text) ||
    // "250" finds ₹250.00 and ₹250.50; "1,250" finds ₹1,250.00 as the bill prints it.
    String(bill.grandTotal).startsWith(text) ||
    formatMoney(bill.grandTotal).includes(text)
  );
}

export function shownBills<T extends ListedBill>(bills: readonly T[], typed: string): T[] {
  return bills.filter((bill) => matchesBillSearch(bill, typed));
}
