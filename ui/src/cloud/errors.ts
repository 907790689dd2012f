// The shared way every screen reports a failed call.
import type { QueryKey } from '@tanstack/react-query';
import { isApiError } from './apiError';
import { invalidate } from './cache';
import { toast } from './notifier';

export const FALLBACK_ERROR_MESSAGE = 'Something went wrong. Please try again.';
export const STALE_VERSION_MESSAGE =
  'Someone else changed this record a moment ago. The latest version has been loaded — please try again.';

export function errorMessage(error: unknown, fallback: string = FALLBACK_ERROR_MESSAGE): string {
  if (isApiError(error)) return error.message || fallback;
  if (error instanceof Error) return error.message || fallback;
  return fallback;
}

export function showError(error: unknown, fallback: string = FALLBACK_ERROR_MESSAGE): void {
  const title = typeof error === 'string' && error !== '' ? error : errorMessage(error, fallback);
  const requestId = isApiError(error) ? error.requestId : null;
  toast({ level: 'error', title, ...(requestId ? { body: `Ref: ${requestId}` } : {}) });
}

// A stale version is no failure for the cashier: the record reloads and they
// are asked to repeat the action.
export function reportMutationError(error: unknown, reloadKey?: QueryKey): void {
  if (isApiError(error) && error.code === 'STALE_VERSION') {
    if (reloadKey) void invalidate(reloadKey);
    toast({ level: 'warning', title: STALE_VERSION_MESSAGE });
    return;
  }
  showError(error);
}
