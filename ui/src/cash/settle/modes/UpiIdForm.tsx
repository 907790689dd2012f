// The restaurant has no UPI ID yet and this user may set it: typed here,
// saved, and the QR made again.
import { useId, useState } from 'react';
import { reportMutationError } from '../../../cloud/errors';
import { toast } from '../../../cloud/notifier';
import { useBusyAction } from '../../../components/useBusyAction';
import { saveUpiId } from './upiIdSave';
import { isUpiVpa, typedVpa, UPI_VPA_MAX_LENGTH, vpaError } from './upiVpa';

export const UPI_ID_SAVED = 'UPI ID saved';

export function UpiIdForm({ onSaved }: { onSaved(): void }) {
  const [vpa, setVpa] = useState('');
  const fieldId = useId();
  const hintId = useId();
  const errorId = useId();
  const error = vpaError(vpa);
  const save = useBusyAction(async () => {
    try {
      await saveUpiId(vpa);
    } catch (failure) {
      reportMutationError(failure);
      return;
    }
    toast({ level: 'success', title: UPI_ID_SAVED });
    onSaved();
  });

  return (
    <form
      className="upi-panel__upi-id"
      onSubmit={(event) => {
        event.preventDefault();
        if (isUpiVpa(vpa)) void save.run();
      }}
    >
      <p className="upi-panel__lead">Add your UPI ID to show a QR here</p>
      <label className="field" htmlFor={fieldId}>
        <span className="field__label">Restaurant’s UPI ID</span>
        <input
          id={fieldId}
          className="field__input"
          autoComplete="off"
          spellCheck={false}
          placeholder="yourshop@okhdfcbank"
          maxLength={UPI_VPA_MAX_LENGTH}
          value={vpa}
          disabled={save.busy}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? `${hintId} ${errorId}` : hintId}
          onChange={(event) => setVpa(typedVpa(event.target.value))}
        />
      </label>
      <p id={hintId} className="field__hint">
        From your UPI app (Google Pay, PhonePe, Paytm…). Money goes straight to your own account.
      </p>
      {error && (
        <p id={errorId} className="upi-panel__error" role="alert">
          {error}
        </p>
      )}
      <button type="submit" className="button button--primary" disabled={!isUpiVpa(vpa) || save.busy} aria-busy={save.busy}>
        Save and show the QR
      </button>
    </form>
  );
}
