// The cached lists behind the top bar's buttons and the rail's badge.
import { useQuery } from '@tanstack/react-query';
import { currentShiftQuery } from '../cloud/queries/billingQueries';
import { tableCallsQuery } from '../cloud/queries/floorQueries';
import { onlineOrdersQuery } from '../cloud/queries/orderQueries';
import { printersQuery } from '../cloud/queries/printingQueries';

export function useCurrentShift() {
  return useQuery(currentShiftQuery());
}

export function usePrinters(enabled: boolean) {
  return useQuery({ ...printersQuery(), enabled });
}

export function usePendingOnlineOrderCount(enabled: boolean): number {
  const { data } = useQuery({ ...onlineOrdersQuery(), enabled });
  return enabled ? (data ?? []).filter((order) => order.acceptanceStatus === 'PENDING').length : 0;
}

export function useOpenTableCallCount(): number {
  const { data } = useQuery(tableCallsQuery());
  return data?.length ?? 0;
}
