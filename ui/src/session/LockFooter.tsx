// The foot of the lock screen: sign the last person out, or disconnect this
// terminal from the outlet after a confirmation.
import { LogOut, Unplug } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { ConfirmDialog } from '../components/ConfirmDialog';
import { disconnectTerminal, signOut } from './sessionActions';

export function LockFooter({ signedInName, updateButton }: { signedInName: string | null; updateButton?: ReactNode }) {
  const [confirming, setConfirming] = useState(false);
  return (
    <footer className="lock-footer">
      {updateButton}
      {signedInName !== null ? (
        <button type="button" className="button button--quiet" onClick={() => void signOut()}>
          <LogOut size={16} aria-hidden /> Sign out {signedInName}
        </button>
      ) : (
        <button type="button" className="button button--quiet" onClick={() => setConfirming(true)}>
          <Unplug size={16} aria-hidden /> Disconnect this terminal
        </button>
      )}
      {confirming && (
        <ConfirmDialog
          title="Disconnect this terminal?"
          message="You will need a new pairing code from Admin before anyone can bill here again."
          confirmLabel="Disconnect"
          danger
          onConfirm={disconnectTerminal}
          onCancel={() => setConfirming(false)}
        />
      )}
    </footer>
  );
}
