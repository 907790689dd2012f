// Every endpoint the counter calls, grouped by family. Screens call these
// operations and never build a URL themselves.
import type { CloudClient } from './client';
import { cloudClient } from './cloudClient';
import { approvalsApi } from './api/approvals';
import { authApi, staffApi } from './api/auth';
import { billingApi } from './api/billing';
import { crmApi } from './api/crm';
import { floorApi } from './api/floor';
import { offlineApi } from './api/offline';
import { aggregatorsApi, displayApi, ordersApi } from './api/orders';
import { printingApi } from './api/printing';
import { buffetApi, hotelApi } from './api/service';
import { tenantApi } from './api/tenant';

export function createCloudApi(client: () => CloudClient) {
  return {
    auth: authApi(client),
    staff: staffApi(client),
    tenant: tenantApi(client),
    floor: floorApi(client),
    orders: ordersApi(client),
    aggregators: aggregatorsApi(client),
    display: displayApi(client),
    billing: billingApi(client),
    crm: crmApi(client),
    printing: printingApi(client),
    approvals: approvalsApi(client),
    buffet: buffetApi(client),
    hotel: hotelApi(client),
    offline: offlineApi(client),
  };
}

export type CloudApi = ReturnType<typeof createCloudApi>;

export const cloudApi: CloudApi = createCloudApi(cloudClient);
