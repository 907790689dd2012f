// What the dynamic UPI panel of the settlement shows the guest.
import { clearOnDisplay, publishToDisplay, showPaidOnDisplay } from './counterDisplay';

export interface UpiQrOnDisplay {
  amount: number;
  qrString?: string | null; // the payload, drawn by the display
  imageUrl?: string | null; // a ready picture of the QR
}

// The QR is made: the guest sees it with the amount.
export function showUpiQrOnDisplay({ amount, qrString = null, imageUrl = null }: UpiQrOnDisplay): void {
  publishToDisplay({ payment: { amount, qrString, imageUrl, status: 'waiting' } });
}

// The bill is paid: the thank-you for 6 seconds, then the cart or the idle view.
export function showUpiPaidOnDisplay(billGrandTotal: number): void {
  showPaidOnDisplay(billGrandTotal);
}

// The panel closed without a payment.
export function clearUpiOnDisplay(): void {
  clearOnDisplay('payment');
}
