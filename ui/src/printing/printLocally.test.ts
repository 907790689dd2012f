import { describe, expect, it } from 'vitest';
import type { Printer } from '../cloud/api/printing';
import { createLocalPrinting, type LocalPrint } from './printLocally';
import { printDocumentOf } from './printDocumentFixture';

const paper = (text: string) => printDocumentOf(text);

const printer = (id: string, overrides: Partial<Printer> = {}): Printer => ({
  id,
  name: `Printer ${id}`,
  isActive: true,
  role: 'KOT',
  connectionType: 'LAN_TCP',
  ipAddress: `10.0.0.${id}`,
  ...overrides,
});

// Kitchen (10.0.0.1), Bar (10.0.0.6) and the "Tandoor" queue never answer.
const kitchen = printer('1', { name: 'Kitchen', failoverPrinterId: '2' });
const backup = printer('2', { name: 'Backup' });
const tandoor = printer('3', { name: 'Tandoor', connectionType: 'USB', ipAddress: null, deviceAddress: 'Tandoor', failoverPrinterId: '4' });
const retired = printer('4', { name: 'Retired', isActive: false });
const browserOnly = printer('5', { name: 'Counter', connectionType: 'BROWSER', ipAddress: null, failoverPrinterId: '2' });
const bar = printer('6', { name: 'Bar', failoverPrinterId: '1' });
const PRINTERS = [kitchen, backup, tandoor, retired, browserOnly, bar];

function fixture({ inDesktopHost = true, dialogFails = false } = {}) {
  const events: string[] = [];
  const printLocally = createLocalPrinting({
    inDesktopHost: () => inDesktopHost,
    rawHost: {
      printRawTcp: async ({ host, port, dataBase64 }) => {
        if (host === '10.0.0.1' || host === '10.0.0.6') throw new Error(`Could not reach ${host}:${port}`);
        events.push(`tcp ${host}:${port} ${dataBase64}`);
      },
      printRawOs: async ({ printerName, dataBase64 }) => {
        if (printerName === 'Tandoor') throw new Error('The printer queue is paused');
        events.push(`os ${printerName} ${dataBase64}`);
      },
    },
    encode: (document) => `bytes of ${document.lines[0]!.text}`,
    printInDialog: async (documents) => {
      if (dialogFails) throw new Error('Printing is not available');
      if (documents.length) events.push(`dialog ${documents.map((document) => document.lines[0]!.text).join(', ')}`);
    },
  });
  const run = (prints: LocalPrint[], printMode: string | null = 'AGENT') =>
    printLocally({ printers: PRINTERS, outlet: { settings: { printMode } } as never }, prints);
  return { run, events };
}

const ticket = (text: string, to: Printer | null): LocalPrint => ({ document: paper(text), printer: to });

describe('printing locally', () => {
  it.each([
    { case: 'a printer that answers', to: backup, events: ['tcp 10.0.0.2:9100 bytes of KOT'], problems: [] },
    { case: 'a failing printer whose failover answers', to: kitchen, events: ['tcp 10.0.0.2:9100 bytes of KOT'], problems: [] },
    { case: 'a failover that fails too', to: bar, events: ['dialog KOT'], problems: ['Bar did not answer'] },
    { case: 'an inactive failover', to: tandoor, events: ['dialog KOT'], problems: ['Tandoor did not answer'] },
    { case: 'a printer the counter cannot drive', to: browserOnly, events: ['tcp 10.0.0.2:9100 bytes of KOT'], problems: [] },
    { case: 'no printer', to: null, events: ['dialog KOT'], problems: [] },
  ])('sends a ticket for $case', async ({ to, events, problems }) => {
    const fixed = fixture();
    expect(await fixed.run([ticket('KOT', to)])).toEqual(problems);
    expect(fixed.events).toEqual(events);
  });

  it('prints everything through the dialog when the outlet prints in the browser', async () => {
    const fixed = fixture();
    expect(await fixed.run([ticket('KOT', backup), ticket('Bill', kitchen)], 'BROWSER')).toEqual([]);
    expect(fixed.events).toEqual(['dialog KOT, Bill']);
  });

  it('sends the dialog the documents that fell back together, after the others', async () => {
    const fixed = fixture();
    const problems = await fixed.run([
      ticket('KOT Tandoor', tandoor),
      ticket('KOT Kitchen', kitchen),
      ticket('KOT Bar', bar),
      ticket('Bill', backup),
    ]);
    expect(fixed.events).toEqual([
      'tcp 10.0.0.2:9100 bytes of KOT Kitchen',
      'tcp 10.0.0.2:9100 bytes of Bill',
      'dialog KOT Tandoor, KOT Bar',
    ]);
    expect(problems).toEqual(['Tandoor did not answer', 'Bar did not answer']);
  });

  it('outside the desktop host prints through the dialog without a problem', async () => {
    const fixed = fixture({ inDesktopHost: false });
    expect(await fixed.run([ticket('KOT', backup)])).toEqual([]);
    expect(fixed.events).toEqual(['dialog KOT']);
  });

  it('reports a dialog that cannot open', async () => {
    const fixed = fixture({ dialogFails: true });
    expect(await fixed.run([ticket('KOT', bar)])).toEqual(['Bar did not answer', 'Printing is not available']);
  });
});
