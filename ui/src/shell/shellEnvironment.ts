// What the counter's frame needs from the session and the screens around it;
// the outlet data and the live connection it reads from the cloud folder.
import { createContext, useContext, type ComponentType, type ReactNode } from 'react';
import type { FeatureFlag } from '../cloud/records/featureFlags';

// The signed-in staff member as the frame sees them.
export interface ShellStaffSession {
  user: { id: string; name: string; roleName?: string | null };
  hasPermission(code: string): boolean;
  hasFeature(flag: FeatureFlag): boolean;
}

// Later screens and dialogs plug into the frame here.
export interface ShellSlots {
  offlineBanners?: ReactNode;
  updateButton?: ReactNode;
  settlementDialog?: ReactNode;
  notificationDrawer?: ReactNode;
  printerSetupDialog?: ReactNode;
}

export interface ShellEnvironment {
  session: ShellStaffSession;
  lockCounter(reason: 'manual' | 'switch'): void;
  signOut(): void;
  // Carts of order screens holding lines not yet sent to the kitchen.
  unsentCarts: number;
  openCustomerDisplay(): Promise<'opened' | 'popup-blocked'>;
  // Screens by route path (see routeTable.ts); a path without one shows a panel naming it.
  screens?: Readonly<Record<string, ComponentType>>;
  slots?: ShellSlots;
}

export const ShellEnvironmentContext = createContext<ShellEnvironment | null>(null);

export function useShellEnvironment(): ShellEnvironment {
  const environment = useContext(ShellEnvironmentContext);
  if (!environment) throw new Error('The counter frame was drawn without its environment.');
  return environment;
}
