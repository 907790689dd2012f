// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { HostGlobals } from '../../bridge/host';
import type { OsPrinter } from '../../bridge/hostPrinting';
import { createQueryClient } from '../../cloud/cache';
import { setToastSink } from '../../cloud/notifier';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import { renderStrict } from '../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../components/toasts';
import { PrinterSetupDialog } from './PrinterSetupDialog';

const OUTLET_ID = 'out-1';
const SAVED = { id: 'pr-9', name: 'Bill printer', isActive: true, role: 'BOTH', connectionType: 'LAN_TCP' };

interface SetupOptions {
  permitted?: boolean;
  printMode?: string;
  isPrintAgent?: boolean;
  // The desktop host's answer to list_os_printers; none: a plain browser.
  installed?: () => Promise<OsPrinter[]>;
  cloud?: StandInRoutes;
}

let cloud: CloudStandIn | undefined;
afterEach(async () => {
  cleanup();
  clearToasts();
  await cloud?.close();
  cloud = undefined;
});

async function openSetup({ permitted = true, printMode = 'AGENT', isPrintAgent = true, installed, cloud: routes }: SetupOptions = {}) {
  const data: OutletData = outletDataFixture(OUTLET_ID, {
    outlet: { id: OUTLET_ID, outletName: 'MG Road', version: 4, businessDate: '2025-03-10', settings: { printMode } as OutletData['outlet']['settings'] },
    terminal: { id: 'term-1', isPrintAgent },
  });
  cloud = await startCloudStandIn({
    'POST /printers': ({ body }) => ({ status: 201, body: { ...SAVED, ...(body as object) } }),
    'POST /printers/pr-9/test': {},
    'GET /printers': { body: [] },
    'GET /bootstrap': { body: data },
    ...routes,
  });
  await holdOutletData(OUTLET_ID, { data });
  setToastSink(showToast);
  const hostCalls: string[] = [];
  const host: HostGlobals = installed
    ? { __PANTROVA_DESKTOP__: true, __PANTROVA_HOST__: { invoke: (cmd) => (hostCalls.push(cmd), installed()) } }
    : {};
  const onClose = vi.fn();
  renderStrict(
    <QueryClientProvider client={createQueryClient()}>
      <PrinterSetupDialog canManageDevices={permitted} onClose={onClose} host={host} />
    </QueryClientProvider>,
  );
  return { onClose, hostCalls, stand: cloud };
}

const useButton = () => screen.getByRole('button', { name: 'Use this printer' }) as HTMLButtonElement;
const typeAddress = (text: string) => fireEvent.change(screen.getByLabelText('IP address of the printer'), { target: { value: text } });
const calls = (method: string, path: string) => cloud!.requests.filter((call) => call.method === method && call.path.split('?')[0] === path);
const toastTitles = () => useToastStore.getState().toasts.map((toast) => toast.title);

describe('choosing a printer installed on this computer', () => {
  it('leaves out the printers that make files or faxes, and puts the Windows default first', async () => {
    await openSetup({
      installed: async () => [
        { name: 'Microsoft Print to PDF', isDefault: false },
        { name: 'TVS RP3160 Gold', isDefault: false },
        { name: 'OneNote for Windows 10', isDefault: false },
        { name: 'Fax', isDefault: false },
        { name: 'Microsoft XPS Document Writer', isDefault: false },
        { name: 'EPSON TM-T82', isDefault: false },
        { name: 'Send To Kitchen Notes', isDefault: false },
        { name: 'Zebra Receipt', isDefault: true },
      ],
    });
    const list = await screen.findByRole('radiogroup', { name: 'Installed printers' });
    expect(within(list).getAllByRole('radio').map((radio) => radio.closest('label')!.textContent)).toEqual([
      'Zebra ReceiptWindows default',
      'EPSON TM-T82',
      'TVS RP3160 Gold',
    ]);
    expect(screen.getByRole('radio', { name: 'On this computer (USB)' })).toHaveProperty('checked', true);
  });

  it('saves a long queue name cut to 60 characters as the name and whole as the address, with the paper chosen', async () => {
    const queue = `EPSON TM-T82 Receipt ${'x'.repeat(49)}`;
    expect(queue).toHaveLength(70);
    await openSetup({ installed: async () => [{ name: queue, isDefault: true }] });
    expect(useButton().disabled).toBe(true);
    fireEvent.click(await screen.findByRole('radio', { name: `${queue}Windows default` }));
    fireEvent.click(screen.getByRole('radio', { name: '58 mm (2 inch)' }));
    await act(async () => fireEvent.click(useButton()));
    await screen.findByRole('dialog', { name: 'Printer connected' });
    expect(calls('POST', '/printers').map((call) => call.body)).toEqual([
      {
        name: queue.slice(0, 60),
        connectionType: 'USB',
        deviceAddress: queue,
        ipAddress: null,
        port: 9100,
        paperWidthMm: 58,
        cutMode: 'PARTIAL',
        role: 'BOTH',
        isDefaultBill: true,
        isActive: true,
      },
    ]);
  });

  it.each([
    { name: 'a failure', installed: () => Promise.reject(new Error('The installed printers could not be listed: spooler stopped')), shows: 'Windows did not list the printers: The installed printers could not be listed: spooler stopped' },
    { name: 'an empty list', installed: async () => [{ name: 'Microsoft Print to PDF', isDefault: true }], shows: /No bill printer is installed on this computer\. Connect the USB cable/ },
  ])('shows $name and asks the host again on "Look again"', async ({ installed, shows }) => {
    const { hostCalls } = await openSetup({ installed });
    await screen.findByText(shows);
    await waitFor(() => expect(screen.getByRole('button', { name: 'Look again' })).toHaveProperty('disabled', false));
    const before = hostCalls.length;
    fireEvent.click(screen.getByRole('button', { name: 'Look again' }));
    await waitFor(() => expect(hostCalls.length).toBe(before + 1));
    expect(new Set(hostCalls)).toEqual(new Set(['list_os_printers']));
  });
});

