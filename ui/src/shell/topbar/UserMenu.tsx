import { Lock, LogOut, RefreshCw, Users } from 'lucide-react';
import { showError } from '../../cloud/errors';
import { Menu, MenuItem, MenuSeparator } from '../../components/Menu';
import { showToast } from '../../components/toasts';
import { useShellEnvironment } from '../shellEnvironment';
import { useShellOutlet } from '../useShellOutlet';
import { firstNameOf, initialsOf } from './initials';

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
    <Menu
      accessibleName={user.name}
      className="user-menu"
      heading={`${user.roleName ?? ''}${canApprove ? ' · can approve' : ''}`}
      label={
        <>
          <span className="avatar" aria-hidden>
            {initialsOf(user.name)}
          </span>
          {/* The first name where the bar is short of room. */}
          <span className="user-menu__name wide-only" aria-hidden>
            <span className="long-form">{user.name}</span>
            <span className="short-form">{firstNameOf(user.name)}</span>
          </span>
        </>
      }
    >
      <MenuItem icon={<Lock size={16} aria-hidden />} onSelect={() => lockCounter('manual')}>
        Lock screen
      </MenuItem>
      <MenuItem icon={<Users size={16} aria-hidden />} onSelect={() => lockCounter('switch')}>
        Switch user
      </MenuItem>
      <MenuItem icon={<RefreshCw size={16} aria-hidden />} onSelect={() => void refreshMenu()}>
        Refresh menu
      </MenuItem>
      <MenuSeparator />
      <MenuItem icon={<LogOut size={16} aria-hidden />} onSelect={signOut}>
        Sign out
      </MenuItem>
    </Menu>
  );
}
