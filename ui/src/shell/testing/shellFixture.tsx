// For tests: the counter's frame drawn at a path, for a staff member with the
// given permissions and features, against a cloud stand-in on loopback.
import 'fake-indexeddb/auto';
import { cleanup } from '@testing-library/react';
import type { ComponentType } from 'react';
import { afterEach, vi } from 'vitest';
import { cancelApprovalDialog } from '../../cash/approvals/approvalDialogStore';
import { connectShellNotifiers } from '../connectNotifiers';
import { clearToasts } from '../../components/toasts';
import { clearPrinterHealth } from '../../printing/printerHealth';
import { useShellStore } from '../shellStore';
import { createQueryClient } from '../../cloud/cache';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { CounterShell } from '../CounterShell';
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import { liveStatusStore } from '../../cloud/live/live';
import type { LiveStatus } from '../../cloud/live/liveSocket';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import type { ShellEnvironment, ShellSlots } from '../shellEnvironment';
import { renderStrict } from '../../components/testing/renderStrict';

export interface FixtureOutlet {
  outletName: string;
  tenantName: string;
  logoUrl: string | null;
  businessDate: string | null;
  timezone: string;
  printMode: string;
  hasActiveTable: boolean;
}

export interface ShellFixtureOptions {
  path?: string;
  features?: FeatureFlag[];
  permissions?: string[];
  outlet?: Partial<FixtureOutlet>;
  // "ready" (default), still loading without data, or failed without any copy.
  menu?: 'ready' | 'loading' | { error: unknown };
  liveStatus?: LiveStatus;
  unsentCarts?: number;
  cloud?: StandInRoutes;
  screens?: Record<string, ComponentType>;
  slots?: ShellSlots;
  openCustomerDisplay?: ShellEnvironment['openCustomerDisplay'];
}

export const demoOutlet: FixtureOutlet = {
  outletName: 'Indiranagar',
  tenantName: 'Saffron Table',
  logoUrl: null,
  businessDate: null,
  timezone: 'Asia/Kolkata',
  printMode: 'BROWSER',
  hasActiveTable: true,
};

// Quiet answers for every list the frame loads; a test overrides what it needs.
const quietCloud: StandInRoutes = {
  'GET /shifts/current': { body: { shift: null } },
  'GET /printers': { body: [] },
  'GET /orders/online': { body: [] },
  'GET /table-calls': { body: [] },
  'POST /cash-drawer/open': {},
};

export const DEMO_OUTLET_ID = 'out-1';

export function outletDataFor(outlet: FixtureOutlet): OutletData {
  return outletDataFixture(DEMO_OUTLET_ID, {
    outlet: {
      id: DEMO_OUTLET_ID,
      outletName: outlet.outletName,
      timezone: outlet.timezone,
      businessDate: outlet.businessDate,
      version: 1,
      settings: { printMode: outlet.printMode } as OutletData['outlet']['settings'],
    },
    tenant: { name: outlet.tenantName, logoUrl: outlet.logoUrl },
    tables: [{ id: 't-1', tableCode: 'T1', isActive: outlet.hasActiveTable }],
  });
}

function setOutletData(outlet: FixtureOutlet, menu: ShellFixtureOptions['menu'] = 'ready'): Promise<void> {
  if (menu === 'ready') return holdOutletData(DEMO_OUTLET_ID, { data: outletDataFor(outlet) });
  return holdOutletData(DEMO_OUTLET_ID, menu);
}

export async function renderShell(options: ShellFixtureOptions = {}) {
  const outlet = { ...demoOutlet, ...options.outlet };
  const cloud: CloudStandIn = await startCloudStandIn({
    ...quietCloud,
    'GET /bootstrap': { body: outletDataFor(outlet) },
    ...options.cloud,
  });
  await setOutletData(outlet, options.menu);
  liveStatusStore.setState({ status: options.liveStatus ?? 'open', reconnects: 0 });
  window.history.replaceState(null, '', options.path ?? '/floor');
  const permissions = new Set(options.permissions ?? []);
  const features = new Set(options.features ?? []);
  const environment: ShellEnvironment = {
    session: {
      user: { id: 'u-1', name: 'Asha Rao', roleName: 'Cashier' },
      hasPermission: (code) => permissions.has(code),
      hasFeature: (flag) => features.has(flag),
    },
    lockCounter: vi.fn(),
    signOut: vi.fn(),
    unsentCarts: options.unsentCarts ?? 0,
    openCustomerDisplay: options.openCustomerDisplay ?? vi.fn(async () => 'opened' as const),
    screens: options.screens,
    slots: options.slots,
  };
  const queryClient = createQueryClient();
  connectShellNotifiers(); // the counter's root does this before the shell is drawn
  const view = renderStrict(<CounterShell environment={environment} queryClient={queryClient} />);
  return { ...view, cloud, environment, queryClient };
}

// Registers the clean-up after each test and gives the way to draw the frame;
// `cloud()` is the stand-in of the frame drawn last.
export function shellTests() {
  let cloud: CloudStandIn | undefined;
  afterEach(async () => {
    cancelApprovalDialog();
    cleanup();
    clearToasts();
    vi.useRealTimers();
    useShellStore.setState({ notifications: [], notificationsOpen: false, printerSetup: false });
    clearPrinterHealth();
    await cloud?.close();
    cloud = undefined;
  });
  return {
    shell: async (options: ShellFixtureOptions = {}) => {
      const view = await renderShell(options);
      cloud = view.cloud;
      return view;
    },
    cloud: () => {
      if (!cloud) throw new Error('No frame drawn yet');
      return cloud;
    },
  };
}
