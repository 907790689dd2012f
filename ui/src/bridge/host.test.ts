import { describe, expect, it } from 'vitest';
import { hostSettings, invokeHost, isDesktopHost, platformName, type HostGlobals } from './host';

const WINDOWS_AGENT = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Edg/120.0';
const MAC_AGENT = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15';
const LINUX_AGENT = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15';

function throwingFlag(): HostGlobals {
  return Object.defineProperty({}, '__PANTROVA_DESKTOP__', {
    get() {
      throw new Error('blocked');
    },
  });
}

describe('isDesktopHost', () => {
  const cases: ReadonlyArray<{ name: string; scope: HostGlobals; inside: boolean }> = [
    { name: 'flag true', scope: { __PANTROVA_DESKTOP__: true }, inside: true },
    { name: 'flag missing', scope: {}, inside: false },
    { name: 'flag false', scope: { __PANTROVA_DESKTOP__: false }, inside: false },
    { name: 'flag "true" (not a boolean)', scope: { __PANTROVA_DESKTOP__: 'true' }, inside: false },
    { name: 'flag 1', scope: { __PANTROVA_DESKTOP__: 1 }, inside: false },
    { name: 'reading the flag throws', scope: throwingFlag(), inside: false },
  ];
  for (const { name, scope, inside } of cases) {
    it(name, () => expect(isDesktopHost(scope)).toBe(inside));
  }

  it('is outside in the test runner, which has no host', () => {
    expect(isDesktopHost()).toBe(false);
  });
});

describe('platformName', () => {
  const inside = (userAgent?: string): HostGlobals => ({ __PANTROVA_DESKTOP__: true, navigator: { userAgent } });
  const cases: ReadonlyArray<{ name: string; scope: HostGlobals; platform: string }> = [
    { name: 'Windows inside the host', scope: inside(WINDOWS_AGENT), platform: 'windows' },
    { name: 'macOS inside the host', scope: inside(MAC_AGENT), platform: 'macos' },
    { name: 'Linux inside the host', scope: inside(LINUX_AGENT), platform: 'linux' },
    { name: 'no user agent inside the host', scope: inside(undefined), platform: 'linux' },
    { name: 'Windows in a plain browser', scope: { navigator: { userAgent: WINDOWS_AGENT } }, platform: 'web' },
    { name: 'a throwing flag', scope: throwingFlag(), platform: 'web' },
  ];
  for (const { name, scope, platform } of cases) {
    it(name, () => expect(platformName(scope)).toBe(platform));
  }
});

describe('invokeHost', () => {
  it('rejects with an Error naming the command outside the host, even if a bridge object lingers', async () => {
    const scope: HostGlobals = { __PANTROVA_HOST__: { invoke: () => Promise.resolve('should not run') } };
    await expect(invokeHost('hub_start', {}, scope)).rejects.toThrow(/"hub_start" needs the Pantrova desktop app/);
  });

  it('passes a synchronous throw of the bridge on as the rejection', async () => {
    const broken = new Error('channel closed');
    const scope: HostGlobals = {
      __PANTROVA_DESKTOP__: true,
      __PANTROVA_HOST__: {
        invoke: () => {
          throw broken;
        },
      },
    };
    await expect(invokeHost('list_os_printers', {}, scope)).rejects.toBe(broken);
  });
});

describe('hostSettings', () => {
  it('hands out the injected settings inside the host only', () => {
    const settings = { cloudBaseUrl: 'http://127.0.0.1:8080', version: '1.0.5' };
    expect(hostSettings({ __PANTROVA_DESKTOP__: true, __PANTROVA_SETTINGS__: settings })).toBe(settings);
    expect(hostSettings({ __PANTROVA_SETTINGS__: settings })).toBeUndefined();
  });
});
