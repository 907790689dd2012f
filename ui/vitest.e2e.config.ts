import { defineConfig } from 'vitest/config';

// End-to-end: the built UI served by pantrova-cloud, driven in Chromium.
// Each file starts its own servers; files run one at a time so browsers and
// services do not compete for the two cores of a CI machine.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
