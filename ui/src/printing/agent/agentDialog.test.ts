import { describe, expect, it } from 'vitest';
import type { PrintJob } from '../printJobs';
import { createNoPrinterHint } from '../noPrinterHint';
import { printDocumentOf } from '../printDocumentFixture';
import { agentPrintDialog } from './agentDialog';
import { PrintAgent } from './printAgent';

const job = (id: string, target: PrintJob['target']): PrintJob => ({
  id,
  status: 'QUEUED',
  jobType: 'KOT',
  refId: `kot-${id}`,
  refLabel: `KOT ${id}`,
  target,
  document: printDocumentOf(`KOT ${id}`),
  escposBase64: 'G0A=',
});

function agentWithDialog(dialogFails = false) {
  const dialogs: string[] = [];
  const hints: string[] = [];
  const acks: string[] = [];
  const hint = createNoPrinterHint((toast) => {
    hints.push(toast.title);
    return 1;
  });
  const agent = new PrintAgent({
    pendingJobs: async () => [],
    acknowledge: async (jobId, outcome) => void acks.push(`${jobId} ${outcome.status}`),
    rawHost: { printRawTcp: async () => {}, printRawOs: async () => {} },
    printDialog: agentPrintDialog(async (documents) => {
      if (dialogFails) throw new Error('Printing is not available');
      dialogs.push(...documents.map((document) => document.lines[0]!.text));
    }, hint),
    recordHealth: () => {},
    showFailure: () => {},
  });
  return { agent, dialogs, hints, acks };
}

describe('the agent printing through the dialog', () => {
  it('prints jobs without a printer in the dialog and gives the no-printer hint the first time only', async () => {
    const { agent, dialogs, hints, acks } = agentWithDialog();
    await Promise.all([agent.deliver(job('1', null)), agent.deliver(job('2', { connectionType: 'BROWSER' })), agent.deliver(job('3', null))]);
    expect(dialogs).toEqual(['KOT 1', 'KOT 2', 'KOT 3']);
    expect(hints).toEqual(['No printer is connected yet']);
    expect(acks).toEqual(['1 PRINTED', '2 PRINTED', '3 PRINTED']);
  });

  it('gives the hint even when the dialog fails, and the job is reported failed', async () => {
    const { agent, hints, acks } = agentWithDialog(true);
    await agent.deliver(job('1', null));
    await expect.poll(() => acks).toEqual(['1 FAILED']);
    expect(hints).toEqual(['No printer is connected yet']);
  });

  it('gives no hint for a printer of the print dialog', async () => {
    const { agent, hints } = agentWithDialog();
    await agent.deliver(job('1', { connectionType: 'BROWSER' }));
    expect(hints).toEqual([]);
  });
});
