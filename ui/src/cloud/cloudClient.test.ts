import { afterEach, expect, it, vi } from 'vitest';
import { defaultCloudBaseUrl } from './cloudClient';

const page = globalThis as Record<string, unknown>;

afterEach(() => {
  delete page.__PANTROVA_DESKTOP__;
  delete page.__PANTROVA_SETTINGS__;
  vi.unstubAllGlobals();
});

it.each([
  { desktop: true, settings: { cloudBaseUrl: 'https://cloud.example.in', version: '1' }, base: 'https://cloud.example.in' },
  { desktop: false, settings: { cloudBaseUrl: 'https://ignored.example', version: '1' }, base: 'http://127.0.0.1:8080' },
  { desktop: true, settings: { cloudBaseUrl: null, version: '1' }, base: 'http://127.0.0.1:8080' },
])('inside the desktop host: $desktop, settings $settings.cloudBaseUrl → $base', ({ desktop, settings, base }) => {
  vi.stubGlobal('location', { origin: 'http://127.0.0.1:8080' });
  page.__PANTROVA_DESKTOP__ = desktop;
  page.__PANTROVA_SETTINGS__ = settings;
  expect(defaultCloudBaseUrl()).toBe(base);
});
