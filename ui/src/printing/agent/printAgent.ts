// The print agent: the one counter of an outlet in "AGENT" mode that carries
// out every print job the cloud service routes. Jobs come from the live event
// and from the pending list each time the live connection opens; each job
// prints once, strictly one after another in arrival order, and its outcome
// goes back to the service.
import type { PrintJobOutcome } from '../../cloud/api/printing';
import type { PrintDocument } from '../receiptRecords';
import { asPrintJob, jobFailureTitle, type PrintJob } from '../printJobs';
import { SerialQueue } from '../serialQueue';
import { hostErrorText } from '../transports/hostErrorText';
import { sendRawBytes, type RawPrintHost } from '../transports/rawTransport';
import { HandledJobIds } from './handledJobIds';
import { planJob } from './jobPlan';

export interface PrintAgentPorts {
  pendingJobs(): Promise<unknown[]>;
  acknowledge(jobId: string, outcome: PrintJobOutcome): Promise<unknown>;
  rawHost: RawPrintHost;
  // This counter's print dialog; without it, jobs that need the dialog stay
  // waiting in the service for a counter that has one.
  printDialog?: (document: PrintDocument, options: { noPrinter: boolean }) => Promise<void>;
  recordHealth(printerId: string, online: boolean, message: string | null): void;
  showFailure(title: string, message: string): void;
}

export class PrintAgent {
  private readonly handled = new HandledJobIds();
  private readonly queue = new SerialQueue();
  private stopped = false;

  constructor(private readonly ports: PrintAgentPorts) {}

  // A "print.job" event, or one entry of the pending list.
  deliver(value: unknown): Promise<void> {
    const job = asPrintJob(value);
    if (this.stopped || !job) return Promise.resolve();
    // Another device prints jobs for Bluetooth printers.
    if (job.target?.connectionType === 'BLUETOOTH') return Promise.resolve();
    if (!this.handled.take(job.id)) return Promise.resolve();
    return this.queue.run(() => this.carryOut(job));
  }

  // The live connection opened (again): jobs may have waited meanwhile.
  async catchUp(): Promise<void> {
    let jobs: unknown[];
    try {
      jobs = await this.ports.pendingJobs();
    } catch (error) {
      console.warn('[print] the waiting print jobs could not be fetched', error);
      return;
    }
    await Promise.all((Array.isArray(jobs) ? jobs : []).map((job) => this.deliver(job)));
  }

  // Jobs not yet started are dropped: they stay waiting in the service.
  stop(): void {
    this.stopped = true;
  }

  private async carryOut(job: PrintJob): Promise<void> {
    if (this.stopped) {
      this.handled.release(job.id);
      return;
    }
    const plan = planJob(job);
    try {
      if (plan.kind === 'fail') throw new Error(plan.message);
      if (plan.kind === 'raw') {
        await sendRawBytes(plan.target, plan.dataBase64, this.ports.rawHost);
      } else if (this.ports.printDialog) {
        await this.ports.printDialog(plan.document, { noPrinter: plan.noPrinter });
      } else {
        this.handled.release(job.id);
        console.warn(`[print] ${job.refLabel || job.id} needs this computer's print dialog; it stays waiting`);
        return;
      }
    } catch (error) {
      this.failed(job, hostErrorText(error));
      return;
    }
    if (job.printerId) this.ports.recordHealth(job.printerId, true, null);
    // The next ticket need not wait for the service's answer.
    void this.acknowledge(job, { status: 'PRINTED', errorMessage: null });
  }

  private failed(job: PrintJob, message: string): void {
    if (job.printerId) this.ports.recordHealth(job.printerId, false, message);
    this.ports.showFailure(jobFailureTitle(job), message);
    // A later delivery of the same job (after a reconnect, say) is tried again.
    this.handled.release(job.id);
    void this.acknowledge(job, { status: 'FAILED', errorMessage: message });
  }

  // A failing acknowledgement is never shown: the job simply stays waiting.
  private async acknowledge(job: PrintJob, outcome: PrintJobOutcome): Promise<void> {
    try {
      await this.ports.acknowledge(job.id, outcome);
    } catch (error) {
      console.warn(`[print] the outcome of ${job.id} could not be reported`, error);
    }
  }
}
