// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { createStore } from 'idb-keyval';
import { afterEach, describe, expect, it } from 'vitest';
import { PAIRED_DEVICE_KEY, readPairedDevice, writePairedDevice, type PairedDevice } from './pairedDevice';
import { browserSealer, hostSealer } from './secretSealer';

const device: PairedDevice = {
  deviceToken: 'dt-secret-42',
  terminal: { id: 'term-1', name: 'Front Counter' },
  outlet: { id: 'out-1', outletName: 'MG Road' },
  tenantName: 'Saffron Table',
  pairedAt: '2025-03-10T09:00:00.000Z',
};

let storeNumber = 0;
const freshSealer = () => browserSealer(createStore(`pantrova-pos-secrets-test-${++storeNumber}`, 'keys'));

// Stands in for the host's protector: reversible, and visibly not the plain text.
const hostInvoke = async <T,>(cmd: string, args: Record<string, unknown>): Promise<T> => {
  if (cmd === 'secret_protect') return { sealed: btoa(String(args.text)).split('').reverse().join('') } as T;
  if (cmd === 'secret_unprotect') return { text: atob(String(args.sealed).split('').reverse().join('')) } as T;
  throw new Error(`unknown command ${cmd}`);
};

afterEach(() => localStorage.clear());

describe('paired device at rest', () => {
  it.each([
    ['the browser key', freshSealer],
    ['the host', () => hostSealer(hostInvoke)],
  ])('seals the device token with %s and opens it on reading', async (_name, makeSealer) => {
    const sealer = makeSealer();
    await writePairedDevice(localStorage, sealer, device);
    const stored = localStorage.getItem(PAIRED_DEVICE_KEY) ?? '';
    expect(stored).not.toContain('dt-secret-42');
    expect(JSON.parse(stored).terminal).toEqual(device.terminal);
    expect(await readPairedDevice(localStorage, sealer)).toEqual(device);
  });

  it.each([
    ['nothing stored', () => {}],
    ['a record that is not JSON', () => localStorage.setItem(PAIRED_DEVICE_KEY, '{oops')],
    ['an empty token', () => localStorage.setItem(PAIRED_DEVICE_KEY, JSON.stringify({ ...device, deviceToken: '' }))],
    ['a token in the clear', () => localStorage.setItem(PAIRED_DEVICE_KEY, JSON.stringify(device))],
  ])('counts %s as not paired', async (_name, arrange) => {
    arrange();
    expect(await readPairedDevice(localStorage, freshSealer())).toBeNull();
  });

  it('cannot open a token sealed under another key, nor a tampered one', async () => {
    await writePairedDevice(localStorage, freshSealer(), device);
    expect(await readPairedDevice(localStorage, freshSealer())).toBeNull();

    const sealer = freshSealer();
    await writePairedDevice(localStorage, sealer, device);
    const record = JSON.parse(localStorage.getItem(PAIRED_DEVICE_KEY) ?? '{}');
    const flipped = record.deviceToken.slice(0, -2) + (record.deviceToken.endsWith('A=') ? 'B=' : 'A=');
    localStorage.setItem(PAIRED_DEVICE_KEY, JSON.stringify({ ...record, deviceToken: flipped }));
    expect(await readPairedDevice(localStorage, sealer)).toBeNull();
  });
});
