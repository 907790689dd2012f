// Correcting a payment recorded in the wrong mode, while the day and the
// shift are open; a manager approves unless the user may edit printed bills.
import { useId, useState } from 'react';
import { paymentModes, type PaymentMode } from '../../cloud/records/orderEnums';
import type { Invoice, Payment } from '../../cloud/records/orderRecords';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { REASON_MAX_LENGTH } from '../../components/ReasonDialog';
import { formatMoney } from '../../money/format';
import { changePaymentMode, otherModes, reasonIsEnough, type BillChangePorts } from './billChanges';

// What the service keeps of a reference.
const REFERENCE_MAX_LENGTH = 60;

export interface PaymentModeDialogProps {
  bill: Pick<Invoice, 'id' | 'invoiceNumber'>;
  payment: Payment;
  ports: Pick<BillChangePorts, 'hasPermission'>;
  onChanged(): void;
  onCancel(): void;
}

export function PaymentModeDialog({ bill, payment, ports, onChanged, onCancel }: PaymentModeDialogProps) {
  const choices = otherModes(payment.mode);
  const [mode, setMode] = useState<PaymentMode>(choices[0]!);
  const [reason, setReason] = useState('');
  const [reference, setReference] = useState('');
  const reasonId = useId();
  const referenceId = useId();
  const newLabel = paymentModes.label(mode);

  const submit = async () => {
    if (await changePaymentMode(bill, payment, { mode, reason, reference }, ports)) onChanged();
  };

  return (
    <ConfirmDialog
      title="Change the payment mode"
      message={`${formatMoney(payment.amount)} was saved as ${paymentModes.label(payment.mode)}. Only while today and the shift are still open; a manager approves.`}
      confirmLabel={`Change to ${newLabel}`}
      confirmDisabled={!reasonIsEnough(reason)}
      onConfirm={submit}
      onCancel={onCancel}
    >
      {(busy) => (
        <div className="mode-change">
          <div className="segmented" role="radiogroup" aria-label="New payment mode">
            {choices.map((choice) => (
              <button
                key={choice}
                type="button"
                role="radio"
                className="segmented__option"
                aria-checked={mode === choice}
                disabled={busy}
                onClick={() => setMode(choice)}
              >
                {paymentModes.label(choice)}
              </button>
            ))}
          </div>
          <label className="field" htmlFor={reasonId}>
            <span className="field__label">Reason</span>
            <textarea
              id={reasonId}
              className="field__input"
              rows={2}
              required
              maxLength={REASON_MAX_LENGTH}
              placeholder="Why? e.g. guest paid by card, cashier pressed Cash"
              value={reason}
              disabled={busy}
              onChange={(event) => setReason(event.target.value)}
            />
          </label>
          {mode !== 'CASH' && (
            <label className="field" htmlFor={referenceId}>
              <span className="field__label">Card slip / UPI reference (optional)</span>
              <input
                id={referenceId}
                className="field__input"
                maxLength={REFERENCE_MAX_LENGTH}
                value={reference}
                disabled={busy}
                onChange={(event) => setReference(event.target.value)}
              />
            </label>
          )}
        </div>
      )}
    </ConfirmDialog>
  );
}
