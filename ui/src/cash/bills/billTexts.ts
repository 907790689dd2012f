// What the bills of today say: the header, each bill's guest, payments,
// status and time of day.
import { invoiceStatuses, paymentModes } from '../../cloud/records/orderEnums';
import type { Invoice } from '../../cloud/records/orderRecords';
import { successfulPayments } from '../../cloud/records/orderRules';
import { formatMoney } from '../../money/format';
import { toPaise } from '../../money/money';
import type { StatusTone } from '../../components/StatusBadge';

type HeaderBill = Pick<Invoice, 'status' | 'grandTotal'>;

export function billsHeaderText(shown: readonly HeaderBill[]): string {
  const count = `${shown.length} ${shown.length === 1 ? 'bill' : 'bills'}`;
  const paidPaise = shown
    .filter((bill) => bill.status === 'SETTLED')
    .reduce((sum, bill) => sum + toPaise(bill.grandTotal), 0);
  const unpaid = shown.filter((bill) => bill.status === 'OPEN').length;
  return `${count} · ${formatMoney(paidPaise / 100)} paid${unpaid > 0 ? ` · ${unpaid} not paid yet` : ''}`;
}

export function billGuestText(bill: Pick<Invoice, 'customerName' | 'customerPhone'>): string {
  const parts = [bill.customerName, bill.customerPhone].filter(Boolean);
  return parts.length > 0 ? parts.join(' · ') : 'Walk-in';
}

// In the order the payments were taken: "Card + Cash".
export function billPaymentModesText(bill: Pick<Invoice, 'payments'>): string {
  return successfulPayments(bill)
    .map((payment) => paymentModes.label(payment.mode))
    .join(' + ');
}

const statusTones: Partial<Record<string, StatusTone>> = {
  OPEN: 'warning',
  PARTIALLY_PAID: 'warning',
  SETTLED: 'success',
};

export function billStatusBadge(status: Invoice['status']): { label: string; tone: StatusTone } {
  return { label: invoiceStatuses.label(status), tone: statusTones[status] ?? 'neutral' };
}

export const DEFAULT_TIMEZONE = 'Asia/Kolkata';
const timeFormats = new Map<string, Intl.DateTimeFormat>();

function timeFormatIn(timezone: string): Intl.DateTimeFormat {
  let format = timeFormats.get(timezone);
  if (!format) {
    try {
      format = new Intl.DateTimeFormat('en-IN', { hour: 'numeric', minute: '2-digit', timeZone: timezone });
    } catch {
      format = timeFormatIn(DEFAULT_TIMEZONE); // a zone name this browser does not know
    }
    timeFormats.set(timezone, format);
  }
  return format;
}

// "1:05 pm" in the outlet's time zone; nothing for a bill without a time.
export function billTimeText(createdAt: string | null | undefined, timezone: string | null | undefined): string {
  const at = createdAt ? Date.parse(createdAt) : Number.NaN;
  return Number.isNaN(at) ? '' : timeFormatIn(timezone || DEFAULT_TIMEZONE).format(at);
}
