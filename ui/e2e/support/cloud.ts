import { type ChildProcess, execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { binDir as builtBinDir, requireFile, uiDist } from './paths';
import { StablePort } from './stablePort';

const run = promisify(execFile);
const LISTENING = /\[cloud\] listening on http:\/\/127\.0\.0\.1:(\d+)/;
// How long a stopped service may take to end by itself.
const STOP_CEILING_MS = 30_000;

export interface CloudOptions {
  accessTokenTtlSec?: number;
  // Another build of the service (the harness test gives one that crashes when stopped).
  binDir?: string;
}

export interface SentBill {
  sentAt: string;
  to: string; // 10-digit mobile number
  invoiceNumber: string | null;
  invoiceId: string | null;
  text: string;
}

interface Ending {
  code: number | null;
  signal: NodeJS.Signals | null;
}

// A pantrova-cloud of the test's own: a temporary data folder seeded with the
// demo outlet, serving the built UI, reached at one port for the whole test
// (restart() keeps the folder and that port).
export class CloudService {
  readonly dataDir = mkdtempSync(join(tmpdir(), 'pantrova-e2e-cloud-'));
  private readonly front = new StablePort();
  private child: ChildProcess | null = null;
  private ended: Promise<Ending> = Promise.resolve({ code: 0, signal: null });
  baseUrl = '';
  log = '';

  constructor(private readonly options: CloudOptions = {}) {}

  private get binary(): string {
    return requireFile(join(this.options.binDir ?? builtBinDir, 'pantrova-cloud'), 'pantrova-cloud');
  }

  async start(): Promise<void> {
    if (this.front.port === 0) await this.front.listen();
    const args = ['--port', '0', '--data', this.dataDir, '--seed', 'demo', '--ui', uiDist];
    if (this.options.accessTokenTtlSec) args.push('--access-token-ttl', String(this.options.accessTokenTtlSec));
    const child = spawn(this.binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child = child;
    this.ended = new Promise((done) => child.once('exit', (code, signal) => done({ code, signal })));
    const from = this.log.length; // the listening line of this start, not an earlier one
    const port = await new Promise<number>((listening, reject) => {
      const timer = setTimeout(() => reject(new Error(`pantrova-cloud did not start:\n${this.log}`)), 60_000);
      const onData = (chunk: Buffer) => {
        this.log += chunk.toString();
        const found = LISTENING.exec(this.log.slice(from));
        if (found?.[1]) {
          clearTimeout(timer);
          listening(Number(found[1]));
        }
      };
      child.stdout?.on('data', onData);
      child.stderr?.on('data', onData);
      void this.ended.then(({ code, signal }) => {
        clearTimeout(timer);
        reject(new Error(`pantrova-cloud exited with ${signal ?? code}:\n${this.log}`));
      });
    });
    this.front.forwardTo(port);
    this.baseUrl = `http://127.0.0.1:${this.front.port}`;
  }

  // SIGTERM, then the service must end by itself with status 0 in time: a
  // crash on the way out (or before) fails the test.
  async stop(): Promise<void> {
    const child = this.child;
    this.child = null;
    if (!child) return;
    let timer: NodeJS.Timeout | undefined;
    const late = new Promise<'late'>((expired) => {
      timer = setTimeout(() => expired('late'), STOP_CEILING_MS);
    });
    // Stopped with its clients still connected, as in the field; the front
    // lets go of them only once the service has ended.
    child.kill('SIGTERM');
    const ending = await Promise.race([this.ended, late]);
    clearTimeout(timer);
    this.front.forwardTo(null);
    if (ending === 'late') {
      child.kill('SIGKILL');
      await this.ended;
      throw new Error(`pantrova-cloud did not end within ${STOP_CEILING_MS / 1000} s of SIGTERM:\n${this.log}`);
    }
    if (ending.signal !== null) throw new Error(`pantrova-cloud was killed by ${ending.signal} when stopped:\n${this.log}`);
    if (ending.code !== 0) throw new Error(`pantrova-cloud ended with status ${ending.code} when stopped:\n${this.log}`);
  }

  async restart(): Promise<void> {
    await this.stop();
    this.log = '';
    await this.start();
  }

  async pairCode(): Promise<string> {
    const { stdout } = await run(this.binary, ['--data', this.dataDir, 'pair-code']);
    const code = /\b[A-Z0-9]{6}\b/.exec(stdout);
    if (!code) throw new Error(`no pairing code in: ${stdout}`);
    return code[0];
  }

  // An outlet setting changed under the running service, with the checks of
  // PUT /outlet/settings (a refused value rejects with the service's words).
  // The counter reads it when it loads the outlet data again (a page reload),
  // so set it before the counter opens or reload after: printMode "BROWSER".
  async setSetting(name: string, value: unknown): Promise<void> {
    await run(this.binary, ['--data', this.dataDir, 'set-setting', name, JSON.stringify(value)]);
  }

  // A feature of the outlet's tenant ("COURSE_FIRING", "SEAT_BILLING", …)
  // switched on or off; a counter's session carries it from its next PIN
  // sign-in or token renewal.
  async setFeature(flag: string, on: boolean): Promise<void> {
    await run(this.binary, ['--data', this.dataDir, 'set-feature', flag, on ? 'on' : 'off']);
  }

  // A guest pays the UPI QR the counter shows for the bill (its number as the
  // settlement window shows it, or its id): the stand-in provider takes the
  // QR's amount and "payment.received" reaches the counters live. Rejects with
  // the service's words when no reportable QR waits on the bill.
  async upiPay(invoice: string): Promise<string> {
    const { stdout } = await run(this.binary, ['--data', this.dataDir, 'upi-pay', invoice]);
    return stdout.trim();
  }

  // A guest's call from a table (its code, "T5", or id) of a kind: WAITER, WATER or BILL.
  async tableCall(table: string, kind: 'WAITER' | 'WATER' | 'BILL'): Promise<void> {
    await run(this.binary, ['--data', this.dataDir, 'table-call', table, kind]);
  }

  // The wallet OTP last sent to the guest with this mobile number, while it can still pay.
  async walletOtp(phone: string): Promise<string> {
    const { stdout } = await run(this.binary, ['--data', this.dataDir, 'wallet-otp', phone]);
    return stdout.trim();
  }

  // The e-bills sent on WhatsApp, oldest first.
  async sentBills(): Promise<SentBill[]> {
    const { stdout } = await run(this.binary, ['--data', this.dataDir, 'sent-bills']);
    return stdout
      .split('\n')
      .filter((line) => line.trim() !== '')
      .map((line) => JSON.parse(line) as SentBill);
  }

  // Rows of the service's own database, read beside it (read-only), for what
  // the API does not list: how many orders a table got, a print job's bytes.
  async rows<Row = Record<string, unknown>>(sql: string): Promise<Row[]> {
    const { stdout } = await run('sqlite3', ['-readonly', '-json', join(this.dataDir, 'cloud.sqlite'), sql]);
    return stdout.trim() === '' ? [] : (JSON.parse(stdout) as Row[]);
  }

  async dispose(): Promise<void> {
    try {
      await this.stop();
    } finally {
      await this.front.close();
      rmSync(this.dataDir, { recursive: true, force: true });
    }
  }
}
