import { afterAll, beforeAll } from 'vitest';
import { openCounter, type CounterBrowser } from './browser';
import { CloudService, type CloudOptions } from './cloud';
import { type CounterReader, readAsCounter } from './asCounter';
import { recordApiCalls } from './counter';

export interface CounterSuite {
  cloud: CloudService;
  counter: () => CounterBrowser;
  // Every API call the page made so far, as "METHOD /path".
  calls: () => string[];
  // The cloud's records as the signed-in counter reads them.
  cloudAsCounter: CounterReader;
}

// One pantrova-cloud and one Chromium for a test file, started before its
// first test and gone after its last.
export function counterSuite(options: CloudOptions = {}): CounterSuite {
  const cloud = new CloudService(options);
  let browser: CounterBrowser | undefined;
  let calls: string[] = [];
  let reader: CounterReader | undefined;
  beforeAll(async () => {
    await cloud.start();
    browser = await openCounter(cloud.baseUrl);
    calls = recordApiCalls(browser.page);
    reader = readAsCounter(browser.page, () => cloud.baseUrl);
  });
  afterAll(async () => {
    await browser?.close();
    await cloud.dispose();
  });
  return {
    cloud,
    counter: () => {
      if (!browser) throw new Error('the counter has not started');
      return browser;
    },
    calls: () => calls,
    cloudAsCounter: {
      get: <T>(path: string) => {
        if (!reader) throw new Error('the counter has not started');
        return reader.get<T>(path);
      },
    },
  };
}
