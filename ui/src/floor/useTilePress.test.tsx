// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { HOLD_MS, useTilePress } from './useTilePress';

const onTap = vi.fn();
const onActions = vi.fn();

function Tile() {
  return (
    <button type="button" {...useTilePress(onTap, onActions)}>
      T1
    </button>
  );
}

const press = (pointerType: string) => fireEvent.pointerDown(screen.getByRole('button'), { pointerType });
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  onTap.mockClear();
  onActions.mockClear();
  render(<Tile />);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('pressing a tile', () => {
  it.each(['touch', 'pen'])('a %s held 500 ms opens the actions and its click does not also open the table', async (pointerType) => {
    press(pointerType);
    await wait(HOLD_MS - 1);
    expect(onActions).not.toHaveBeenCalled();
    await wait(1);
    expect(onActions).toHaveBeenCalledTimes(1);
    fireEvent.pointerUp(screen.getByRole('button'));
    fireEvent.click(screen.getByRole('button'));
    expect(onTap).not.toHaveBeenCalled();
    // The next tap is a tap again.
    press(pointerType);
    fireEvent.click(screen.getByRole('button'));
    expect(onTap).toHaveBeenCalledTimes(1);
  });

  it('a mouse held down never opens the actions', async () => {
    press('mouse');
    await wait(5000);
    expect(onActions).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button'));
    expect(onTap).toHaveBeenCalledTimes(1);
  });

  it.each(['pointerUp', 'pointerLeave', 'pointerCancel'] as const)('a finger lifted early (%s) cancels the hold', async (end) => {
    press('touch');
    await wait(HOLD_MS - 100);
    fireEvent[end](screen.getByRole('button'));
    await wait(500);
    expect(onActions).not.toHaveBeenCalled();
  });

  it('a right-click opens the actions and keeps the system menu away', () => {
    const shown = fireEvent.contextMenu(screen.getByRole('button'));
    expect(shown).toBe(false);
    expect(onActions).toHaveBeenCalledTimes(1);
    expect(onTap).not.toHaveBeenCalled();
  });
});
