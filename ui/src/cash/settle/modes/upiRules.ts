// The rules of the dynamic UPI QR that do not need the screen: which live
// events concern the bill, what a status check found, which QR path the
// provider takes, and the payment rows the panel hands back.
import type { UpiQr } from '../../../cloud/api/billingRecords';
import type { Invoice } from '../../../cloud/records/orderRecords';
import type { PaymentRow } from './modePanelProps';

export const UPI_INTENT = 'UPI_INTENT';
export const UTR_MAX_LENGTH = 30;

// Only the bill's own "payment.received" makes the panel look again.
export function eventConcernsBill(payload: Record<string, unknown>, invoiceId: string): boolean {
  return payload.invoiceId === invoiceId;
}

export type StatusOutcome = 'paid' | 'changed' | 'waiting';

// The bill as the status check read it, against the balance the QR was made for.
export function statusOutcome(checked: Pick<Invoice, 'status' | 'balanceDue'>, qrBalance: number): StatusOutcome {
  if (checked.status === 'SETTLED') return 'paid';
  return Math.round(checked.balanceDue * 100) !== Math.round(qrBalance * 100) ? 'changed' : 'waiting';
}

// A plain payment link is confirmed by the cashier; a provider reports the payment itself.
export function confirmsByHand(qr: Pick<UpiQr, 'provider'>): boolean {
  return qr.provider === UPI_INTENT;
}

export type QrPicture = { imageUrl: string } | { qrString: string };

// A ready picture is preferred to drawing the payload.
export function qrPicture(qr: Pick<UpiQr, 'imageUrl' | 'qrString'>): QrPicture {
  return qr.imageUrl ? { imageUrl: qr.imageUrl } : { qrString: qr.qrString };
}

// The UTR field takes digits only.
export function typedUtr(text: string): string {
  return text.replace(/\D+/g, '').slice(0, UTR_MAX_LENGTH);
}

export function upiRow(amount: number, utr: string): Omit<PaymentRow, 'key'> {
  const referenceNo = utr.trim();
  return { label: 'UPI', payment: { mode: 'UPI_DYNAMIC', amount, referenceNo: referenceNo === '' ? null : referenceNo } };
}

export type QrFailure = 'add-upi-id' | 'no-upi-id' | 'error';

// Why no QR could be made decides what the panel offers instead.
export function qrFailure(outletHasVpa: boolean, mayManageSettings: boolean): QrFailure {
  if (outletHasVpa) return 'error';
  return mayManageSettings ? 'add-upi-id' : 'no-upi-id';
}