describe('a network printer', () => {
  it('is the only choice in a plain browser', async () => {
    await openSetup();
    expect(screen.queryByRole('radio', { name: 'On this computer (USB)' })).toBeNull();
    expect(screen.getByLabelText('IP address of the printer').getAttribute('placeholder')).toBe('192.168.1.50');
  });

  it.each([
    { typed: '192.168.1.50', field: '192.168.1.50', usable: true },
    { typed: '10.0.0.7', field: '10.0.0.7', usable: true },
    { typed: '192.168.1', field: '192.168.1', usable: false },
    { typed: '1920.168.1.5', field: '1920.168.1.5', usable: false },
    { typed: '192.168..50', field: '192.168..50', usable: false },
    { typed: 'ip 192.168.1.50 ', field: '192.168.1.50', usable: true },
    { typed: '192.168.100.200.5', field: '192.168.100.200', usable: true },
  ])('"$typed" reads "$field" and can be used: $usable', async ({ typed, field, usable }) => {
    await openSetup();
    typeAddress(typed);
    expect((screen.getByLabelText('IP address of the printer') as HTMLInputElement).value).toBe(field);
    expect(useButton().disabled).toBe(!usable);
  });

  it('is saved, sent a test page, and brings the outlet data and the printer list again', async () => {
    const { onClose } = await openSetup();
    typeAddress('192.168.1.50');
    await act(async () => fireEvent.click(useButton()));
    const done = await screen.findByRole('dialog', { name: 'Printer connected' });
    expect(done.textContent).toContain('Bill printer');
    expect(done.textContent).toContain('A test page was sent.');
    expect(calls('POST', '/printers')[0]!.body).toMatchObject({ name: 'Bill printer', connectionType: 'LAN_TCP', ipAddress: '192.168.1.50', deviceAddress: null, paperWidthMm: 80 });
    expect(calls('POST', '/printers/pr-9/test')).toHaveLength(1);
    await waitFor(() => expect(calls('GET', '/bootstrap')).toHaveLength(1));
    expect(toastTitles()).toEqual(['Bill printer is connected']);
    fireEvent.click(within(done).getByRole('button', { name: 'Done' }));
    expect(onClose).toHaveBeenCalled();
  });

  it('is connected even when the test page cannot be printed', async () => {
    await openSetup({ cloud: { 'POST /printers/pr-9/test': { status: 502, body: { error: { code: 'PRINTER_OFFLINE', message: 'The printer did not answer' } } } } });
    typeAddress('192.168.1.50');
    await act(async () => fireEvent.click(useButton()));
    await screen.findByRole('dialog', { name: 'Printer connected' });
    expect(toastTitles()).toEqual(['Bill printer is connected']);
  });

  it('that the service refuses shows the service\'s words and leaves the form as it was', async () => {
    await openSetup({
      cloud: { 'POST /printers': { status: 409, body: { error: { code: 'CONFLICT', message: 'A printer with this address exists', requestId: 'req-7' } } } },
    });
    typeAddress('192.168.1.50');
    fireEvent.click(screen.getByRole('radio', { name: '58 mm (2 inch)' }));
    await act(async () => fireEvent.click(useButton()));
    await waitFor(() => expect(toastTitles()).toEqual(['A printer with this address exists']));
    expect(screen.getByRole('dialog', { name: 'Choose your printer' })).toBeTruthy();
    expect((screen.getByLabelText('IP address of the printer') as HTMLInputElement).value).toBe('192.168.1.50');
    expect(screen.getByRole('radio', { name: '58 mm (2 inch)' })).toHaveProperty('checked', true);
    expect(useButton().disabled).toBe(false);
    expect(calls('POST', '/printers/pr-9/test')).toHaveLength(0);
  });
});

describe('warnings above the form', () => {
  const NOT_ALLOWED = /^Only the owner or a manager can connect a printer\./;
  const NOT_THE_AGENT = /^This counter is not the one that prints for the restaurant\./;
  it.each([
    { name: 'without the permission', permitted: false, printMode: 'AGENT', isPrintAgent: false, shows: NOT_ALLOWED, hidden: NOT_THE_AGENT },
    { name: 'on a counter that is not the print agent', permitted: true, printMode: 'AGENT', isPrintAgent: false, shows: NOT_THE_AGENT, hidden: NOT_ALLOWED },
  ])('$name', async ({ shows, hidden, ...options }) => {
    await openSetup(options);
    expect(screen.getByText(shows)).toBeTruthy();
    expect(screen.queryByText(hidden)).toBeNull();
  });

  it.each([
    { name: 'the print agent', printMode: 'AGENT', isPrintAgent: true },
    { name: 'a counter of an outlet that prints through the dialog', printMode: 'BROWSER', isPrintAgent: false },
  ])('none on $name', async (options) => {
    await openSetup(options);
    expect(screen.queryByRole('note')).toBeNull();
  });

  it('keeps "Use this printer" off without the permission, even with a valid address', async () => {
    await openSetup({ permitted: false });
    typeAddress('192.168.1.50');
    expect(useButton().disabled).toBe(true);
  });

  it('"Later" closes the dialog without saving anything', async () => {
    const { onClose } = await openSetup();
    fireEvent.click(screen.getByRole('button', { name: 'Later' }));
    expect(onClose).toHaveBeenCalled();
    expect(calls('POST', '/printers')).toHaveLength(0);
  });
});
