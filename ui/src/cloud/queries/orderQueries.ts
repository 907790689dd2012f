// Cached orders: one order, the running and online lists, the pickup tokens
// and the riders.
import { queryOptions } from '@tanstack/react-query';
import { cloudApi } from '../cloudApi';

export const RIDERS_FRESH_MS = 60_000;
export const RIDER_CASH_RELOAD_MS = 30_000;

export const orderKeys = {
  order: (orderId: string) => ['order', orderId] as const,
  running: () => ['orders', 'running'] as const,
  online: () => ['orders', 'online'] as const,
  tokens: () => ['tokens'] as const,
  riders: () => ['riders'] as const,
  riderCash: () => ['riders', 'cash'] as const,
};

export const orderQuery = (orderId: string) =>
  queryOptions({ queryKey: orderKeys.order(orderId), queryFn: () => cloudApi.orders.get(orderId) });

export const runningOrdersQuery = () =>
  queryOptions({ queryKey: orderKeys.running(), queryFn: () => cloudApi.orders.running() });

export const onlineOrdersQuery = () =>
  queryOptions({ queryKey: orderKeys.online(), queryFn: () => cloudApi.orders.online() });

export const tokensQuery = () =>
  queryOptions({ queryKey: orderKeys.tokens(), queryFn: () => cloudApi.display.tokens() });

export const ridersQuery = () =>
  queryOptions({ queryKey: orderKeys.riders(), queryFn: () => cloudApi.orders.riders(), staleTime: RIDERS_FRESH_MS });

// Reloaded on its own while the board shows it.
export const riderCashQuery = () =>
  queryOptions({
    queryKey: orderKeys.riderCash(),
    queryFn: () => cloudApi.orders.cashWithRiders(),
    refetchInterval: RIDER_CASH_RELOAD_MS,
  });
