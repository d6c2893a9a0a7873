import { defineConfig } from 'vitest/config';

// Real-window tests of the velort binary; run through tests/host/run.sh, which provides Xvfb and a
// private D-Bus session. bench/host/run.sh runs the host's measurements (not tests) the same way.
export default defineConfig({
  test: {
    include: process.env.VELORT_HOST_SUITE === 'bench' ? ['../bench/host/**/*.measure.ts'] : ['../tests/host/**/*.test.ts'],
    environment: 'node',
    testTimeout: process.env.VELORT_HOST_SUITE === 'bench' ? 900_000 : 90_000,
    hookTimeout: 90_000,
    fileParallelism: false,
  },
});
