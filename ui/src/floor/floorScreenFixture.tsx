// For tests: the floor screen, or a move dialog, drawn against a cloud
// stand-in inside a router whose current path the test can read.
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach } from 'vitest';
import { closeSettlement } from '../cash/settle/settlementRequest';
import type { FloorSnapshot } from '../cloud/api/floor';
import { clearCache, queryClient } from '../cloud/cache';
import type { Order } from '../cloud/records/orderRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../cloud/testing/cloudStandIn';
import { renderStrict } from '../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../components/toasts';
import { setToastSink } from '../cloud/notifier';

function PathShown() {
  const { pathname } = useLocation();
  return <output aria-label="Path">{pathname}</output>;
}

export function order(id: string, overrides: Partial<Order> = {}): Order {
  return { id, version: 1, orderNumber: 42, orderType: 'DINE_IN', status: 'KOT_FIRED', items: [], kots: [], invoices: [], ...overrides };
}

let cloud: CloudStandIn | null = null;

export async function drawWithCloud(ui: ReactElement, routes: StandInRoutes) {
  cloud = await startCloudStandIn(routes);
  setToastSink(showToast); // as the counter's root connects the cloud folder's messages
  const view = renderStrict(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={['/floor']}>
        <Routes>
          <Route path="/floor" element={ui} />
          <Route path="*" element={<PathShown />} />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { ...view, cloud };
}

export const floorRoute = (floor: FloorSnapshot): StandInRoutes => ({ 'GET /floor': { body: floor } });

export const pathShown = () => screen.findByRole('status', { name: 'Path' }).catch(() => screen.getByLabelText('Path'));

export const toastTitles = () => useToastStore.getState().toasts.map((toast) => toast.title);

export function callsTo(method: string, path: string) {
  return (cloud?.requests ?? []).filter((call) => call.method === method && call.path.split('?')[0] === path);
}

export function floorTests() {
  afterEach(async () => {
    cleanup();
    clearCache();
    clearToasts();
    closeSettlement();
    localStorage.clear();
    await cloud?.close();
    cloud = null;
  });
}
