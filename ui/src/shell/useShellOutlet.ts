// The outlet data as the frame shows it: names, logo, business day, print
// mode and whether the floor has tables.
import { useMemo } from 'react';
import { cloudClient } from '../cloud/cloudClient';
import { refreshOutletData, useOutletData, type OutletDataState } from '../cloud/outlet/outletData';

const LOGO_WIDTH = 128;

// The outlet data's members that the frame shows.
export interface ShellOutlet {
  outletName: string;
  tenantName: string;
  // The logo's address for 128 pixels, already resolved by the cloud client.
  logoSrc: string | null;
  businessDate: string | null;
  timezone: string | null;
  printMode: string | null;
  hasActiveTable: boolean;
}

export interface ShellOutletState {
  outlet: ShellOutlet | null;
  // The menu index is built and the screens can draw.
  ready: boolean;
  loading: boolean;
  error: unknown;
  // A forced reload of the outlet data; rejects when it failed.
  reload(): Promise<void>;
}

export function shellOutletOf({ data }: OutletDataState): ShellOutlet | null {
  if (!data) return null;
  const { outlet, tenant, tables } = data;
  return {
    outletName: outlet.outletName,
    tenantName: tenant?.name ?? outlet.brandName ?? '',
    logoSrc: cloudClient().media(tenant?.logoUrl, LOGO_WIDTH),
    businessDate: outlet.businessDate ?? null,
    timezone: outlet.timezone ?? null,
    printMode: outlet.settings?.printMode ?? null,
    // A table counts unless it is marked inactive.
    hasActiveTable: tables.some((table) => table.isActive !== false),
  };
}

export function useShellOutlet(): ShellOutletState {
  const state = useOutletData((current) => current);
  return useMemo(
    () => ({
      outlet: shellOutletOf(state),
      ready: state.index !== null,
      loading: state.loading,
      error: state.error,
      reload: () => (state.outletId ? refreshOutletData(state.outletId) : Promise.resolve()),
    }),
    [state],
  );
}
