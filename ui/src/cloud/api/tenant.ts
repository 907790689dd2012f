// The outlet: its start-up data, its record and settings, and the counter's heartbeat.
import type { CloudClient } from '../client';
import type { OutletData, OutletRecord } from '../outlet/outletRecords';

export interface UpdateSettingsRequest {
  version: number; // the outlet record's version the change is based on
  upiVpa?: string | null;
}

export function tenantApi(client: () => CloudClient) {
  return {
    // With an entity tag the service may answer 304 (an ApiError with status 304).
    bootstrap: (entityTag?: string) =>
      client().get<OutletData>('/bootstrap', entityTag ? { headers: { 'If-None-Match': entityTag } } : {}),
    currentOutlet: () => client().get<OutletRecord>('/outlet'),
    updateSettings: (body: UpdateSettingsRequest) => client().put<OutletRecord>('/outlet/settings', body),
    heartbeat: () => client().post<void>('/outlet/heartbeat'),
  };
}
