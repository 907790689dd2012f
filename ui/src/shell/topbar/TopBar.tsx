// The bar across the top of every counter screen, left to right.
import type { ConnectionState } from '../connection';
import { useShellEnvironment } from '../shellEnvironment';
import type { ShellOutlet } from '../useShellOutlet';
import { useShellStore } from '../shellStore';
import { BusinessDate } from './BusinessDate';
import { ConnectionChip } from './ConnectionChip';
import { CustomerDisplayButton } from './CustomerDisplayButton';
import { HelpMenu } from './HelpMenu';
import { NotificationsButton } from './NotificationsButton';
import { OutletBrand } from './OutletBrand';
import { PrintersButton } from './PrintersButton';
import { ShiftButton } from './ShiftButton';
import { ThemeButton } from './ThemeButton';
import { TopBarClock } from './TopBarClock';
import { UserMenu } from './UserMenu';

export function TopBar({ outlet, connection }: { outlet: ShellOutlet; connection: ConnectionState }) {
  const { unsentCarts, slots } = useShellEnvironment();
  const dark = useShellStore((state) => state.theme === 'dark');
  return (
    <header className="top-bar">
      <OutletBrand outlet={outlet} />
      <BusinessDate businessDate={outlet.businessDate} timezone={outlet.timezone} />
      <ConnectionChip state={connection} unsentCarts={unsentCarts} />
      <span className="top-bar__gap" />
      <TopBarClock timezone={outlet.timezone} />
      <ShiftButton />
      <PrintersButton printMode={outlet.printMode} />
      {slots?.updateButton}
      <NotificationsButton />
      <HelpMenu />
      <CustomerDisplayButton />
      <ThemeButton />
      <UserMenu />
      <img className="top-bar__mark" src={dark ? '/brand/pantrova-mark-white-96.png' : '/brand/pantrova-mark-96.png'} alt="Pantrova" width={28} height={28} />
    </header>
  );
}
