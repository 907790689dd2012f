// The desktop host's word on a print-dialog request. Its print() returns once
// the dialog has closed, but a cancelled dialog brings no afterprint there and
// a failed job no word at all, so the host tells the page's window how each
// request ended: detail { printed, failure }, failure being the host's reason
// when the job failed, else null.
export const HOST_PRINT_ENDED_EVENT = 'pantrova-print-ended';

// The host's reason when the job failed; null when it printed or was cancelled.
export function hostPrintFailure(event: Event): string | null {
  const detail: unknown = (event as CustomEvent<unknown>).detail;
  if (typeof detail !== 'object' || detail === null) return null;
  const { failure } = detail as { failure?: unknown };
  return typeof failure === 'string' ? failure : null;
}
