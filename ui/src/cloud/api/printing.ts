// Printers of the outlet and the print jobs the service routes to them.
import type { CloudClient } from '../client';
import type { CutMode, PrintDocument } from '../../printing/receiptRecords';
import { path } from './path';

export type PrinterConnection = 'LAN_TCP' | 'USB' | 'BLUETOOTH' | 'BROWSER';

export interface Printer {
  id: string;
  name: string;
  isActive: boolean;
  role: 'BILL' | 'KOT' | 'BOTH' | (string & {});
  isDefaultBill?: boolean;
  connectionType: PrinterConnection | (string & {});
  ipAddress?: string | null;
  port?: number | null; // 9100 when absent or 0
  deviceAddress?: string | null; // the operating system's queue name
  failoverPrinterId?: string | null;
  isOnline?: boolean;
  paperWidthMm?: number | null;
  cutMode?: CutMode | null;
}

export type NewPrinter = Omit<Printer, 'id' | 'isOnline' | 'failoverPrinterId'>;

export interface PrintTarget {
  connectionType: PrinterConnection | (string & {});
  ipAddress?: string | null;
  port?: number | null;
  deviceAddress?: string | null;
}

export interface PrintJob {
  id: string;
  status: 'QUEUED' | 'PRINTED' | 'FAILED' | (string & {});
  jobType: 'KOT' | 'TOKEN' | 'BILL' | 'DUPLICATE_BILL' | (string & {});
  refId: string;
  refLabel?: string | null;
  printerId?: string | null;
  printerName?: string | null;
  target?: PrintTarget | null;
  document?: PrintDocument | null;
  escposBase64?: string | null;
}

export interface PrintJobOutcome {
  status: 'PRINTED' | 'FAILED';
  errorMessage: string | null;
}

export function printingApi(client: () => CloudClient) {
  return {
    listPrinters: () => client().get<Printer[]>('/printers'),
    createPrinter: (printer: NewPrinter) => client().post<Printer>('/printers', printer),
    testPrint: (printerId: string) => client().post<void>(path`/printers/${printerId}/test`),
    pendingJobs: () => client().get<PrintJob[]>('/print-jobs/pending'),
    listJobs: () => client().get<PrintJob[]>('/print-jobs', { query: { status: 'QUEUED' } }),
    ackJob: (jobId: string, outcome: PrintJobOutcome) => client().post<void>(path`/print-jobs/${jobId}/ack`, outcome),
  };
}
