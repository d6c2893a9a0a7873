import { defineConfig } from 'vitest/config';

// Browser end-to-end tests: real Chromium against the built UI served through the host's resolver.
export default defineConfig({
  test: {
    include: ['../tests/browser/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    // A page can take seconds to answer on a busy machine; a one-second poll made tests fail at random.
    expect: { poll: { timeout: 15_000 } },
  },
});
