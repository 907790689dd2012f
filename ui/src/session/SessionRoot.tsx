// The counter view's session: pairing, the PIN screen or the signed-in counter,
// chosen from the session's state; the session starts when this is first drawn.
// What a signed-in counter shows is the caller's to draw.
import { useEffect, useMemo, type ReactNode } from 'react';
import type { FeatureFlag } from '../cloud/records/featureFlags';
import { Splash } from '../components/Splash';
import { useCustomerDisplayBrand } from '../display/publisher';
import { LockScreen } from './LockScreen';
import { PairingScreen } from './PairingScreen';
import { chooseScreen } from './screenChoice';
import { lockCounter, signOut } from './sessionActions';
import { startSessionRuntime } from './sessionRuntime';
import { useSession, type LockReason } from './sessionStore';
import { sessionHasFeature, sessionHasPermission, type StaffSession } from './staffSession';

// The signed-in person as the counter's screens see them.
export interface SignedInSession {
  user: StaffSession['user'];
  hasPermission: (code: string) => boolean;
  hasFeature: (flag: FeatureFlag) => boolean;
  lockCounter: (reason: LockReason) => void;
  signOut: () => void;
}

export interface LockScreenSlots {
  offlineBanners?: ReactNode;
  updateButton?: ReactNode;
}

export interface SessionRootProps {
  counter: (signedIn: SignedInSession) => ReactNode;
  // Runs just before the session starts.
  onStart?: () => void;
  // The offline counter takes over while it is in offline mode.
  offlineMode?: boolean;
  offlineScreen?: ReactNode;
  slots?: LockScreenSlots;
}

function signedInOf(session: StaffSession): SignedInSession {
  return {
    user: session.user,
    hasPermission: (code) => sessionHasPermission(session, code),
    hasFeature: (flag) => sessionHasFeature(session, flag),
    lockCounter,
    signOut: () => void signOut(),
  };
}

export function SessionRoot(props: SessionRootProps) {
  // Once per view: the session's timers and channels live as long as it does.
  useEffect(() => {
    props.onStart?.();
    return startSessionRuntime();
  }, []);
  const state = useSession((current) => current);
  const screen = chooseScreen(state, props.offlineMode === true);
  const signedIn = useMemo(() => (state.session ? signedInOf(state.session) : null), [state.session]);
  // The display follows the sign-in (locked too); offline billing shows it nothing.
  useCustomerDisplayBrand(state.session !== null && props.offlineMode !== true);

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
      return <>{props.counter(signedIn!)}</>;
  }
}
