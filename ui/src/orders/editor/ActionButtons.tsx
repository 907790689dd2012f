// KOT, Settle, Bill and No charge, with their keys; the running one spins.
import { Loader2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { formatMoney } from '../../money/format';
import type { EditorBusy } from './editorSession';

export interface ActionButtonsProps {
  busy: EditorBusy | null;
  grandTotal: number;
  reprint: boolean;
  disabled: boolean;
  onKot(): void;
  onSettle(): void;
  onBill(): void;
  onNoCharge(): void;
}

function ActionButton({ busy, guide, className, disabled, onClick, children }: { busy: boolean; guide?: string; className: string; disabled: boolean; onClick(): void; children: ReactNode }) {
  return (
    <button type="button" className={`button ${className}`} data-guide={guide} disabled={disabled} aria-busy={busy} onClick={onClick}>
      {busy && <Loader2 className="spinner" size={16} aria-hidden />}
      {children}
    </button>
  );
}

export function ActionButtons(props: ActionButtonsProps) {
  const { busy, disabled } = props;
  return (
    <div className="order-actions">
      <ActionButton busy={busy === 'kot'} guide="kot" className="button--primary" disabled={disabled} onClick={props.onKot}>
        KOT <kbd>F2</kbd>
      </ActionButton>
      <ActionButton busy={busy === 'settle'} guide="settle" className="button--primary" disabled={disabled} onClick={props.onSettle}>
        Settle{props.grandTotal > 0 ? ` ${formatMoney(props.grandTotal)}` : ''} <kbd>F8</kbd>
      </ActionButton>
      <ActionButton busy={busy === 'bill'} className="button--quiet" disabled={disabled} onClick={props.onBill}>
        {props.reprint ? 'Reprint bill' : 'Bill'} <kbd>F4</kbd>
      </ActionButton>
      <ActionButton busy={false} className="button--quiet" disabled={disabled} onClick={props.onNoCharge}>
        No charge <kbd>F9</kbd>
      </ActionButton>
    </div>
  );
}
