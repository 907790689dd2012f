// For tests: the counter view drawn for a computer that is (or is not) paired,
// against a cloud stand-in on loopback, with the pairing sealed by the real
// browser sealer in a fake IndexedDB.
import 'fake-indexeddb/auto';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { clearCache } from '../../cloud/cache';
import { cloudClient } from '../../cloud/cloudClient';
import { resetOutletData } from '../../cloud/outlet/outletData';
import { outletDataFixture } from '../../cloud/testing/outletFixture';
import { clearToasts } from '../../components/toasts';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { REFRESH_TOKEN_KEY } from '../../cloud/sessionTokens';
import { storeDevice, setDeviceKeeping } from '../../session/deviceKeeping';
import { LOCK_FLAG_KEY } from '../../session/lockFlag';
import type { PairedDevice } from '../../session/pairedDevice';
import { browserSealer } from '../../session/secretSealer';
import { initialSessionState, sessionStore } from '../../session/sessionStore';
import { renderStrict } from '../../components/testing/renderStrict';
import { CounterView } from '../CounterView';

export const OUTLET_ID = 'outlet-mg-road';

export const pairedDevice: PairedDevice = {
  deviceToken: 'device-secret-token',
  terminal: { id: 'term-1', name: 'Front Counter' },
  outlet: { id: OUTLET_ID, outletName: 'MG Road' },
  tenantName: 'Saffron Table',
  pairedAt: '2025-03-10T09:00:00.000Z',
};

export interface StaffFixture {
  id: string;
  name: string;
  permissions?: string[];
  refreshToken?: string;
}

export const cashier: StaffFixture = { id: 'u-cashier', name: 'Asha Rao', refreshToken: 'rt-asha' };
export const manager: StaffFixture = { id: 'u-manager', name: 'Vikram Iyer', refreshToken: 'rt-vikram' };

export function sessionAnswer(staff: StaffFixture) {
  return {
    accessToken: `at-${staff.id}`,
    accessTokenExpiresAt: new Date(Date.now() + 3_600_000).toISOString(),
    refreshToken: staff.refreshToken ?? `rt-${staff.id}`,
    user: { id: staff.id, name: staff.name, isOwner: false, roleName: 'Cashier' },
    tenant: { featureFlags: {} },
    permissions: staff.permissions ?? ['CAN_SETTLE_BILL'],
    maxDiscountPct: 10,
    activeOutletId: OUTLET_ID,
    terminalId: 'term-1',
    outlets: [{ id: OUTLET_ID, outletName: 'MG Road' }],
  };
}

// What the counter's frame loads once someone is signed in.
const quietCloud: StandInRoutes = {
  'GET /bootstrap': { body: outletDataFixture(OUTLET_ID) },
  'GET /shifts/current': { body: { shift: null } },
  'GET /printers': { body: [] },
  'GET /orders/online': { body: [] },
  'GET /table-calls': { body: [] },
  'POST /outlet/heartbeat': {},
  'POST /auth/logout': {},
};

export interface CounterOptions {
  paired?: boolean;
  refreshToken?: string;
  locked?: boolean;
  routes?: StandInRoutes;
}

let cloud: CloudStandIn | null = null;

export async function drawCounter(options: CounterOptions = {}) {
  cloud = await startCloudStandIn({ ...quietCloud, ...options.routes });
  cloudClient().clearSession();
  if (options.refreshToken) sessionStorage.setItem(REFRESH_TOKEN_KEY, options.refreshToken);
  if (options.locked) sessionStorage.setItem(LOCK_FLAG_KEY, 'true');
  setDeviceKeeping({ storage: localStorage, sealer: browserSealer() });
  if (options.paired !== false) await storeDevice(pairedDevice);
  const view = renderStrict(<CounterView openCustomerDisplay={async () => 'opened'} />);
  return { ...view, cloud };
}

export function callsTo(path: string) {
  return (cloud?.requests ?? []).filter((call) => `${call.method} ${call.path.split('?')[0]}` === path);
}

export function sessionTests() {
  afterEach(async () => {
    cleanup();
    clearCache();
    clearToasts();
    resetOutletData();
    localStorage.clear();
    sessionStorage.clear();
    sessionStore.setState(initialSessionState);
    await cloud?.close();
    cloud = null;
  });
}
