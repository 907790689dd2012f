// The data cache: every list and record the screens show, under fixed keys,
// with one freshness and retry rule for all of them.
import { focusManager, QueryClient, type QueryKey } from '@tanstack/react-query';
import { isApiError } from './apiError';

export const DEFAULT_FRESH_MS = 15_000;
// An entry no screen uses any more is forgotten this long after.
export const FORGET_UNUSED_AFTER_MS = 5 * 60_000;
export const MAX_LOAD_RETRIES = 2;
const FIRST_RETRY_DELAY_MS = 1000;

// A 4xx answer will not change on a second try; anything else gets two more.
export function shouldRetryLoad(failureCount: number, error: unknown): boolean {
  if (isApiError(error) && error.status >= 400 && error.status <= 499) return false;
  return failureCount < MAX_LOAD_RETRIES;
}

// 1 s before the first retry, 2 s before the second.
export function retryDelayMs(failureCount: number): number {
  return FIRST_RETRY_DELAY_MS * 2 ** failureCount;
}

// Loads and changes run whatever the browser thinks of the network: without
// one a load fails on its schedule (the screen says so) instead of waiting,
// and a change is never held back to be sent later on its own. The live
// channel's reconnection reloads everything, so the network coming back does not.
// A retry falling due while the window is hidden runs then, not when the
// window comes back (coming back reloads nothing by itself).
export function createQueryClient(): QueryClient {
  focusManager.setFocused(true);
  return new QueryClient({
    defaultOptions: {
      queries: {
        staleTime: DEFAULT_FRESH_MS,
        gcTime: FORGET_UNUSED_AFTER_MS,
        networkMode: 'always',
        refetchOnWindowFocus: false,
        refetchOnReconnect: false,
        retry: shouldRetryLoad,
        retryDelay: retryDelayMs,
      },
      mutations: { retry: false, networkMode: 'always' },
    },
  });
}

export const queryClient: QueryClient = createQueryClient();

// Marks every entry under each key (a prefix) stale and reloads the shown
// ones; the empty key reaches everything. A load already running is reused.
export async function invalidateIn(client: QueryClient, keys: readonly QueryKey[]): Promise<void> {
  await Promise.all(
    keys.map((queryKey) => client.invalidateQueries({ queryKey, refetchType: 'active' }, { cancelRefetch: false })),
  );
}

export function invalidate(...keys: QueryKey[]): Promise<void> {
  return invalidateIn(queryClient, keys);
}

// The outlet data belongs to the terminal's outlet, not to whoever signed in:
// the lock screen shows it and the next session starts from it.
export const OUTLET_KEY_ROOT = 'outlet';

// The session ended: nothing of it may show for the next person.
export function clearCache(): void {
  queryClient.getMutationCache().clear();
  queryClient.removeQueries({ predicate: (query) => query.queryKey[0] !== OUTLET_KEY_ROOT });
}
