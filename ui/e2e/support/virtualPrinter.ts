import { type ChildProcess, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { binDir, requireFile } from './paths';

const LISTENING = /listening on [\d.]+:(\d+)/;
const CEILING_MS = 30_000;

// The build's virtual receipt printer on a free port and a folder of its own:
// bytes sent to it come back as the text of its paper preview, so a test reads
// what a ticket would really print.
export class VirtualPrinter {
  private readonly outDir = mkdtempSync(join(tmpdir(), 'pantrova-e2e-printer-'));
  private child: ChildProcess | null = null;
  private log = '';
  private port = 0;
  private jobs = 0;
  private readonly onLog: (() => void)[] = [];

  async start(): Promise<void> {
    const binary = requireFile(join(binDir, 'virtual-printer'), 'virtual-printer');
    const child = spawn(binary, ['--host', '127.0.0.1', '--port', '0', '--out', this.outDir], { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child = child;
    const hear = (chunk: Buffer) => {
      this.log += chunk.toString();
      for (const listener of [...this.onLog]) listener();
    };
    child.stdout?.on('data', hear);
    child.stderr?.on('data', hear);
    const found = await this.untilLog(LISTENING, 'the virtual printer to listen');
    this.port = Number(found[1]);
  }

  private untilLog(pattern: RegExp, what: string): Promise<RegExpExecArray> {
    return new Promise((done, fail) => {
      const timer = setTimeout(() => {
        remove();
        fail(new Error(`no ${what} within ${CEILING_MS / 1000} s:\n${this.log}`));
      }, CEILING_MS);
      const check = () => {
        const found = pattern.exec(this.log);
        if (!found) return;
        clearTimeout(timer);
        remove();
        done(found);
      };
      const remove = () => this.onLog.splice(this.onLog.indexOf(check), 1);
      this.onLog.push(check);
      check();
    });
  }

  // One job (one connection): the text the printer's decoder made of it.
  async print(bytes: Uint8Array): Promise<string> {
    const number = ++this.jobs;
    await new Promise<void>((sent, fail) => {
      const socket = connect(this.port, '127.0.0.1', () => socket.end(bytes));
      socket.once('error', fail);
      socket.once('close', () => sent());
    });
    await this.untilLog(new RegExp(`job ${number}: \\d+ bytes`), `job ${number} at the virtual printer`);
    return readFileSync(join(this.outDir, `job-${String(number).padStart(4, '0')}.txt`), 'utf8');
  }

  async dispose(): Promise<void> {
    const child = this.child;
    this.child = null;
    if (child && child.exitCode === null) {
      const ended = new Promise((done) => child.once('exit', done));
      child.kill('SIGTERM');
      await ended;
    }
    rmSync(this.outDir, { recursive: true, force: true });
  }
}

// A preview's printed words: its [tags] left out and its lines joined, so
// that a name wrapped at the paper's edge reads whole.
export function printedWords(preview: string): string {
  return preview.replace(/\[[^\]\n]*\]/g, ' ').replace(/\s+/g, ' ').trim();
}
