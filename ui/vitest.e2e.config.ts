import { defineConfig } from 'vitest/config';

// Browser end-to-end tests: real Chromium against the built UI served through the host's resolver.
export default defineConfig({
  test: {
    include: ['../tests/browser/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
