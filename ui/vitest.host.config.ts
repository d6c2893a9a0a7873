import { defineConfig } from 'vitest/config';

// Real-window tests of the velort binary; run through tests/host/run.sh, which provides Xvfb and a
// private D-Bus session.
export default defineConfig({
  test: {
    include: ['../tests/host/**/*.test.ts'],
    environment: 'node',
    testTimeout: 90_000,
    hookTimeout: 90_000,
    fileParallelism: false,
  },
});
