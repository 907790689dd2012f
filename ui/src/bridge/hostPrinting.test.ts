import { describe, expect, it } from 'vitest';
import type { HostGlobals } from './host';
import { listOsPrinters, printRawOs, printRawTcp } from './hostPrinting';

interface Call {
  cmd: string;
  args: Record<string, unknown> | undefined;
}

// A desktop host whose bridge records each call and settles it with `settle`.
function fakeHost(settle: (call: Call) => Promise<unknown> = () => Promise.resolve(null)) {
  const calls: Call[] = [];
  const scope: HostGlobals = {
    __PANTROVA_DESKTOP__: true,
    __PANTROVA_HOST__: {
      invoke: (cmd, args) => {
        const call = { cmd, args };
        calls.push(call);
        return settle(call);
      },
    },
  };
  return { scope, calls };
}

const BYTES = 'G0BAbGxv';

describe('printing wrappers', () => {
  it('sends print_raw_tcp with timeoutMs 5000 when the caller gives none', async () => {
    const { scope, calls } = fakeHost();
    await printRawTcp({ host: '192.168.1.50', port: 9100, dataBase64: BYTES }, scope);
    expect(calls).toEqual([
      { cmd: 'print_raw_tcp', args: { host: '192.168.1.50', port: 9100, dataBase64: BYTES, timeoutMs: 5000 } },
    ]);
  });

  it('keeps a time-out the caller gives', async () => {
    const { scope, calls } = fakeHost();
    await printRawTcp({ host: '10.0.0.7', port: 9101, dataBase64: BYTES, timeoutMs: 12000 }, scope);
    expect(calls[0]?.args).toMatchObject({ timeoutMs: 12000 });
  });

  it('sends print_raw_os with exactly the printer name and the bytes', async () => {
    const { scope, calls } = fakeHost();
    await printRawOs({ printerName: 'Kitchen thermal', dataBase64: BYTES }, scope);
    expect(calls).toEqual([{ cmd: 'print_raw_os', args: { printerName: 'Kitchen thermal', dataBase64: BYTES } }]);
  });

  it("passes the host's printer list through unchanged", async () => {
    const printers = [
      { name: 'Counter', isDefault: true },
      { name: 'Bar', isDefault: false },
    ];
    const { scope, calls } = fakeHost(() => Promise.resolve(printers));
    await expect(listOsPrinters(scope)).resolves.toBe(printers);
    expect(calls).toEqual([{ cmd: 'list_os_printers', args: {} }]);
  });

  it("passes the host's failure sentence through unchanged", async () => {
    const sentence = 'The printer at 192.168.1.50:9100 did not answer within 5 seconds.';
    const { scope } = fakeHost(() => Promise.reject(sentence));
    await expect(printRawTcp({ host: '192.168.1.50', port: 9100, dataBase64: BYTES }, scope)).rejects.toBe(sentence);
  });

  it('rejects with an Error in a plain browser so the caller can fall back', async () => {
    const outside: HostGlobals = {};
    await expect(printRawTcp({ host: 'h', port: 9100, dataBase64: BYTES }, outside)).rejects.toBeInstanceOf(Error);
    await expect(printRawOs({ printerName: 'P', dataBase64: BYTES }, outside)).rejects.toBeInstanceOf(Error);
    await expect(listOsPrinters(outside)).rejects.toBeInstanceOf(Error);
  });
});
