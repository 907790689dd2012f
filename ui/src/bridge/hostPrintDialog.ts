// The desktop host's word on a print-dialog request. Its print() returns once
// the dialog has closed, but a cancelled dialog brings no afterprint there and
// a failed job no word at all, so the host tells the page's window how each
// request ended.
export const HOST_PRINT_ENDED_EVENT = 'pantrova-print-ended';

export interface HostPrintEnd {
  printed: boolean; // false when the dialog was cancelled or the job failed
  failure: string | null; // the host's reason when the job failed
}

export function hostPrintEnd(event: Event): HostPrintEnd {
  const detail: unknown = (event as CustomEvent<unknown>).detail;
  const fields = typeof detail === 'object' && detail !== null ? (detail as Record<string, unknown>) : {};
  return {
    printed: fields.printed === true,
    failure: typeof fields.failure === 'string' ? fields.failure : null,
  };
}
