// @vitest-environment jsdom
import { screen } from '@testing-library/dom';
import type { Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bootApp, MISSING_ROOT_MESSAGE } from './boot';
import type { ViewSources } from './loadView';

const insideHost = { __PANTROVA_DESKTOP__: true };

const readySources: ViewSources = {
  counter: () => Promise.resolve({ default: () => <p>Counter view</p> }),
  display: () => Promise.resolve({ default: () => <p>Display view</p> }),
  engine: () => Promise.resolve(),
};

// React renders on real immediates while the fake clock only drives setTimeout.
const nextTurn = () => new Promise<void>((resolve) => setImmediate(resolve));

function at(url: string) {
  const { pathname, search } = new URL(url, 'pantrova://localhost');
  return { pathname, search };
}

let root: Root | undefined;

beforeEach(() => {
  document.body.innerHTML = '<div id="root"></div>';
  document.title = '';
});

afterEach(() => {
  root?.unmount();
  root = undefined;
  vi.useRealTimers();
});

describe('bootApp', () => {
  it('titles the window for the view it chooses', async () => {
    root = bootApp({ location: at('/cds/'), sources: readySources, host: {} });
    expect(document.title).toBe('Pantrova · Customer Display');
    expect(await screen.findByText('Display view')).toBeTruthy();
    root.unmount();

    document.body.innerHTML = '<div id="root"></div>';
    root = bootApp({ location: at('/cdsx'), sources: readySources, host: {} });
    expect(document.title).toBe('Pantrova POS');
    expect(await screen.findByText('Counter view')).toBeTruthy();
  });

  it('stops with a clear error when the page has no #root', () => {
    document.body.innerHTML = '<div id="app"></div>';
    expect(() => bootApp({ location: at('/'), sources: readySources, host: {} })).toThrow(MISSING_ROOT_MESSAGE);
  });

  it('keeps the splash up for 1200 ms inside the desktop host', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    root = bootApp({ location: at('/'), sources: readySources, host: insideHost });
    await vi.advanceTimersByTimeAsync(1199);
    await nextTurn();
    expect(screen.getByRole('status', { name: 'Pantrova is starting' })).toBeTruthy();
    expect(screen.queryByText('Counter view')).toBeNull();

    await vi.waitFor(() => expect(screen.getByText('Counter view')).toBeTruthy());
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('shows what went wrong when the engine cannot load', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const failing: ViewSources = { ...readySources, engine: () => Promise.reject(new Error('engine.wasm not found')) };
    root = bootApp({ location: at('/'), sources: failing, host: {} });
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toContain('Pantrova could not start');
    expect(alert.textContent).toContain('engine.wasm not found');
  });
});
