// Cached approvals, hotel rooms and trays, buffet sessions and customers.
import { queryOptions } from '@tanstack/react-query';
import { cloudApi } from '../cloudApi';

export const CUSTOMER_LOOKUP_FRESH_MS = 60_000;

export const approvalKeys = {
  pending: () => ['approvals', 'PENDING'] as const,
};

export const hotelKeys = {
  checkedInRooms: () => ['hotel', 'rooms', 'checked-in'] as const,
  trays: () => ['hotel', 'trays'] as const,
};

export const buffetKeys = {
  sessions: () => ['buffet', 'sessions'] as const,
};

export const crmKeys = {
  customerLookup: (phone: string) => ['customer-lookup', phone] as const,
};

export const pendingApprovalsQuery = () =>
  queryOptions({ queryKey: approvalKeys.pending(), queryFn: () => cloudApi.approvals.list() });

export const checkedInRoomsQuery = () =>
  queryOptions({ queryKey: hotelKeys.checkedInRooms(), queryFn: () => cloudApi.hotel.listRooms() });

export const traysQuery = () => queryOptions({ queryKey: hotelKeys.trays(), queryFn: () => cloudApi.hotel.listTrays() });

export const buffetSessionsQuery = () =>
  queryOptions({ queryKey: buffetKeys.sessions(), queryFn: () => cloudApi.buffet.listSessions() });

export const customerLookupQuery = (phone: string) =>
  queryOptions({
    queryKey: crmKeys.customerLookup(phone),
    queryFn: () => cloudApi.crm.lookup(phone),
    staleTime: CUSTOMER_LOOKUP_FRESH_MS,
  });
