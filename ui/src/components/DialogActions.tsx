// The two buttons at the foot of a question dialog: back out, or go ahead
// (busy while the action runs).
export interface DialogActionsProps {
  confirmLabel: string;
  cancelLabel?: string;
  danger?: boolean;
  busy: boolean;
  confirmDisabled?: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}

export function DialogActions({
  confirmLabel,
  cancelLabel = 'Cancel',
  danger = false,
  busy,
  confirmDisabled = false,
  onConfirm,
  onCancel,
}: DialogActionsProps) {
  return (
    <>
      <button type="button" className="button button--quiet" disabled={busy} onClick={onCancel}>
        {cancelLabel}
      </button>
      <button
        type="button"
        className={`button ${danger ? 'button--danger' : 'button--primary'}`}
        disabled={busy || confirmDisabled}
        aria-busy={busy}
        onClick={onConfirm}
      >
        {confirmLabel}
      </button>
    </>
  );
}
