import { Lock, LogOut, RefreshCw, Users } from 'lucide-react';
import { showError } from '../../cloud/errors';
import { MenuButton } from '../../components/MenuButton';
import { showToast } from '../../components/toasts';
import { useShellEnvironment } from '../shellEnvironment';
import { useShellOutlet } from '../useShellOutlet';
import { initialsOf } from './initials';

export function UserMenu() {
  const { session, lockCounter, signOut } = useShellEnvironment();
  const outletState = useShellOutlet();
  const { user } = session;
  const canApprove = session.hasPermission('CAN_APPROVE_EXCEPTIONS');
  const refreshMenu = async () => {
    try {
      await outletState.reload();
      showToast({ level: 'success', title: 'Menu and settings refreshed' });
    } catch (error) {
      showError(error);
    }
  };

  return (
    <MenuButton
      accessibleName={user.name}
      className="user-menu"
      label={
        <>
          <span className="avatar" aria-hidden>
            {initialsOf(user.name)}
          </span>
          <span className="wide-only">{user.name}</span>
        </>
      }
    >
      {(close) => (
        <>
          <p className="popover__heading">
            {user.roleName ?? ''}
            {canApprove && ' · can approve'}
          </p>
          <button type="button" className="menu-item" onClick={() => (close(), lockCounter('manual'))}>
            <Lock size={16} aria-hidden /> Lock screen
          </button>
          <button type="button" className="menu-item" onClick={() => (close(), lockCounter('switch'))}>
            <Users size={16} aria-hidden /> Switch user
          </button>
          <button type="button" className="menu-item" onClick={() => (close(), void refreshMenu())}>
            <RefreshCw size={16} aria-hidden /> Refresh menu
          </button>
          <hr className="menu-separator" />
          <button type="button" className="menu-item" onClick={() => (close(), signOut())}>
            <LogOut size={16} aria-hidden /> Sign out
          </button>
        </>
      )}
    </MenuButton>
  );
}
