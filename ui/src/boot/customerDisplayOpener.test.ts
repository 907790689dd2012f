import { describe, expect, it, vi } from 'vitest';
import type { HostGlobals } from '../bridge/host';
import type { HostMonitors } from '../bridge/hostWindows';
import { displayPlacement, openCustomerDisplay } from './customerDisplayOpener';

interface Call {
  cmd: string;
  args: Record<string, unknown> | undefined;
}

// A desktop host whose commands answer from `answers` (a function may throw
// or reject, as the host's failures do) and which records every call.
function fakeHost(answers: Record<string, (args: Record<string, unknown> | undefined) => unknown>) {
  const calls: Call[] = [];
  const scope: HostGlobals = {
    __PANTROVA_DESKTOP__: true,
    __PANTROVA_HOST__: {
      invoke: async (cmd, args) => {
        calls.push({ cmd, args });
        const answer = answers[cmd];
        if (!answer) throw `Unknown host command "${cmd}"`;
        return answer(args);
      },
    },
  };
  return { scope, calls };
}

const noBrowser = { open: vi.fn(() => null) };
const LEFT = { x: 0, y: 0, width: 1366, height: 768 };
const RIGHT = { x: 1366, y: 0, width: 1280, height: 800 };
const ABOVE = { x: 0, y: -1080, width: 1920, height: 1080 };

describe('where the display window goes', () => {
  const fullScreenOn = (m: typeof LEFT) => ({ ...m, centred: false, fullscreen: true, decorations: false });
  const windowed = { x: 0, y: 0, width: 1024, height: 640, centred: true, fullscreen: false, decorations: true };
  const cases: { name: string; monitors: HostMonitors; wanted: ReturnType<typeof displayPlacement> }[] = [
    { name: 'one monitor: a framed window in the middle', monitors: { monitors: [LEFT], current: 0 }, wanted: windowed },
    { name: 'no monitor reported', monitors: { monitors: [], current: null }, wanted: windowed },
    { name: 'the counter on the first: the second', monitors: { monitors: [LEFT, RIGHT], current: 0 }, wanted: fullScreenOn(RIGHT) },
    { name: 'the counter on the second: the first', monitors: { monitors: [LEFT, RIGHT], current: 1 }, wanted: fullScreenOn(LEFT) },
    {
      name: 'current unknown: the first monitor placed elsewhere than the first',
      monitors: { monitors: [LEFT, ABOVE, RIGHT], current: null },
      wanted: fullScreenOn(ABOVE),
    },
    {
      name: 'a mirrored monitor at the same position is no second monitor',
      monitors: { monitors: [LEFT, { ...LEFT, width: 1024 }], current: 0 },
      wanted: windowed,
    },
  ];
  it.each(cases)('$name', ({ monitors, wanted }) => {
    expect(displayPlacement(monitors)).toEqual(wanted);
  });
});

describe('opening the display in the desktop host', () => {
  it('opens the display window on the other monitor, without taking the focus', async () => {
    const { scope, calls } = fakeHost({
      window_focus: () => ({ focused: false }),
      window_monitors: () => ({ monitors: [LEFT, RIGHT], current: 0 }),
      window_open: () => ({ created: true }),
    });
    await expect(openCustomerDisplay(noBrowser, scope)).resolves.toBe('opened');
    expect(calls).toEqual([
      { cmd: 'window_focus', args: { label: 'cds' } },
      { cmd: 'window_monitors', args: {} },
      {
        cmd: 'window_open',
        args: {
          label: 'cds',
          url: 'index.html?view=cds',
          title: 'Pantrova · Customer Display',
          ...RIGHT,
          centred: false,
          fullscreen: true,
          decorations: false,
          focus: false,
          resizable: true,
        },
      },
    ]);
    expect(noBrowser.open).not.toHaveBeenCalled();
  });

  it('only raises a display window that is open already', async () => {
    const { scope, calls } = fakeHost({ window_focus: () => ({ focused: true }) });
    await expect(openCustomerDisplay(noBrowser, scope)).resolves.toBe('opened');
    expect(calls.map((call) => call.cmd)).toEqual(['window_focus']);
  });

  it.each([
    { name: "the host's sentence", failure: 'The window address "x:y" is not a page of the app', message: 'The window address "x:y" is not a page of the app' },
    { name: "an Error's message", failure: new Error('The counter window is not open yet'), message: 'The counter window is not open yet' },
    { name: 'the product text for an empty failure', failure: '', message: 'Could not open the customer display' },
    { name: 'the product text for a failure without text', failure: undefined, message: 'Could not open the customer display' },
  ])('fails with $name', async ({ failure, message }) => {
    const { scope } = fakeHost({
      window_focus: () => ({ focused: false }),
      window_monitors: () => ({ monitors: [LEFT], current: 0 }),
      window_open: () => Promise.reject(failure),
    });
    const opened = openCustomerDisplay(noBrowser, scope);
    await expect(opened).rejects.toBeInstanceOf(Error);
    await expect(opened).rejects.toHaveProperty('message', message);
  });
});

describe('opening the display in a browser', () => {
  it.each([
    { name: 'opens the named pop-up', window: {}, result: 'opened' },
    { name: 'tells when the browser blocked it', window: null, result: 'popup-blocked' },
  ])('$name', async ({ window, result }) => {
    const browser = { open: vi.fn(() => window as Window | null) };
    await expect(openCustomerDisplay(browser, {})).resolves.toBe(result);
    expect(browser.open).toHaveBeenCalledWith('/cds', 'pantrova-cds', 'popup,width=1280,height=800');
  });
});
