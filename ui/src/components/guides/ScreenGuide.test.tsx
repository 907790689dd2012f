// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Dialog } from '../Dialog';
import { useShortcuts } from '../shortcuts';
import { forgetAllGuides, GUIDE_DONE_KEY_PREFIX, requestGuideReplay } from './guideStorage';
import { ScreenGuide } from './ScreenGuide';

const steps = [
  { target: '[data-guide="tables"]', title: 'Your tables', body: 'Tap a table to start an order.' },
  { target: '[data-guide="legend"]', title: 'Colours', body: 'Each colour is a table state.' },
  { target: '[data-guide="zones"]', title: 'Zones', body: 'Switch between floors here.' },
];

// jsdom lays nothing out: an element is "visible" once it is given a size.
function showElement(name: string) {
  const element = document.querySelector(`[data-guide="${name}"]`) as HTMLElement;
  element.getBoundingClientRect = () => ({ top: 100, left: 100, width: 200, height: 50, right: 300, bottom: 150, x: 100, y: 100, toJSON: () => ({}) });
}

function FloorScreen({ onSendKot }: { onSendKot?: () => void }) {
  useShortcuts({ F2: onSendKot });
  return (
    <>
      <button type="button" data-guide="tables">
        Tables
      </button>
      <div data-guide="legend">Legend</div>
      <div data-guide="zones">Zones</div>
      <ScreenGuide id="floor" steps={steps} />
    </>
  );
}

const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const guideCard = () => screen.queryByRole('dialog');
const key = (name: string) => act(() => void fireEvent.keyDown(document.activeElement ?? document.body, { key: name }));

beforeEach(() => {
  vi.useFakeTimers();
  forgetAllGuides();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('ScreenGuide', () => {
  it('starts after 700 ms on the first visible step and counts only visible steps', async () => {
    render(<FloorScreen />);
    showElement('legend');
    showElement('zones');
    await wait(699);
    expect(guideCard()).toBeNull();
    await wait(1);
    expect(guideCard()?.getAttribute('aria-label')).toBe('Colours');
    expect(screen.getByRole('img', { name: 'Step 1 of 2' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Back' })).toBeNull();
    await key('ArrowRight');
    expect(guideCard()?.getAttribute('aria-label')).toBe('Zones');
    expect(screen.getByRole('button', { name: 'Got it' })).toBeTruthy();
    await key('ArrowLeft');
    expect(guideCard()?.getAttribute('aria-label')).toBe('Colours');
  });

  it('waits while a dialog is open in front of the screen', async () => {
    const { rerender } = render(
      <>
        <FloorScreen />
        <Dialog title="Void bill?" onClose={() => {}} />
      </>,
    );
    showElement('tables');
    await wait(700 + 2 * 500);
    expect(screen.queryByRole('dialog', { name: 'Your tables' })).toBeNull();
    rerender(<FloorScreen />);
    await wait(500);
    expect(guideCard()?.getAttribute('aria-label')).toBe('Your tables');
  });

  it('tries again every 500 ms, 20 more times at most', async () => {
    const { unmount } = render(<FloorScreen />);
    await wait(700 + 3 * 500);
    showElement('tables');
    await wait(500);
    expect(guideCard()?.getAttribute('aria-label')).toBe('Your tables');
    unmount();

    render(<FloorScreen />);
    await wait(700 + 20 * 500);
    showElement('tables');
    await wait(5000);
    expect(guideCard()).toBeNull();
  });

  it('closes with Escape, is marked done and gives the focus back', async () => {
    render(<FloorScreen />);
    showElement('tables');
    const tables = screen.getByRole('button', { name: 'Tables' });
    tables.focus();
    await wait(700);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Got it' }));
    await key('Escape');
    expect(guideCard()).toBeNull();
    expect(localStorage.getItem(`${GUIDE_DONE_KEY_PREFIX}floor`)).toBe('done');
    expect(document.activeElement).toBe(tables);
  });

  it('the right arrow on the last step closes it', async () => {
    render(<FloorScreen />);
    showElement('zones');
    await wait(700);
    await key('ArrowRight');
    expect(guideCard()).toBeNull();
    expect(localStorage.getItem(`${GUIDE_DONE_KEY_PREFIX}floor`)).toBe('done');
  });

  it('holds function keys back from the screen while it runs', async () => {
    const sendKot = vi.fn();
    render(<FloorScreen onSendKot={sendKot} />);
    showElement('tables');
    await wait(700);
    await key('F2');
    expect(sendKot).not.toHaveBeenCalled();
    await key('Escape');
    await key('F2');
    expect(sendKot).toHaveBeenCalledTimes(1);
  });

  it('owns the keys while it runs: a screen\'s own letter keys wait, and a dialog over it takes Escape', async () => {
    const pick = vi.fn();
    function Screen({ dialog }: { dialog: boolean }) {
      useShortcuts({ k: pick });
      return (
        <>
          <FloorScreen />
          {dialog && <Dialog title="Void bill?" onClose={closeDialog} />}
        </>
      );
    }
    const closeDialog = vi.fn();
    const { rerender } = render(<Screen dialog={false} />);
    showElement('tables');
    await wait(700);
    await act(() => void fireEvent.keyDown(document.body, { key: 'k' }));
    expect(pick).not.toHaveBeenCalled();

    rerender(<Screen dialog />);
    await key('Escape');
    expect(closeDialog).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('dialog', { name: 'Your tables', hidden: true })).toBeTruthy();
  });

  it('stays away once done, and replays on request; forgetting brings it back', async () => {
    localStorage.setItem(`${GUIDE_DONE_KEY_PREFIX}floor`, 'done');
    const { unmount } = render(<FloorScreen />);
    showElement('tables');
    await wait(5000);
    expect(guideCard()).toBeNull();
    await act(() => requestGuideReplay('another-screen'));
    await wait(0);
    expect(guideCard()).toBeNull();
    await act(() => requestGuideReplay());
    await wait(0);
    expect(guideCard()?.getAttribute('aria-label')).toBe('Your tables');
    fireEvent.click(screen.getByRole('button', { name: 'Close the guide' }));
    unmount();

    forgetAllGuides();
    render(<FloorScreen />);
    showElement('tables');
    await wait(700);
    expect(guideCard()).toBeTruthy();
  });
});
