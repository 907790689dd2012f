// Runs the print agent while this counter is the outlet's print agent: inside
// the desktop host, with outlet data whose print mode is "AGENT" and whose
// terminal is marked as the print agent. It follows the outlet data (a change
// of the setting starts or stops it) and the live connection (each opening
// fetches the jobs that waited meanwhile).
import { isDesktopHost } from '../../bridge/host';
import { cloudApi } from '../../cloud/cloudApi';
import { liveStatusStore, onLive } from '../../cloud/live/live';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { onOutletData } from '../../cloud/outlet/outletData';
import { showToast } from '../../components/toasts';
import { printInDialog } from '../dialog/printDialog';
import { noPrinterHint } from '../noPrinterHint';
import { desktopRawPrintHost } from '../transports/rawTransport';
import { agentPrintDialog } from './agentDialog';
import { PrintAgent, type PrintAgentPorts } from './printAgent';

export function actsAsPrintAgent(data: OutletData | null, inDesktopHost: boolean): boolean {
  return inDesktopHost && data?.terminal?.isPrintAgent === true && data.outlet.settings?.printMode === 'AGENT';
}

export interface PrintAgentServiceOptions {
  // Where each print attempt's result goes (the top bar's printer list).
  recordHealth: PrintAgentPorts['recordHealth'];
  inDesktopHost?: () => boolean;
}

function startAgent(recordHealth: PrintAgentPorts['recordHealth']): () => void {
  const agent = new PrintAgent({
    pendingJobs: () => cloudApi.printing.pendingJobs(),
    acknowledge: (jobId, outcome) => cloudApi.printing.ackJob(jobId, outcome),
    rawHost: desktopRawPrintHost,
    printDialog: agentPrintDialog(printInDialog, noPrinterHint),
    recordHealth,
    showFailure: (title, message) => showToast({ level: 'error', title, body: message }),
  });
  const stopEvents = onLive('print.job', (payload) => void agent.deliver(payload));
  let open = false;
  const followLive = (status: string) => {
    const opened = status === 'open' && !open;
    open = status === 'open';
    if (opened) void agent.catchUp();
  };
  const stopLive = liveStatusStore.subscribe((state) => followLive(state.status));
  followLive(liveStatusStore.getState().status);
  console.info('[print] this counter prints the outlet\'s jobs');
  return () => {
    stopEvents();
    stopLive();
    agent.stop();
  };
}

// Returns the stop, called when the session's services end.
export function startPrintAgentService({
  recordHealth,
  inDesktopHost = isDesktopHost,
}: PrintAgentServiceOptions): () => void {
  let stopAgent: (() => void) | null = null;
  const follow = (data: OutletData | null) => {
    const wanted = actsAsPrintAgent(data, inDesktopHost());
    if (wanted && !stopAgent) stopAgent = startAgent(recordHealth);
    if (!wanted && stopAgent) {
      stopAgent();
      stopAgent = null;
    }
  };
  const unsubscribe = onOutletData(follow);
  return () => {
    unsubscribe();
    stopAgent?.();
    stopAgent = null;
  };
}
