// The page's side of the desktop host: whether it is there, which platform it
// runs on, and the one way to call its commands.

export interface HostSettings {
  cloudBaseUrl: string | null;
  version: string;
}

export interface HostBridge {
  // Resolves with the command's JSON answer; rejects with the host's sentence.
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
}

// What the host injects into every page before any script runs.
export interface HostGlobals {
  __PANTROVA_DESKTOP__?: unknown;
  __PANTROVA_SETTINGS__?: HostSettings;
  __PANTROVA_HOST__?: HostBridge;
  navigator?: { userAgent?: string };
}

export type PlatformName = 'web' | 'windows' | 'macos' | 'linux';

const pageGlobals = globalThis as HostGlobals;

// A throwing getter or a locked-down frame counts as a plain browser.
export function isDesktopHost(scope: HostGlobals = pageGlobals): boolean {
  try {
    return scope.__PANTROVA_DESKTOP__ === true;
  } catch {
    return false;
  }
}

export function platformName(scope: HostGlobals = pageGlobals): PlatformName {
  if (!isDesktopHost(scope)) return 'web';
  const agent = (scope.navigator?.userAgent ?? '').toLowerCase();
  if (agent.includes('windows')) return 'windows';
  if (agent.includes('mac')) return 'macos';
  return 'linux';
}

// The settings the host hands the page (the cloud base URL); none in a browser.
export function hostSettings(scope: HostGlobals = pageGlobals): HostSettings | undefined {
  return isDesktopHost(scope) ? scope.__PANTROVA_SETTINGS__ : undefined;
}

// The host's answer or failure comes back unchanged; in a browser the call
// rejects at once so that the caller takes its browser fallback.
export function invokeHost<T>(
  cmd: string,
  args: Record<string, unknown> = {},
  scope: HostGlobals = pageGlobals,
): Promise<T> {
  const bridge = isDesktopHost(scope) ? scope.__PANTROVA_HOST__ : undefined;
  if (!bridge) {
    return Promise.reject(new Error(`"${cmd}" needs the Pantrova desktop app; this page is open in a browser.`));
  }
  try {
    return bridge.invoke(cmd, args) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}
