import { describe, expect, it } from 'vitest';
import type { PrintJob } from '../cloud/api/printing';
import { createBrowserPrinting } from './browserPrinting';
import { printDocumentOf } from './printDocumentFixture';

const paper = (text: string) => printDocumentOf(text);

function job(id: string, jobType: string, refId: string, connectionType = 'BROWSER'): PrintJob {
  return { id, status: 'QUEUED', jobType, refId, target: { connectionType }, document: paper(id) };
}

const WAITING = [
  job('kot-2', 'KOT', 'k2'),
  job('bill-1', 'BILL', 'inv-1'),
  job('token-2', 'TOKEN', 'k2', 'LAN_TCP'),
  job('kot-1', 'KOT', 'k1'),
  job('kot-2-bt', 'KOT', 'k2', 'BLUETOOTH'),
  job('dup-2', 'DUPLICATE_BILL', 'inv-2'),
  job('kot-3', 'KOT', 'k3'),
];

interface Options {
  printMode?: string | null;
  dialogFails?: boolean;
  listFails?: boolean;
  ackFails?: boolean;
}

function fixture({ printMode = null, dialogFails, listFails, ackFails }: Options = {}) {
  const dialogs: string[][] = [];
  const acks: string[] = [];
  const errors: string[] = [];
  const printing = createBrowserPrinting({
    waitingJobs: async () => {
      if (listFails) throw new Error('Network unreachable');
      return WAITING;
    },
    acknowledge: async (jobId, outcome) => {
      if (ackFails) throw new Error('Service unavailable');
      acks.push(`${jobId} ${outcome.status}`);
    },
    billDocument: async (invoiceId, duplicate) => {
      if (invoiceId === 'missing') throw new Error('Invoice not found');
      return paper(`${invoiceId}${duplicate ? ' (duplicate)' : ''}`);
    },
    printMode: () => printMode,
    printInDialog: async (documents) => {
      if (dialogFails) throw new Error('Printing is not available');
      dialogs.push(documents.map((document) => document.lines[0]!.text));
    },
    showError: (title) => errors.push(title),
  });
  return { printing, dialogs, acks, errors };
}

const order = (kotIds: string[], invoices: { id: string; status: string }[] = []) => ({
  kots: kotIds.map((id) => ({ id })),
  invoices,
}) as never;

describe('printing kitchen slips here', () => {
  it.each([
    {
      case: 'the new KOTs of an order change, tokens included, Bluetooth left to its device',
      run: (p: ReturnType<typeof fixture>['printing']) => p.printNewKotsHere(order(['k1']), order(['k1', 'k2'])),
      dialogs: [['kot-2', 'token-2']],
    },
    {
      case: 'every KOT of a brand-new order',
      run: (p: ReturnType<typeof fixture>['printing']) => p.printNewKotsHere(null, order(['k1', 'k3'])),
      dialogs: [['kot-1', 'kot-3']],
    },
    {
      case: 'nothing when the change made no KOT',
      run: (p: ReturnType<typeof fixture>['printing']) => p.printNewKotsHere(order(['k1']), order(['k1'])),
      dialogs: [],
    },
    {
      case: 'the KOT jobs of reprinted KOTs, tokens not',
      run: (p: ReturnType<typeof fixture>['printing']) => p.printKotJobsHere(['k2', 'k3']),
      dialogs: [['kot-2', 'kot-3']],
    },
  ])('prints $case in one dialog, then acknowledges each', async ({ run, dialogs }) => {
    const { printing, dialogs: printed, acks, errors } = fixture();
    await run(printing);
    expect(printed).toEqual(dialogs);
    expect(acks).toEqual(dialogs.flat().map((id) => `${id} PRINTED`));
    expect(errors).toEqual([]);
  });

  it('prints nothing of the queued jobs when the outlet prints through its agent', async () => {
    const { printing, dialogs } = fixture({ printMode: 'AGENT' });
    await printing.printNewKotsHere(null, order(['k1']));
    await printing.printKotJobsHere(['k1']);
    expect(dialogs).toEqual([]);
  });

  it.each([
    {
      failure: { dialogFails: true },
      run: (p: ReturnType<typeof fixture>['printing']) => p.printNewKotsHere(null, order(['k2'])),
      error: 'KOT was sent to the kitchen but could not be printed here: Printing is not available',
    },
    {
      failure: { listFails: true },
      run: (p: ReturnType<typeof fixture>['printing']) => p.printKotJobsHere(['k2']),
      error: 'The kitchen slip could not be printed here: Network unreachable',
    },
  ])('leaves the jobs waiting and says so: $error', async ({ failure, run, error }) => {
    const { printing, acks, errors } = fixture(failure);
    await run(printing);
    expect(acks).toEqual([]);
    expect(errors).toEqual([error]);
  });

  it('does not show a failing acknowledgement', async () => {
    const { printing, dialogs, errors } = fixture({ ackFails: true });
    await printing.printKotJobsHere(['k1']);
    expect(dialogs).toEqual([['kot-1']]);
    expect(errors).toEqual([]);
  });
});

describe('printing bills here', () => {
  it('prints the bills of every print mode in one dialog and acknowledges their waiting jobs', async () => {
    const { printing, dialogs, acks } = fixture({ printMode: 'AGENT' });
    await printing.printBillsHere(['inv-2', 'inv-1'], true);
    expect(dialogs).toEqual([['inv-2 (duplicate)', 'inv-1 (duplicate)']]);
    expect(acks).toEqual(['bill-1 PRINTED', 'dup-2 PRINTED']);
  });

  it.each([
    { failure: { listFails: true }, dialogs: [['inv-1']], errors: [] },
    { failure: { dialogFails: true }, dialogs: [], errors: ['Could not print the bill: Printing is not available'] },
  ])('with $failure prints $dialogs and shows $errors', async ({ failure, dialogs, errors }) => {
    const fixed = fixture(failure);
    await fixed.printing.printBillsHere(['inv-1'], false);
    expect(fixed.dialogs).toEqual(dialogs);
    expect(fixed.acks).toEqual([]);
    expect(fixed.errors).toEqual(errors);
  });

  it('prints no bill when one of them cannot be fetched', async () => {
    const { printing, dialogs, errors } = fixture();
    await printing.printBillsHere(['inv-1', 'missing'], false);
    expect(dialogs).toEqual([]);
    expect(errors).toEqual(['Could not print the bill: Invoice not found']);
  });

  it.each([
    { mode: 'BROWSER', dialogs: [['inv-2']] },
    { mode: null, dialogs: [['inv-2']] },
    { mode: 'AGENT', dialogs: [] },
  ])('prints the new bills of an order change, voided ones left out, in mode $mode', async ({ mode, dialogs }) => {
    const { printing, dialogs: printed } = fixture({ printMode: mode });
    const before = order([], [{ id: 'inv-1', status: 'SETTLED' }]);
    const after = order([], [
      { id: 'inv-1', status: 'SETTLED' },
      { id: 'inv-2', status: 'OPEN' },
      { id: 'inv-3', status: 'VOIDED' },
    ]);
    await printing.printNewBillsHere(before, after);
    expect(printed).toEqual(dialogs);
  });
});
