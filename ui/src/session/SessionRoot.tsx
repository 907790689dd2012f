// The counter view: pairing, the PIN screen or the counter's frame, chosen
// from the session's state; the session starts when this is first drawn.
import { useEffect, useMemo, type ComponentType, type ReactNode } from 'react';
import { Splash } from '../components/Splash';
import { connectShellNotifiers } from '../shell/connectNotifiers';
import { CounterShell } from '../shell/CounterShell';
import type { ShellEnvironment, ShellSlots } from '../shell/shellEnvironment';
import { LockScreen } from './LockScreen';
import { PairingScreen } from './PairingScreen';
import { chooseScreen } from './screenChoice';
import { lockCounter, signOut } from './sessionActions';
import { startSessionRuntime } from './sessionRuntime';
import { useSession } from './sessionStore';
import { sessionHasFeature, sessionHasPermission, type StaffSession } from './staffSession';

export interface SessionRootProps {
  openCustomerDisplay: ShellEnvironment['openCustomerDisplay'];
  // The offline counter takes over while it is in offline mode.
  offlineMode?: boolean;
  offlineScreen?: ReactNode;
  unsentCarts?: number;
  screens?: Readonly<Record<string, ComponentType>>;
  slots?: ShellSlots;
}

function shellSessionOf(session: StaffSession): ShellEnvironment['session'] {
  return {
    user: session.user,
    hasPermission: (code) => sessionHasPermission(session, code),
    hasFeature: (flag) => sessionHasFeature(session, flag),
  };
}

function SignedInCounter({ session, props }: { session: StaffSession; props: SessionRootProps }) {
  const { openCustomerDisplay, unsentCarts = 0, screens, slots } = props;
  const environment = useMemo<ShellEnvironment>(
    () => ({
      session: shellSessionOf(session),
      lockCounter,
      signOut: () => void signOut(),
      unsentCarts,
      openCustomerDisplay,
      screens,
      slots,
    }),
    [session, unsentCarts, openCustomerDisplay, screens, slots],
  );
  return <CounterShell environment={environment} />;
}

// The cashier hears of the service's notices from the start (behind the lock
// screen too), before the live channel can bring any.
function startCounter(): () => void {
  connectShellNotifiers();
  return startSessionRuntime();
}

export function SessionRoot(props: SessionRootProps) {
  useEffect(startCounter, []);
  const state = useSession((current) => current);
  const screen = chooseScreen(state, props.offlineMode === true);

  switch (screen) {
    case 'starting':
      return <Splash />;
    case 'pairing':
      return <PairingScreen />;
    case 'offline':
      return <>{props.offlineScreen}</>;
    case 'lock':
      return <LockScreen banners={props.slots?.offlineBanners} updateButton={props.slots?.updateButton} />;
    case 'counter':
      return <SignedInCounter session={state.session!} props={props} />;
  }
}
