import { MonitorSmartphone } from 'lucide-react';
import { showError } from '../../cloud/errors';
import { showToast } from '../../components/toasts';
import { useShellEnvironment } from '../shellEnvironment';

export const POPUP_BLOCKED_MESSAGE = 'Allow pop-ups for this site, then open the customer display again.';

export function CustomerDisplayButton() {
  const { openCustomerDisplay } = useShellEnvironment();
  const open = async () => {
    try {
      if ((await openCustomerDisplay()) === 'popup-blocked') showToast({ level: 'warning', title: POPUP_BLOCKED_MESSAGE });
    } catch (error) {
      showError(error);
    }
  };
  return (
    <button type="button" className="top-bar__button" aria-label="Open customer display" title="Open customer display" onClick={() => void open()}>
      <MonitorSmartphone size={20} aria-hidden />
    </button>
  );
}
