// A QR on screen: the picture, the amount, and how the payment is known to
// have arrived (the cashier confirms a plain payment link; a provider reports it).
import { useState } from 'react';
import type { UpiQr } from '../../../cloud/api/billingRecords';
import { formatMoney } from '../../../money/format';
import type { PaymentRow } from './modePanelProps';
import { UpiQrPicture } from './UpiQrPicture';
import { confirmsByHand, upiRow } from './upiRules';
import { UtrField } from './UtrField';

export interface ShownUpiQrProps {
  qr: UpiQr;
  checking: boolean;
  onCheck(): void;
  addRow(row: Omit<PaymentRow, 'key'>): void;
}

export function ShownUpiQr({ qr, checking, onCheck, addRow }: ShownUpiQrProps) {
  const [utr, setUtr] = useState('');
  return (
    <div className="upi-qr">
      <UpiQrPicture qr={qr} />
      <p className="upi-qr__ask">Ask the guest to scan and pay</p>
      <p className="upi-qr__amount">{formatMoney(qr.amount)}</p>
      {confirmsByHand(qr) ? (
        <>
          <p className="field__hint">Check that the money has arrived in your UPI app, then confirm here.</p>
          <UtrField label="UPI reference (UTR)" value={utr} disabled={false} onChange={setUtr} />
          <button type="button" className="button button--primary" onClick={() => addRow(upiRow(qr.amount, utr))}>
            Payment received
          </button>
        </>
      ) : (
        <p className="upi-qr__waiting" role="status">
          Waiting for the payment. This closes by itself.
        </p>
      )}
      <button type="button" className="button button--quiet" disabled={checking} aria-busy={checking} onClick={onCheck}>
        Check status
      </button>
    </div>
  );
}
