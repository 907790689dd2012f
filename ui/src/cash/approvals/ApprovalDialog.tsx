// Asks a manager to allow a guarded action: their PIN or card on this
// counter, or a request to every manager's phone, Admin and counter.
import { Dialog } from '../../components/Dialog';
import { PIN_LENGTH, PinPad } from '../../components/PinPad';
import { approvalActions } from '../../cloud/records/orderEnums';
import { isPinClosed } from './approvalDialogState';
import { closeApprovalDialog, useApprovalDialogStore } from './approvalDialogStore';
import type { ApprovalRequest } from './approvalTypes';
import { RemoteApprovalPanel } from './RemoteApprovalPanel';
import { useApprovalFlow, type ApprovalLiveSignals } from './useApprovalFlow';
import '../../styles/approvals.css';

export interface ApprovalDialogHostProps {
  live?: ApprovalLiveSignals;
}

// Mounted once by the counter's frame; shows whichever request is pending.
export function ApprovalDialogHost({ live }: ApprovalDialogHostProps) {
  const pending = useApprovalDialogStore((state) => state.pending);
  if (!pending) return null;
  return <ApprovalDialog key={pending.id} request={pending.request} live={live} />;
}

interface ApprovalDialogProps extends ApprovalDialogHostProps {
  request: ApprovalRequest;
}

function ApprovalDialog({ request, live }: ApprovalDialogProps) {
  const { state, dispatch, verify, send, check } = useApprovalFlow({
    request,
    live,
    onApproved: (token) => closeApprovalDialog(token),
  });
  const pinMode = state.mode === 'pin';
  const canApprove = state.digits.length === PIN_LENGTH && !state.busy;

  return (
    <Dialog
      title={approvalActions.label(request.action)}
      description={request.summary}
      onClose={() => closeApprovalDialog(null)}
      className="approval-dialog"
    >
      <div className="segmented" role="group" aria-label="How to approve">
        <button
          type="button"
          className="segmented__option"
          aria-pressed={pinMode}
          disabled={isPinClosed(state)}
          onClick={() => dispatch({ type: 'chooseMode', mode: 'pin' })}
        >
          Manager PIN
        </button>
        <button
          type="button"
          className="segmented__option"
          aria-pressed={!pinMode}
          onClick={() => dispatch({ type: 'chooseMode', mode: 'remote' })}
        >
          Ask remotely
        </button>
      </div>
      {pinMode ? (
        <div className="approval-dialog__pin">
          <PinPad
            digits={state.digits}
            onDigitsChange={(digits) => dispatch({ type: 'digits', digits })}
            onSubmitPin={(pin) => void verify({ pin })}
            onSubmitCard={(rfidUid) => void verify({ rfidUid })}
            submitBlocked={state.busy}
            failed={state.error !== null}
            failures={state.failures}
            errorLine={state.error}
          />
          <button
            type="button"
            className="button button--primary button--wide"
            disabled={!canApprove}
            aria-busy={state.busy}
            onClick={() => void verify({ pin: state.digits })}
          >
            Approve
          </button>
          <p className="approval-dialog__hint">A manager can also tap their card</p>
        </div>
      ) : (
        <RemoteApprovalPanel
          phase={state.remote}
          busy={state.busy}
          error={state.error}
          onSend={() => void send()}
          onCheck={() => void check()}
        />
      )}
    </Dialog>
  );
}
