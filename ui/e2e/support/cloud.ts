import { type ChildProcess, execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { binDir, requireFile, uiDist } from './paths';

const run = promisify(execFile);
const LISTENING = /\[cloud\] listening on (http:\/\/\S+)/;

export interface CloudOptions {
  accessTokenTtlSec?: number;
}

// A pantrova-cloud of the test's own: a free port, a temporary data folder
// seeded with the demo outlet, serving the built UI. restart() keeps the
// folder and the port.
export class CloudService {
  readonly dataDir = mkdtempSync(join(tmpdir(), 'pantrova-e2e-cloud-'));
  private child: ChildProcess | null = null;
  private port = 0;
  baseUrl = '';
  log = '';

  constructor(private readonly options: CloudOptions = {}) {}

  private get binary(): string {
    return requireFile(join(binDir, 'pantrova-cloud'), 'pantrova-cloud');
  }

  async start(): Promise<void> {
    const args = ['--port', String(this.port), '--data', this.dataDir, '--seed', 'demo', '--ui', uiDist];
    if (this.options.accessTokenTtlSec) args.push('--access-token-ttl', String(this.options.accessTokenTtlSec));
    const child = spawn(this.binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child = child;
    this.baseUrl = await new Promise<string>((resolveUrl, reject) => {
      const timer = setTimeout(() => reject(new Error(`pantrova-cloud did not start:\n${this.log}`)), 60_000);
      const onData = (chunk: Buffer) => {
        this.log += chunk.toString();
        const found = LISTENING.exec(this.log);
        if (found?.[1]) {
          clearTimeout(timer);
          resolveUrl(found[1]);
        }
      };
      child.stdout?.on('data', onData);
      child.stderr?.on('data', onData);
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`pantrova-cloud exited with ${code}:\n${this.log}`));
      });
    });
    this.port = Number(new URL(this.baseUrl).port);
  }

  async stop(): Promise<void> {
    const child = this.child;
    this.child = null;
    if (!child || child.exitCode !== null) return;
    await new Promise<void>((done) => {
      child.once('exit', () => done());
      child.kill('SIGTERM');
    });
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

  async dispose(): Promise<void> {
    await this.stop();
    rmSync(this.dataDir, { recursive: true, force: true });
  }
}
