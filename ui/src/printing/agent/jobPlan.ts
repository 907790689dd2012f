// How the agent carries out one job: its bytes straight to the printer the
// cloud service routed it to, the computer's print dialog, or a failure that
// says why it cannot be printed from here.
import type { PrintDocument } from '../receiptRecords';
import type { PrintJob, PrintTarget } from '../printJobs';

export type JobPlan =
  | { kind: 'raw'; target: PrintTarget; dataBase64: string }
  // noPrinter: the outlet has no printer for the job (the one-time hint goes with it).
  | { kind: 'dialog'; document: PrintDocument; noPrinter: boolean }
  | { kind: 'fail'; message: string };

export const NO_PRINT_DATA = 'The job has no data to print';

export function planJob(job: PrintJob): JobPlan {
  const target = job.target ?? null;
  const bytes = job.escposBase64 || null;
  const document = job.document ?? null;
  if (target?.connectionType === 'BROWSER' || (document && !bytes)) {
    return document ? { kind: 'dialog', document, noPrinter: false } : { kind: 'fail', message: NO_PRINT_DATA };
  }
  if (!target) {
    return document ? { kind: 'dialog', document, noPrinter: true } : { kind: 'fail', message: NO_PRINT_DATA };
  }
  if (!bytes) return { kind: 'fail', message: NO_PRINT_DATA };
  return { kind: 'raw', target, dataBase64: bytes };
}
