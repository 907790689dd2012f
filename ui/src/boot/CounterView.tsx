// The counter view that boot mounts: the session decides between pairing, the
// PIN screen and the counter's frame, which is drawn here for whoever signed in.
import { useMemo, type ComponentType, type ReactNode } from 'react';
import { SessionRoot, type SignedInSession } from '../session/SessionRoot';
import { connectShellNotifiers } from '../shell/connectNotifiers';
import { CounterShell } from '../shell/CounterShell';
import type { ShellEnvironment, ShellSlots } from '../shell/shellEnvironment';
import { useCartDrafts } from '../orders/cart/cartDraftStore';
import { billingSlots, unsentCartCount } from './billingScreens';
import { counterScreens } from './counterScreens';
import { openCustomerDisplay as openDisplayWindow } from './customerDisplayOpener';

export interface CounterViewProps {
  openCustomerDisplay?: ShellEnvironment['openCustomerDisplay'];
  // The offline counter takes over while it is in offline mode.
  offlineMode?: boolean;
  offlineScreen?: ReactNode;
  // The cart store's count unless a test gives one.
  unsentCarts?: number;
  screens?: Readonly<Record<string, ComponentType>>;
  slots?: ShellSlots;
}

const openDisplay = () => openDisplayWindow();

function SignedInCounter({ signedIn, props }: { signedIn: SignedInSession; props: CounterViewProps }) {
  const { openCustomerDisplay = openDisplay, screens = counterScreens, slots = billingSlots } = props;
  const storedCarts = useCartDrafts(unsentCartCount);
  const unsentCarts = props.unsentCarts ?? storedCarts;
  const environment = useMemo<ShellEnvironment>(
    () => ({
      session: { user: signedIn.user, hasPermission: signedIn.hasPermission, hasFeature: signedIn.hasFeature },
      lockCounter: signedIn.lockCounter,
      signOut: signedIn.signOut,
      unsentCarts,
      openCustomerDisplay,
      screens,
      slots,
    }),
    [signedIn, unsentCarts, openCustomerDisplay, screens, slots],
  );
  return <CounterShell environment={environment} />;
}

// The cashier hears of the service's notices from the start (behind the lock
// screen too), before the live channel can bring any.
export function CounterView(props: CounterViewProps) {
  return (
    <SessionRoot
      onStart={connectShellNotifiers}
      offlineMode={props.offlineMode}
      offlineScreen={props.offlineScreen}
      slots={props.slots}
      counter={(signedIn) => <SignedInCounter signedIn={signedIn} props={props} />}
    />
  );
}
