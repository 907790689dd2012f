import { describe, expect, it } from 'vitest';
import type { PrintJobOutcome } from '../../cloud/api/printing';
import type { RawOsPrint, RawTcpPrint } from '../../bridge/hostPrinting';
import type { PrintDocument } from '../receiptRecords';
import type { PrintJob } from '../printJobs';
import { HandledJobIds } from './handledJobIds';
import { PrintAgent } from './printAgent';

const slip: PrintDocument = { widthChars: 48, paperWidthMm: 80, lines: [{ text: 'KOT 12' }], cut: 'PARTIAL', openDrawer: false, beep: false };

function job(id: string, more: Partial<PrintJob> = {}): PrintJob {
  return {
    id,
    status: 'QUEUED',
    jobType: 'KOT',
    refId: `kot-${id}`,
    refLabel: `KOT ${id}`,
    printerId: 'printer-kitchen',
    printerName: 'Kitchen',
    target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.7', port: 9102, deviceAddress: null },
    document: slip,
    escposBase64: 'G0A=',
    ...more,
  };
}

interface Gate {
  promise: Promise<void>;
  open(): void;
  fail(reason: string): void;
}

function gate(): Gate {
  let open!: () => void;
  let fail!: (reason: string) => void;
  const promise = new Promise<void>((resolve, reject) => {
    open = resolve;
    fail = reject;
  });
  return { promise, open, fail };
}

// The counter as the agent sees it: the host's raw print commands, the
// service's acknowledgements and pending list, the top bar and the toasts.
function counter(options: { failHosts?: Record<string, string>; gates?: Record<string, Gate>; withDialog?: boolean; ackFails?: boolean } = {}) {
  const printed: { via: 'tcp' | 'os' | 'dialog'; job?: string; request: RawTcpPrint | RawOsPrint | { noPrinter: boolean } }[] = [];
  const acks: { jobId: string; outcome: PrintJobOutcome }[] = [];
  const health: [string, boolean, string | null][] = [];
  const toasts: [string, string][] = [];
  let pending: unknown[] | Error = [];
  const hostAnswer = (host: string, tag: string) => {
    const waiting = options.gates?.[tag];
    if (waiting) return waiting.promise;
    const refusal = options.failHosts?.[host];
    // The bridge rejects with the host's sentence, a plain string.
    return refusal ? Promise.reject(refusal) : Promise.resolve();
  };
  const agent = new PrintAgent({
    pendingJobs: () => (pending instanceof Error ? Promise.reject(pending) : Promise.resolve(pending)),
    acknowledge: (jobId, outcome) => {
      acks.push({ jobId, outcome });
      return options.ackFails ? Promise.reject(new Error('offline')) : Promise.resolve();
    },
    rawHost: {
      printRawTcp: (request) => {
        printed.push({ via: 'tcp', request });
        return hostAnswer(request.host, `${request.host}:${request.port}`);
      },
      printRawOs: (request) => {
        printed.push({ via: 'os', request });
        return hostAnswer(request.printerName, request.printerName);
      },
    },
    ...(options.withDialog
      ? {
          printDialog: (_document: PrintDocument, request: { noPrinter: boolean }) => {
            printed.push({ via: 'dialog', request });
            return Promise.resolve();
          },
        }
      : {}),
    recordHealth: (printerId, online, message) => health.push([printerId, online, message]),
    showFailure: (title, message) => toasts.push([title, message]),
  });
  return {
    agent,
    printed,
    acks,
    health,
    toasts,
    setPending: (next: unknown[] | Error) => {
      pending = next;
    },
  };
}

