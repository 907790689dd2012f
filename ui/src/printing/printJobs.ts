// The print jobs the cloud service routes, as the live event "print.job" and
// the job lists carry them, with the texts the counter shows about them.
import type { PrintJob, PrintTarget } from '../cloud/api/printing';

export type { PrintJob, PrintTarget };

export const DEFAULT_PRINTER_PORT = 9100;

// A live payload or a listed entry counts as a job when it has a text id.
export function asPrintJob(value: unknown): PrintJob | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const id = (value as { id?: unknown }).id;
  return typeof id === 'string' && id !== '' ? (value as PrintJob) : null;
}

// "<printer name> could not print <job label>", when a printer gave up on a job.
export function jobFailureTitle(job: PrintJob): string {
  return `${job.printerName || 'Printer'} could not print ${job.refLabel || 'the job'}`;
}
