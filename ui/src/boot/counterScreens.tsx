// Every screen the counter's frame draws by route, each given what it reads
// of the signed-in person.
import type { ComponentType } from 'react';
import { BillsScreen } from '../cash/bills/BillsScreen';
import { FloorScreen } from '../floor/FloorScreen';
import { RunningOrdersScreen } from '../orders/running/RunningOrdersScreen';
import { useShellEnvironment } from '../shell/shellEnvironment';
import { billingScreens } from './billingScreens';

function withPermissions(Screen: ComponentType<{ hasPermission(code: string): boolean }>): ComponentType {
  return function PermittedRoute() {
    return <Screen hasPermission={useShellEnvironment().session.hasPermission} />;
  };
}

export const counterScreens: Readonly<Record<string, ComponentType>> = {
  ...billingScreens,
  '/floor': withPermissions(FloorScreen),
  '/running': withPermissions(RunningOrdersScreen),
  '/bills': withPermissions(BillsScreen),
};
