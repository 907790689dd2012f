// The cached lists behind the top bar's buttons and the rail's badge.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { currentShiftQuery } from '../cloud/queries/billingQueries';
import { tableCallsQuery } from '../cloud/queries/floorQueries';
import { onlineOrdersQuery } from '../cloud/queries/orderQueries';
import { PRINTERS_FRESH_MS, printersQuery, printingKeys } from '../cloud/queries/printingQueries';
import { usePrinterHealth } from '../printing/printerHealth';

export function useCurrentShift() {
  return useQuery(currentShiftQuery());
}

// Always on screen in the top bar, so kept fresh by itself: loaded again
// when it turns stale and after every print attempt's result, which may
// tell of a printer that dropped or came back.
export function usePrinters(enabled: boolean) {
  const client = useQueryClient();
  useEffect(() => {
    if (!enabled) return;
    return usePrinterHealth.subscribe(() => {
      void client.invalidateQueries({ queryKey: printingKeys.printers(), refetchType: 'active' });
    });
  }, [client, enabled]);
  return useQuery({ ...printersQuery(), enabled, refetchInterval: PRINTERS_FRESH_MS });
}

export function usePendingOnlineOrderCount(enabled: boolean): number {
  const { data } = useQuery({ ...onlineOrdersQuery(), enabled });
  return enabled ? (data ?? []).filter((order) => order.acceptanceStatus === 'PENDING').length : 0;
}

export function useOpenTableCallCount(): number {
  const { data } = useQuery(tableCallsQuery());
  return data?.length ?? 0;
}
