// Asks why (a void, a cancellation, a no-charge line): the reason is required
// text, and the preset chips fill it in with one tap.
import { useId, useState, type ReactNode } from 'react';
import { ConfirmDialog } from './ConfirmDialog';

export const REASON_MAX_LENGTH = 200;

export interface ReasonDialogProps {
  title: string;
  description?: ReactNode;
  label?: string;
  presets: readonly string[];
  confirmLabel: string;
  danger?: boolean;
  onSubmit: (reason: string) => void | Promise<void>;
  onCancel: () => void;
}

export function ReasonDialog({ title, description, label = 'Reason', presets, confirmLabel, danger, onSubmit, onCancel }: ReasonDialogProps) {
  const [reason, setReason] = useState('');
  const fieldId = useId();
  const trimmed = reason.trim();

  return (
    <ConfirmDialog
      title={title}
      message={description}
      confirmLabel={confirmLabel}
      danger={danger}
      confirmDisabled={!trimmed}
      onConfirm={() => onSubmit(trimmed)}
      onCancel={onCancel}
    >
      {(busy) => (
        <>
          <div className="reason-chips" role="group" aria-label="Common reasons">
            {presets.map((preset) => (
              <button
                key={preset}
                type="button"
                className="chip"
                aria-pressed={trimmed === preset}
                disabled={busy}
                onClick={() => setReason(preset)}
              >
                {preset}
              </button>
            ))}
          </div>
          <label className="field" htmlFor={fieldId}>
            <span className="field__label">{label}</span>
            <textarea
              id={fieldId}
              className="field__input"
              rows={2}
              maxLength={REASON_MAX_LENGTH}
              value={reason}
              disabled={busy}
              onChange={(event) => setReason(event.target.value)}
            />
          </label>
        </>
      )}
    </ConfirmDialog>
  );
}
