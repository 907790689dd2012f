// Always offered: the guest paid on the restaurant's own QR or sound box, and
// the cashier confirms the balance once the money has arrived.
import { useState } from 'react';
import { formatMoney } from '../../../money/format';
import type { PaymentRow } from './modePanelProps';
import { upiRow } from './upiRules';
import { UtrField } from './UtrField';

export interface OwnQrConfirmationProps {
  balance: number;
  disabled: boolean;
  addRow(row: Omit<PaymentRow, 'key'>): void;
}

export function OwnQrConfirmation({ balance, disabled, addRow }: OwnQrConfirmationProps) {
  const [utr, setUtr] = useState('');
  return (
    <section className="upi-panel__own-qr" aria-label="Paid on your own QR">
      <p className="upi-panel__lead">Did the guest pay on your own QR or sound box?</p>
      <p className="field__hint">Check that the money has arrived, then confirm.</p>
      <UtrField label="UPI reference (UTR), optional" value={utr} disabled={disabled} onChange={setUtr} />
      <button
        type="button"
        className="button button--quiet"
        disabled={disabled || balance <= 0}
        onClick={() => addRow(upiRow(balance, utr))}
      >
        {`${formatMoney(balance)} received by UPI`}
      </button>
    </section>
  );
}
