import type { RemotePhase } from './approvalDialogState';

interface RemoteApprovalPanelProps {
  phase: RemotePhase;
  busy: boolean;
  error: string | null;
  onSend: () => void;
  onCheck: () => void;
}

// The reason of a rejection or a failure sits right above the button that
// asks again, in room kept for it.
function RemoteError({ error }: { error: string | null }) {
  return (
    <p className="form-error approval-dialog__error" role="alert">
      {error ?? ''}
    </p>
  );
}

export function RemoteApprovalPanel({ phase, busy, error, onSend, onCheck }: RemoteApprovalPanelProps) {
  if (phase === 'waiting') {
    return (
      <div className="approval-dialog__remote">
        <div className="approval-dialog__waiting" role="status" aria-label="Waiting for approval">
          <span className="spinner" aria-hidden />
          <strong>Waiting for a manager…</strong>
        </div>
        <p>Keep this window open. It continues as soon as the request is approved.</p>
        <RemoteError error={error} />
        <button type="button" className="button button--quiet" disabled={busy} aria-busy={busy} onClick={onCheck}>
          Check now
        </button>
      </div>
    );
  }
  return (
    <div className="approval-dialog__remote">
      <p>Managers get this request on their phone, on Admin and on every counter.</p>
      <RemoteError error={error} />
      <button
        type="button"
        className="button button--primary button--wide"
        disabled={busy}
        aria-busy={busy}
        onClick={onSend}
      >
        Send request
      </button>
    </div>
  );
}
