// What the offline counter needs from the service: its set-up, the sending of
// offline orders, and the hub's addresses.
import type { CloudClient } from '../client';

export interface NumberBlock {
  id: string;
  prefix: string;
  nextValue: number;
  rangeEnd: number; // inclusive
}

export interface OfflineSetup {
  enabled: boolean;
  maxHours: number;
  blocks: NumberBlock[];
}

// "FAILED": the service kept the parcel but a person must look at it.
export interface ParcelResult {
  id: string;
  status: 'FAILED' | (string & {});
}

export interface HubInfo {
  lanKey: string;
  urls: string[];
}

export function offlineApi(client: () => CloudClient) {
  return {
    setup: (knownBlockIds: string[]) => client().post<OfflineSetup>('/offline/setup', { knownBlockIds }),
    // The parcels are built by the offline store; the service reads them whole.
    send: <Parcel extends { id: string }>(parcels: readonly Parcel[]) =>
      client().post<ParcelResult[]>('/offline/parcels', { parcels }),
    hub: () => client().get<HubInfo>('/offline/hub'),
    reportHub: (urls: string[]) => client().put<HubInfo>('/offline/hub', { urls }),
  };
}
