// Cached printers: the outlet's (from the service) and the operating system's
// (from the desktop host, whose list must never be stale or retried).
import { queryOptions } from '@tanstack/react-query';
import { cloudApi } from '../cloudApi';

export const PRINTERS_FRESH_MS = 60_000;

export const printingKeys = {
  printers: () => ['printers'] as const,
  osPrinters: () => ['os-printers'] as const,
};

export const printersQuery = () =>
  queryOptions({
    queryKey: printingKeys.printers(),
    queryFn: () => cloudApi.printing.listPrinters(),
    staleTime: PRINTERS_FRESH_MS,
  });

// The printing folder supplies how the host lists them.
export const osPrintersQuery = <T>(listOsPrinters: () => Promise<T>) =>
  queryOptions({ queryKey: printingKeys.osPrinters(), queryFn: listOsPrinters, staleTime: 0, gcTime: 0, retry: false });
