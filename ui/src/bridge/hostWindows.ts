// Typed calls of the host's window operations (the customer display's window).
import { invokeHost, type HostGlobals } from './host';

// Logical pixels, as the host's monitors report them.
export interface HostMonitor {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface HostMonitors {
  monitors: HostMonitor[];
  // The index of the counter window's monitor; null when the host cannot tell.
  current: number | null;
}

export interface HostWindowRequest {
  label: string;
  // A page of the app, relative to its origin ("index.html?view=cds").
  url: string;
  title: string;
  x: number;
  y: number;
  width: number;
  height: number;
  // Centred on the counter window's monitor; x and y are then ignored.
  centred: boolean;
  fullscreen: boolean;
  decorations: boolean;
  focus: boolean;
  resizable: boolean;
}

export function listHostMonitors(scope?: HostGlobals): Promise<HostMonitors> {
  return invokeHost<HostMonitors>('window_monitors', {}, scope);
}

// True when a window with the label was open and is now in front.
export async function focusHostWindow(label: string, scope?: HostGlobals): Promise<boolean> {
  const answer = await invokeHost<{ focused: boolean }>('window_focus', { label }, scope);
  return answer.focused;
}

export function openHostWindow(request: HostWindowRequest, scope?: HostGlobals): Promise<{ created: boolean }> {
  return invokeHost<{ created: boolean }>('window_open', { ...request }, scope);
}
