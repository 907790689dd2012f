// Cached floor data: the floor snapshot and the guests' open table calls.
import { queryOptions } from '@tanstack/react-query';
import { cloudApi } from '../cloudApi';

export const floorKeys = {
  floor: () => ['floor'] as const,
  tableCalls: () => ['table-calls'] as const,
};

export const floorQuery = () => queryOptions({ queryKey: floorKeys.floor(), queryFn: () => cloudApi.floor.floor() });

export const tableCallsQuery = () =>
  queryOptions({ queryKey: floorKeys.tableCalls(), queryFn: () => cloudApi.floor.listCalls() });
