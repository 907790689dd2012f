import type { RemotePhase } from './approvalDialogState';

interface RemoteApprovalPanelProps {
  phase: RemotePhase;
  busy: boolean;
  onSend: () => void;
  onCheck: () => void;
}

export function RemoteApprovalPanel({ phase, busy, onSend, onCheck }: RemoteApprovalPanelProps) {
  if (phase === 'waiting') {
    return (
      <div className="approval-dialog__remote">
        <div className="approval-dialog__waiting" role="status" aria-label="Waiting for approval">
          <span className="spinner" aria-hidden />
          <strong>Waiting for a manager…</strong>
        </div>
        <p>Keep this window open. It continues as soon as the request is approved.</p>
        <button type="button" className="button button--quiet" disabled={busy} aria-busy={busy} onClick={onCheck}>
          Check now
        </button>
      </div>
    );
  }
  return (
    <div className="approval-dialog__remote">
      <p>Managers get this request on their phone, on Admin and on every counter.</p>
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
