// Asks why (a void, a cancellation, a no-charge line): the reason is required
// text, and the preset chips fill it in with one tap.
import { useId, useState, type ReactNode } from 'react';
import { PressedButtons } from './PressedButtons';
import { cutToCharacters } from './characterLimit';
import { ConfirmDialog } from './ConfirmDialog';

export const REASON_MAX_LENGTH = 200;
export const REASON_HINT = 'Saved in the audit log.';

export interface ReasonDialogProps {
  title: string;
  description?: ReactNode;
  label?: string;
  presets: readonly string[];
  confirmLabel: string;
  cancelLabel?: string;
  danger?: boolean;
  // Besides a blank reason, what else holds the confirm button back.
  confirmDisabled?: boolean;
  onSubmit: (reason: string) => void | Promise<void>;
  onCancel: () => void;
  // A choice above the reasons (what the reason is for), told when the action runs.
  children?: (busy: boolean) => ReactNode;
}

export function ReasonDialog({
  title,
  description,
  label = 'Reason',
  presets,
  confirmLabel,
  cancelLabel = 'Go back',
  danger,
  confirmDisabled = false,
  onSubmit,
  onCancel,
  children,
}: ReasonDialogProps) {
  const [reason, setReason] = useState('');
  const fieldId = useId();
  const hintId = useId();
  const trimmed = reason.trim();

  return (
    <ConfirmDialog
      title={title}
      message={description}
      confirmLabel={confirmLabel}
      cancelLabel={cancelLabel}
      danger={danger}
      confirmDisabled={!trimmed || confirmDisabled}
      onConfirm={() => onSubmit(trimmed)}
      onCancel={onCancel}
    >
      {(busy) => (
        <>
          {children?.(busy)}
          <PressedButtons<string>
            className="reason-chips"
            buttonClassName="chip"
            groupLabel="Common reasons"
            values={presets}
            current={trimmed}
            text={(preset) => preset}
            onPress={setReason}
            disabled={busy}
          />
          <div className="field">
            <label className="field__label" htmlFor={fieldId}>
              {label}
            </label>
            <textarea
              id={fieldId}
              className="field__input"
              rows={2}
              aria-describedby={hintId}
              value={reason}
              disabled={busy}
              onChange={(event) => setReason(cutToCharacters(event.target.value, REASON_MAX_LENGTH))}
            />
            <span id={hintId} className="field__hint">
              {REASON_HINT}
            </span>
          </div>
        </>
      )}
    </ConfirmDialog>
  );
}