describe('carrying out a job', () => {
  const cases: {
    name: string;
    job: PrintJob;
    printed: unknown[];
    ack: PrintJobOutcome | null;
  }[] = [
    {
      name: 'a network printer gets the bytes on its port with the 5 s limit',
      job: job('1'),
      printed: [{ via: 'tcp', request: { host: '10.0.0.7', port: 9102, dataBase64: 'G0A=', timeoutMs: 5000 } }],
      ack: { status: 'PRINTED', errorMessage: null },
    },
    {
      name: 'a network printer without a port is addressed on 9100',
      job: job('2', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.7', port: null } }),
      printed: [{ via: 'tcp', request: { host: '10.0.0.7', port: 9100, dataBase64: 'G0A=', timeoutMs: 5000 } }],
      ack: { status: 'PRINTED', errorMessage: null },
    },
    {
      name: 'port 0 means 9100 too',
      job: job('3', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.7', port: 0 } }),
      printed: [{ via: 'tcp', request: { host: '10.0.0.7', port: 9100, dataBase64: 'G0A=', timeoutMs: 5000 } }],
      ack: { status: 'PRINTED', errorMessage: null },
    },
    {
      name: 'an installed printer is driven by its queue name, exactly as stored',
      job: job('4', { target: { connectionType: 'USB', deviceAddress: 'EPSON TM-T82 ' } }),
      printed: [{ via: 'os', request: { printerName: 'EPSON TM-T82 ', dataBase64: 'G0A=' } }],
      ack: { status: 'PRINTED', errorMessage: null },
    },
    {
      name: 'a network printer without an address',
      job: job('5', { target: { connectionType: 'LAN_TCP', ipAddress: ' ', port: 9100 } }),
      printed: [],
      ack: { status: 'FAILED', errorMessage: 'Printer IP address is not configured' },
    },
    {
      name: 'an installed printer without a queue name',
      job: job('6', { target: { connectionType: 'USB', deviceAddress: null } }),
      printed: [],
      ack: { status: 'FAILED', errorMessage: 'Printer queue name is not configured' },
    },
    {
      name: 'a connection this terminal cannot drive',
      job: job('7', { target: { connectionType: 'SERIAL' } }),
      printed: [],
      ack: { status: 'FAILED', errorMessage: 'SERIAL printers cannot be driven from this terminal' },
    },
    {
      name: 'a job with neither bytes nor document',
      job: job('8', { escposBase64: null, document: null }),
      printed: [],
      ack: { status: 'FAILED', errorMessage: 'The job has no data to print' },
    },
    {
      name: 'the host refuses: its sentence is the acknowledgement',
      job: job('9', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.99', port: 9102 } }),
      printed: [{ via: 'tcp', request: { host: '10.0.0.99', port: 9102, dataBase64: 'G0A=', timeoutMs: 5000 } }],
      ack: { status: 'FAILED', errorMessage: 'Printer 10.0.0.99:9102 did not answer: Connection refused' },
    },
    {
      name: 'a Bluetooth printer is left to the device that drives it',
      job: job('10', { target: { connectionType: 'BLUETOOTH', deviceAddress: 'BT-1' } }),
      printed: [],
      ack: null,
    },
  ];
  it.each(cases)('$name', async ({ job: given, printed, ack }) => {
    const at = counter({ failHosts: { '10.0.0.99': 'Printer 10.0.0.99:9102 did not answer: Connection refused' } });
    await at.agent.deliver(given);
    expect(at.printed).toEqual(printed);
    expect(at.acks).toEqual(ack ? [{ jobId: given.id, outcome: ack }] : []);
  });

  const dialogCases = [
    { name: 'a printer of the print dialog', job: job('d1', { target: { connectionType: 'BROWSER' } }), noPrinter: false },
    { name: 'a document without bytes', job: job('d2', { escposBase64: null }), noPrinter: false },
    { name: 'no printer for the job (the hint goes with it)', job: job('d3', { target: null, printerId: null }), noPrinter: true },
  ];
  it.each(dialogCases)('$name opens the print dialog even on the agent', async ({ job: given, noPrinter }) => {
    const at = counter({ withDialog: true });
    await at.agent.deliver(given);
    expect(at.printed).toEqual([{ via: 'dialog', request: { noPrinter } }]);
    expect(at.acks).toEqual([{ jobId: given.id, outcome: { status: 'PRINTED', errorMessage: null } }]);
  });

  it('without a print dialog such a job stays waiting and is tried again when delivered again', async () => {
    const at = counter();
    const browserJob = job('d4', { target: { connectionType: 'BROWSER' } });
    await at.agent.deliver(browserJob);
    await at.agent.deliver(browserJob);
    expect(at.printed).toEqual([]);
    expect(at.acks).toEqual([]);
    expect(at.toasts).toEqual([]);
    const withDialog = counter({ withDialog: true });
    await withDialog.agent.deliver(browserJob);
    expect(withDialog.printed).toHaveLength(1);
  });

  it('ignores what is not a job', async () => {
    const at = counter();
    for (const value of [null, 'job', [], {}, { id: '' }, { id: 7 }]) await at.agent.deliver(value);
    expect(at.printed).toEqual([]);
    expect(at.acks).toEqual([]);
  });
});

describe('health and the failure toast', () => {
  it('a print marks its printer online; a failure marks it offline with the host text and says so', async () => {
    const refusal = 'Printer 10.0.0.99:9102 did not answer: Connection timed out';
    const at = counter({ failHosts: { '10.0.0.99': refusal } });
    await at.agent.deliver(job('1'));
    await at.agent.deliver(job('2', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.99', port: 9102 } }));
    expect(at.health).toEqual([
      ['printer-kitchen', true, null],
      ['printer-kitchen', false, refusal],
    ]);
    expect(at.toasts).toEqual([['Kitchen could not print KOT 2', refusal]]);
  });

  it('a job naming no printer and no label fails with the general words and touches no health', async () => {
    const at = counter();
    await at.agent.deliver(job('3', { printerId: null, printerName: null, refLabel: null, target: { connectionType: 'USB' } }));
    expect(at.health).toEqual([]);
    expect(at.toasts).toEqual([['Printer could not print the job', 'Printer queue name is not configured']]);
  });

  it('a failing acknowledgement is never shown and the next job still prints', async () => {
    const at = counter({ ackFails: true });
    await at.agent.deliver(job('1'));
    await at.agent.deliver(job('2'));
    expect(at.printed).toHaveLength(2);
    expect(at.toasts).toEqual([]);
  });
});

describe('each job prints once, one after another, in arrival order', () => {
  it('the same job from the live event and again from the pending list after a reconnect prints once', async () => {
    const at = counter();
    await at.agent.deliver(job('1'));
    at.setPending([job('1'), job('2')]);
    await at.agent.catchUp();
    expect(at.printed.map((entry) => (entry.request as RawTcpPrint).host)).toHaveLength(2);
    expect(at.acks.map((ack) => ack.jobId)).toEqual(['1', '2']);
  });

  it('a job that failed prints again when it is delivered again', async () => {
    const refusal = 'Printer 10.0.0.99:9102 did not answer: Connection refused';
    const failHosts: Record<string, string> = { '10.0.0.99': refusal };
    const at = counter({ failHosts });
    const stopped = job('1', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.99', port: 9102 } });
    await at.agent.deliver(stopped);
    delete failHosts['10.0.0.99'];
    at.setPending([stopped]);
    await at.agent.catchUp();
    expect(at.acks.map((ack) => ack.outcome.status)).toEqual(['FAILED', 'PRINTED']);
  });

  it('a job waits until the one before it has finished, even when that one fails', async () => {
    const first = gate();
    const second = gate();
    const at = counter({ gates: { '10.0.0.1:9100': first, '10.0.0.2:9100': second } });
    const on = (id: string, address: string) => job(id, { target: { connectionType: 'LAN_TCP', ipAddress: address, port: 9100 } });
    const done = Promise.all([
      at.agent.deliver(on('a', '10.0.0.1')),
      at.agent.deliver(on('b', '10.0.0.2')),
      at.agent.deliver(on('c', '10.0.0.3')),
    ]);
    await Promise.resolve();
    expect(at.printed.map((entry) => (entry.request as RawTcpPrint).host)).toEqual(['10.0.0.1']);
    second.fail('Sending to printer 10.0.0.2 failed: Broken pipe');
    first.open();
    await done;
    expect(at.printed.map((entry) => (entry.request as RawTcpPrint).host)).toEqual(['10.0.0.1', '10.0.0.2', '10.0.0.3']);
    expect(at.acks.map(({ jobId, outcome }) => `${jobId} ${outcome.status}`)).toEqual(['a PRINTED', 'b FAILED', 'c PRINTED']);
  });

  it('a pending list that cannot be fetched is let go', async () => {
    const at = counter();
    at.setPending(new Error('Network down'));
    await expect(at.agent.catchUp()).resolves.toBeUndefined();
    expect(at.printed).toEqual([]);
  });

  it('after a stop, jobs not yet started are left waiting', async () => {
    const first = gate();
    const at = counter({ gates: { '10.0.0.1:9100': first } });
    const printing = at.agent.deliver(job('a', { target: { connectionType: 'LAN_TCP', ipAddress: '10.0.0.1' } }));
    const waiting = at.agent.deliver(job('b'));
    await Promise.resolve();
    at.agent.stop();
    first.open();
    await Promise.all([printing, waiting]);
    expect(at.printed).toHaveLength(1);
    expect(at.acks.map((ack) => ack.jobId)).toEqual(['a']);
  });
});

describe('the handled ids', () => {
  it('keep the latest 500: the oldest is forgotten first', () => {
    const handled = new HandledJobIds();
    expect(handled.take('job-0')).toBe(true);
    for (let n = 1; n < 500; n += 1) handled.take(`job-${n}`);
    expect(handled.take('job-0')).toBe(false); // 500 kept, the oldest among them
    handled.take('job-500');
    expect(handled.take('job-0')).toBe(true); // forgotten for job-500; kept again, it pushes job-1 out
    expect(handled.take('job-499')).toBe(false);
    expect(handled.take('job-1')).toBe(true);
  });

  it('a released id is taken again', () => {
    const handled = new HandledJobIds(3);
    handled.take('a');
    handled.release('a');
    expect(handled.take('a')).toBe(true);
    expect(handled.take('a')).toBe(false);
  });
});
