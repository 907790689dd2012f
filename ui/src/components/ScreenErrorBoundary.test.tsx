// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LoadErrorPanel } from './LoadErrorPanel';
import { ScreenErrorBoundary } from './ScreenErrorBoundary';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

let broken = true;
function FloorMap() {
  if (broken) throw new Error('tables is undefined');
  return <p>Floor drawn</p>;
}

// The rail beside a contained screen at a route; `broken` says whether the screen throws.
function frameAt(route: string, screenKey = 'first') {
  return (
    <>
      <nav>Rail</nav>
      <ScreenErrorBoundary resetKey={route}>
        <FloorMap key={screenKey} />
      </ScreenErrorBoundary>
    </>
  );
}

describe('ScreenErrorBoundary', () => {
  it('replaces only the screen, logs the error, and draws it again on "Try again" or a new route', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    broken = true;
    const { rerender } = render(frameAt('/floor'));
    expect(screen.getByRole('alert').textContent).toContain('This screen hit an unexpected error.');
    expect(screen.getByText('tables is undefined')).toBeTruthy();
    expect(screen.getByText('Rail')).toBeTruthy();
    expect(log.mock.calls.some((call) => call[0] === '[ui] render error')).toBe(true);

    broken = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('Floor drawn')).toBeTruthy();

    broken = true;
    rerender(frameAt('/floor', 'again'));
    expect(screen.getByRole('alert')).toBeTruthy();
    broken = false;
    rerender(frameAt('/quick', 'again'));
    expect(screen.getByText('Floor drawn')).toBeTruthy();
  });
});

describe('LoadErrorPanel', () => {
  it('shows the message and reloads on "Try again"', () => {
    const retry = vi.fn();
    render(<LoadErrorPanel message="Request failed (502)" onRetry={retry} />);
    expect(screen.getByRole('heading', { name: 'This could not be loaded' })).toBeTruthy();
    expect(screen.getByText('Request failed (502)')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(retry).toHaveBeenCalledTimes(1);
  });
});
