// The counter's one cloud client, made on first use with the base URL the
// desktop host hands over (in a browser: the origin that served the page).
import { hostSettings } from '../bridge/host';
import { CloudClient, createCloudClient } from './client';

export function defaultCloudBaseUrl(): string {
  const fromHost = hostSettings()?.cloudBaseUrl;
  if (fromHost) return fromHost;
  const location = (globalThis as { location?: { origin?: string } }).location;
  return location?.origin && location.origin !== 'null' ? location.origin : '';
}

let shared: CloudClient | null = null;

export function cloudClient(): CloudClient {
  shared ??= createCloudClient({ baseUrl: defaultCloudBaseUrl() });
  return shared;
}

// For start-up wiring that needs other options, and for tests.
export function replaceCloudClient(client: CloudClient): void {
  shared = client;
}
