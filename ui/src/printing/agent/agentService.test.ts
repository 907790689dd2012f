import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HostGlobals } from '../../bridge/host';
import { onLive } from '../../cloud/live/live';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { syncSessionServices } from '../../cloud/sessionServices';
import { sendJson } from '../../cloud/testing/httpPeer';
import { startLivePeer, stopLivePeer, type LivePeer } from '../../cloud/testing/livePeer';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import { clearToasts, useToastStore } from '../../components/toasts';
import { actsAsPrintAgent, startPrintAgentService } from './agentService';

const eventually = { timeout: 10_000, interval: 20 };

function outletPrinting(printMode: string | null, isPrintAgent: boolean): OutletData {
  const data = outletDataFixture('o-1', { terminal: { id: 't-main', isPrintAgent } });
  return { ...data, outlet: { ...data.outlet, settings: printMode === null ? null : { printMode } } };
}

describe('who acts as the print agent', () => {
  const cases = [
    { mode: 'AGENT', agent: true, desktop: true, acts: true },
    { mode: 'AGENT', agent: true, desktop: false, acts: false },
    { mode: 'AGENT', agent: false, desktop: true, acts: false },
    { mode: 'BROWSER', agent: true, desktop: true, acts: false },
    { mode: null, agent: true, desktop: true, acts: false },
    { mode: 'CLOUD_PRINTING', agent: true, desktop: true, acts: false },
  ];
  it.each(cases)('mode $mode, agent $agent, desktop $desktop → $acts', ({ mode, agent, desktop, acts }) => {
    expect(actsAsPrintAgent(outletPrinting(mode, agent), desktop)).toBe(acts);
  });
  it('nothing without outlet data', () => expect(actsAsPrintAgent(null, true)).toBe(false));
});

describe('the agent in the session', () => {
  let live: LivePeer;
  let pending: unknown[] = [];
  let bootstrap = outletPrinting('AGENT', true);
  const hostCalls: { cmd: string; args: Record<string, unknown> }[] = [];
  const page = globalThis as HostGlobals;
  const health: [string, boolean, string | null][] = [];

  const acks = () =>
    live.peer.requests
      .filter((request) => request.method === 'POST' && request.path.endsWith('/ack'))
      .map((request) => `${request.path.split('/')[4]} ${JSON.parse(request.body).status}`);
  const printedPorts = () => hostCalls.map((call) => call.args.port);
  const job = (id: string, port: number) => ({
    id,
    status: 'QUEUED',
    jobType: 'KOT',
    refId: `kot-${id}`,
    refLabel: `KOT ${id}`,
    printerId: `printer-${port}`,
    printerName: `Printer ${port}`,
    target: { connectionType: 'LAN_TCP', ipAddress: '127.0.0.1', port },
    escposBase64: 'G0A=',
  });
  const send = (payload: object) => live.sockets.connections.at(-1)!.send(JSON.stringify({ type: 'print.job', payload }));

  beforeEach(async () => {
    page.__PANTROVA_DESKTOP__ = true;
    page.__PANTROVA_HOST__ = {
      invoke: (cmd, args = {}) => {
        hostCalls.push({ cmd, args });
        return args.port === 9199 ? Promise.reject('Printer 127.0.0.1:9199 did not answer: Connection refused') : Promise.resolve(null);
      },
    };
    live = await startLivePeer((request, response) => {
      if (request.path === '/api/v1/bootstrap') return sendJson(response, 200, bootstrap);
      if (request.path === '/api/v1/print-jobs/pending') return sendJson(response, 200, pending);
      if (request.path.endsWith('/ack')) return void response.writeHead(204).end();
      sendJson(response, 200, []);
    });
  });

  afterEach(async () => {
    await stopLivePeer(live);
    clearToasts();
    delete page.__PANTROVA_DESKTOP__;
    delete page.__PANTROVA_HOST__;
    hostCalls.length = 0;
    health.length = 0;
    pending = [];
    bootstrap = outletPrinting('AGENT', true);
  });

  it('prints what waited and what arrives, each job once, reports each outcome, and stops with the setting', async () => {
    pending = [job('a', 9101)];
    const stop = startPrintAgentService({ recordHealth: (...result) => health.push(result) });
    syncSessionServices({ userId: 'u-1', outletId: 'o-1' });

    // The socket opens: the job that waited prints.
    await vi.waitFor(() => expect(acks()).toEqual(['a PRINTED']), eventually);
    expect(hostCalls[0]).toEqual({ cmd: 'print_raw_tcp', args: { host: '127.0.0.1', port: 9101, dataBase64: 'G0A=', timeoutMs: 5000 } });

    // Live jobs print in arrival order; a repeat of one already printed does not.
    send(job('b', 9102));
    send(job('a', 9101));
    send(job('c', 9199));
    await vi.waitFor(() => expect(acks()).toEqual(['a PRINTED', 'b PRINTED', 'c FAILED']), eventually);
    expect(printedPorts()).toEqual([9101, 9102, 9199]);
    expect(health).toEqual([
      ['printer-9101', true, null],
      ['printer-9102', true, null],
      ['printer-9199', false, 'Printer 127.0.0.1:9199 did not answer: Connection refused'],
    ]);
    expect(useToastStore.getState().toasts.map((toast) => [toast.title, toast.body])).toEqual([
      ['Printer 9199 could not print KOT c', 'Printer 127.0.0.1:9199 did not answer: Connection refused'],
    ]);

    // After a cut the pending list (answered before the outcomes were recorded) brings them all
    // again: only the failed one and the new one print.
    pending = [job('a', 9101), job('b', 9102), job('c', 9199), job('d', 9103)];
    live.sockets.connections.at(-1)!.drop();
    await vi.waitFor(() => expect(printedPorts()).toEqual([9101, 9102, 9199, 9199, 9103]), eventually);

    await vi.waitFor(() => expect(acks()).toHaveLength(5), eventually);
    pending = [];

    // The outlet goes back to the print dialog: this counter prints nothing more on its own,
    // until the setting comes back.
    const arrived: unknown[] = [];
    const stopWatching = onLive('print.job', (payload) => arrived.push(payload.id));
    await holdOutletData('o-1', { data: outletPrinting('BROWSER', true) });
    send(job('e', 9104));
    await vi.waitFor(() => expect(arrived).toEqual(['e']), eventually);
    await holdOutletData('o-1', { data: outletPrinting('AGENT', true) });
    send(job('f', 9105));
    await vi.waitFor(() => expect(acks()).toHaveLength(6), eventually);
    expect(printedPorts().slice(5)).toEqual([9105]);

    // Signed out: the agent is gone with the session's services.
    stop();
    send(job('g', 9106));
    await vi.waitFor(() => expect(arrived).toEqual(['e', 'f', 'g']), eventually);
    expect(printedPorts()).not.toContain(9106);
    stopWatching();
  }, 30_000);
});
