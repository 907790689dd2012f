// What the screens print on this counter itself: the kitchen slips and bills
// the cloud service queued for a counter that prints through its own print
// dialog, bills fetched as documents, and documents handed over as they are.
// Each operation shows its own error and never throws.
import type { PrintJob, PrintJobOutcome } from '../cloud/api/printing';
import { cloudApi } from '../cloud/cloudApi';
import { outletDataState } from '../cloud/outlet/outletData';
import type { Order } from '../cloud/records/orderRecords';
import { liveInvoices } from '../cloud/records/orderRules';
import { showToast } from '../components/toasts';
import { printInDialog, type PrintInDialog } from './dialog/printDialog';
import { printsInBrowser } from './printMode';
import type { PrintDocument } from './receiptRecords';
import { hostErrorText } from './transports/hostErrorText';

export interface BrowserPrintingPorts {
  waitingJobs(): Promise<PrintJob[]>;
  acknowledge(jobId: string, outcome: PrintJobOutcome): Promise<unknown>;
  billDocument(invoiceId: string, duplicate: boolean): Promise<PrintDocument>;
  printMode(): string | null | undefined;
  printInDialog: PrintInDialog;
  showError(title: string): void;
}

type OrderPrints = Pick<Order, 'kots' | 'invoices'>;

const KITCHEN_JOB_TYPES = ['KOT', 'TOKEN'];
const BILL_JOB_TYPES = ['BILL', 'DUPLICATE_BILL'];

function newIds(before: readonly { id: string }[], after: readonly { id: string }[]): Set<string> {
  const known = new Set(before.map((entry) => entry.id));
  return new Set(after.filter((entry) => !known.has(entry.id)).map((entry) => entry.id));
}

export function createBrowserPrinting(ports: BrowserPrintingPorts) {
  // A failing acknowledgement is never shown: the job stays waiting.
  const acknowledgePrinted = async (jobs: readonly PrintJob[]) => {
    for (const job of jobs) {
      try {
        await ports.acknowledge(job.id, { status: 'PRINTED', errorMessage: null });
      } catch (error) {
        console.warn(`[print] the outcome of ${job.id} could not be reported`, error);
      }
    }
  };

  // Another device prints the jobs of Bluetooth printers.
  const waitingJobsWhere = async (wanted: (job: PrintJob) => boolean) =>
    (await ports.waitingJobs()).filter((job) => job.target?.connectionType !== 'BLUETOOTH' && wanted(job));

  const printWaitingJobs = async (wanted: (job: PrintJob) => boolean, failureText: string) => {
    if (!printsInBrowser(ports.printMode())) return;
    try {
      const jobs = (await waitingJobsWhere(wanted)).filter((job) => job.document);
      if (jobs.length === 0) return;
      await ports.printInDialog(jobs.map((job) => job.document!));
      await acknowledgePrinted(jobs);
    } catch (error) {
      ports.showError(`${failureText}: ${hostErrorText(error)}`);
    }
  };

  const printBillsHere = async (invoiceIds: readonly string[], duplicate: boolean) => {
    if (invoiceIds.length === 0) return;
    try {
      const documents = await Promise.all(invoiceIds.map((id) => ports.billDocument(id, duplicate)));
      await ports.printInDialog(documents);
    } catch (error) {
      ports.showError(`Could not print the bill: ${hostErrorText(error)}`);
      return;
    }
    const ids = new Set(invoiceIds);
    let jobs: PrintJob[];
    try {
      jobs = await waitingJobsWhere((job) => BILL_JOB_TYPES.includes(job.jobType) && ids.has(job.refId));
    } catch (error) {
      console.warn('[print] the waiting bill jobs could not be listed', error);
      return;
    }
    await acknowledgePrinted(jobs);
  };

  return {
    // The KOTs an order change made, printed here.
    printNewKotsHere(before: OrderPrints | null, after: OrderPrints): Promise<void> {
      const kotIds = newIds(before?.kots ?? [], after.kots ?? []);
      if (kotIds.size === 0) return Promise.resolve();
      return printWaitingJobs(
        (job) => KITCHEN_JOB_TYPES.includes(job.jobType) && kotIds.has(job.refId),
        'KOT was sent to the kitchen but could not be printed here',
      );
    },

    // Reprints and cancellation slips of those KOTs.
    printKotJobsHere(kotIds: readonly string[]): Promise<void> {
      const ids = new Set(kotIds);
      if (ids.size === 0) return Promise.resolve();
      return printWaitingJobs(
        (job) => job.jobType === 'KOT' && ids.has(job.refId),
        'The kitchen slip could not be printed here',
      );
    },

    // In every print mode: the screens decide when to call it.
    printBillsHere,

    // The bills an order change made (voided ones left out), printed here.
    printNewBillsHere(before: OrderPrints | null, after: OrderPrints): Promise<void> {
      if (!printsInBrowser(ports.printMode())) return Promise.resolve();
      const invoiceIds = newIds(before?.invoices ?? [], liveInvoices(after));
      return printBillsHere([...invoiceIds], false);
    },

    // In every print mode; rejects with the dialog's error for the caller to show.
    printDocuments(documents: readonly PrintDocument[]): Promise<void> {
      return ports.printInDialog(documents);
    },
  };
}

export type BrowserPrinting = ReturnType<typeof createBrowserPrinting>;

export const browserPrinting: BrowserPrinting = createBrowserPrinting({
  waitingJobs: () => cloudApi.printing.listJobs(),
  acknowledge: (jobId, outcome) => cloudApi.printing.ackJob(jobId, outcome),
  billDocument: (invoiceId, duplicate) => cloudApi.billing.receipt(invoiceId, duplicate),
  printMode: () => outletDataState().data?.outlet.settings?.printMode,
  printInDialog,
  showError: (title) => showToast({ level: 'error', title }),
});
