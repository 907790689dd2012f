// For tests: the settlement window of one order drawn against a cloud stand-in
// on loopback, with the outlet data held as if it had loaded.
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach } from 'vitest';
import { createQueryClient } from '../../cloud/cache';
import { setToastSink } from '../../cloud/notifier';
import { resetOutletData } from '../../cloud/outlet/outletData';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import type { Order } from '../../cloud/records/orderRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import { renderStrict } from '../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../components/toasts';
import { SettlementPanel } from './SettlementPanel';
import { closeSettlement, requestSettlement } from './settlementRequest';

const OUTLET_ID = 'out-1';

export interface WindowOptions {
  order: Order;
  // The routes of the test, given the order the stand-in holds.
  routes?: (held: HeldOrder) => StandInRoutes;
  permissions?: string[];
  features?: FeatureFlag[];
  settings?: Record<string, unknown>;
  paymentModes?: OutletData['paymentModes'];
  returnTo?: string | null;
  focusSplit?: boolean;
}

let cloud: CloudStandIn | undefined;

export function settleWindowTests() {
  afterEach(async () => {
    closeSettlement();
    cleanup();
    clearToasts();
    resetOutletData();
    await cloud?.close();
    cloud = undefined;
  });
}

function Where() {
  return <output aria-label="path">{useLocation().pathname}</output>;
}

// The order the stand-in answers GET /orders/{id} with; a test moves it on.
export interface HeldOrder {
  current: Order;
}

export async function openWindow(options: WindowOptions) {
  const held: HeldOrder = { current: options.order };
  cloud = await startCloudStandIn({
    [`GET /orders/${options.order.id}`]: () => ({ body: held.current }),
    'GET /shifts/current': { body: { shift: { id: 's-1', userName: 'Asha', openedAt: '2025-03-10T04:00:00Z', openingFloat: 0 } } },
    ...options.routes?.(held),
  });
  await holdOutletData(OUTLET_ID, {
    data: outletDataFixture(OUTLET_ID, {
      outlet: { id: OUTLET_ID, outletName: 'MG Road', version: 4, settings: { printMode: 'BROWSER', ...options.settings } },
      paymentModes: options.paymentModes ?? [],
    }),
  });
  setToastSink(showToast);
  const printed: string[][] = [];
  const permissions = new Set(options.permissions ?? ['CAN_SETTLE_BILL']);
  const features = new Set(options.features ?? []);
  requestSettlement({ orderId: options.order.id, returnTo: options.returnTo ?? null, focusSplit: options.focusSplit ?? false });
  renderStrict(
    <QueryClientProvider client={createQueryClient()}>
      <MemoryRouter initialEntries={['/running']}>
        <Routes>
          <Route path="*" element={<Where />} />
        </Routes>
        <SettlementPanel
          label={(order) => `Table ${order.tableCode}`}
          hasPermission={(code) => permissions.has(code)}
          hasFeature={(flag) => features.has(flag)}
          printBillsHere={async (ids) => void printed.push([...ids])}
        />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { held, printed, cloud };
}

export const calls = (route: string) =>
  (cloud?.requests ?? []).filter((call) => `${call.method} ${call.path.split('?')[0]}` === route);
export const toastTitles = () => useToastStore.getState().toasts.map((toast) => toast.title);
export const click = (element: HTMLElement) => act(async () => fireEvent.click(element));
export const button = (name: string | RegExp) => screen.getByRole('button', { name }) as HTMLButtonElement;
export const type = (label: string, value: string) =>
  act(async () => fireEvent.change(screen.getByLabelText(label), { target: { value } }));
export const pressEnter = (label: string) => act(async () => fireEvent.keyDown(screen.getByLabelText(label), { key: 'Enter' }));
export const chooseMode = async (label: string) =>
  click(within(await screen.findByRole('group', { name: 'Payment mode' })).getByRole('button', { name: label }));
export const summaryText = () => screen.getByRole('region', { name: 'Bill summary' }).textContent;
