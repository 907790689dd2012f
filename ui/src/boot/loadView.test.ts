import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadView, splashFloorMs, type ViewModule, type ViewSources } from './loadView';

const counterModule: ViewModule = { default: () => null };
const displayModule: ViewModule = { default: () => null };

// Code and engine that are ready at once, so only the floor can hold the view back.
function readySources(engine: () => Promise<void> = () => Promise.resolve()) {
  const sources: ViewSources = {
    counter: vi.fn(() => Promise.resolve(counterModule)),
    display: vi.fn(() => Promise.resolve(displayModule)),
    engine: vi.fn(engine),
  };
  return sources;
}

function track<T>(promise: Promise<T>) {
  const state = { settled: false, value: undefined as T | undefined };
  void promise.then((value) => Object.assign(state, { settled: true, value }));
  return state;
}

describe('loadView', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('holds the counter inside the desktop host until 1200 ms even when its code is ready', async () => {
    const sources = readySources();
    const counter = track(loadView('counter', sources, splashFloorMs({ __PANTROVA_DESKTOP__: true })));
    await vi.advanceTimersByTimeAsync(1199);
    expect(counter.settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(counter.value).toBe(counterModule);
  });

  it('counts the floor from boot, so slow code is not held back any further', async () => {
    const sources: ViewSources = {
      ...readySources(),
      counter: () => new Promise((resolve) => setTimeout(() => resolve(counterModule), 1500)),
    };
    const counter = track(loadView('counter', sources, 1200));
    await vi.advanceTimersByTimeAsync(1499);
    expect(counter.settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(counter.value).toBe(counterModule);
  });

  it('shows the counter in a browser as soon as its code is there', async () => {
    const counter = track(loadView('counter', readySources(), splashFloorMs({})));
    await vi.advanceTimersByTimeAsync(0);
    expect(counter.value).toBe(counterModule);
  });

  it('loads engine.wasm with the counter and fails the counter when it cannot', async () => {
    const sources = readySources(() => Promise.reject(new Error('engine.wasm: 404')));
    const counter = loadView('counter', sources, 0);
    await expect(counter).rejects.toThrow('engine.wasm: 404');
    expect(sources.engine).toHaveBeenCalledTimes(1);
  });

  it('gives the customer display no floor and no engine', async () => {
    const sources = readySources();
    const display = track(loadView('display', sources, 1200));
    await vi.advanceTimersByTimeAsync(0);
    expect(display.value).toBe(displayModule);
    expect(sources.engine).not.toHaveBeenCalled();
    expect(sources.counter).not.toHaveBeenCalled();
  });
});
