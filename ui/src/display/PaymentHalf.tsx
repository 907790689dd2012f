// The right half: the thank-you, the QR to pay with, or the amount so far.
import { formatMoney } from '../money/format';
import { DisplayQr } from './DisplayQr';
import type { DisplayCart, DisplayPayment } from './displayState';

interface PaymentHalfProps {
  payment: DisplayPayment | null;
  cart: DisplayCart | null;
  name: string;
}

function Paid() {
  return (
    <>
      <span className="cds-paid__tick" aria-hidden="true">
        ✓
      </span>
      <h2 className="cds-pay__title">Payment received</h2>
      <p className="cds-pay__text">Thank you. Please visit again!</p>
    </>
  );
}

function Waiting({ payment }: { payment: DisplayPayment }) {
  return (
    <>
      <h2 className="cds-pay__title">Scan to pay with any UPI app</h2>
      <div className="cds-qr-frame">
        <DisplayQr imageUrl={payment.imageUrl} qrString={payment.qrString} />
      </div>
      <p className="cds-pay__amount">{formatMoney(payment.amount)}</p>
    </>
  );
}

function AmountSoFar({ cart, name }: { cart: DisplayCart | null; name: string }) {
  return (
    <>
      <h2 className="cds-pay__name">{name}</h2>
      <p className="cds-caption">Amount so far</p>
      <p className="cds-pay__amount">{formatMoney(cart?.grandTotal ?? 0)}</p>
      <p className="cds-pay__text">Share your mobile number at the counter to collect loyalty points on this bill.</p>
    </>
  );
}

export function PaymentHalf({ payment, cart, name }: PaymentHalfProps) {
  return (
    <section className="cds-half cds-pay" aria-label="Payment">
      {payment?.status === 'paid' ? (
        <Paid />
      ) : payment?.status === 'waiting' ? (
        <Waiting payment={payment} />
      ) : (
        <AmountSoFar cart={cart} name={name} />
      )}
    </section>
  );
}
