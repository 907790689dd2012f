// The host answers a failed command with one sentence for the cashier; the
// page's own failures come as errors. Either is shown as it stands.

export const PRINT_FALLBACK_MESSAGE = 'Something went wrong. Please try again.';

export function hostErrorText(error: unknown): string {
  if (typeof error === 'string' && error.trim() !== '') return error;
  if (error instanceof Error && error.message) return error.message;
  return PRINT_FALLBACK_MESSAGE;
}
