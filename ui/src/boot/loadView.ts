// Loads the code of the chosen view. The counter also needs engine.wasm, and
// inside the desktop host it waits out a minimum splash time so that the
// window does not flash the splash and the counter in quick succession.
import type { ComponentType } from 'react';
import { isDesktopHost, type HostGlobals } from '../bridge/host';
import type { BootView } from './view';

export const DESKTOP_SPLASH_FLOOR_MS = 1200;

export interface ViewModule {
  default: ComponentType;
}

export interface ViewSources {
  counter: () => Promise<ViewModule>;
  display: () => Promise<ViewModule>;
  engine: () => Promise<void>;
}

export const defaultViewSources: ViewSources = {
  counter: () => import('./CounterView').then((module) => ({ default: module.CounterView })),
  display: () => import('../display/CustomerDisplay').then((module) => ({ default: module.CustomerDisplay })),
  // Kept out of the boot module so that the splash's script stays small.
  engine: () => import('../money/engine').then((module) => module.loadEngine()),
};

export function splashFloorMs(scope?: HostGlobals): number {
  return isDesktopHost(scope) ? DESKTOP_SPLASH_FLOOR_MS : 0;
}

function delay(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Starts everything at once: the floor counts from boot, not from when the
// code arrived.
export function loadView(view: BootView, sources: ViewSources, floorMs: number): Promise<ViewModule> {
  if (view === 'display') return sources.display();
  return Promise.all([sources.counter(), sources.engine(), delay(floorMs)]).then(([module]) => module);
}
