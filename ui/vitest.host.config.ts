import { defineConfig } from 'vitest/config';

// Real-window tests of the velort binary; run through tests/host/run.sh, which provides Xvfb and a
// private D-Bus session. bench/host/run.sh runs the host's measurements (not tests) the same way, and
// tests/package/run.sh the tests of the installed Debian package.
const SUITES: Record<string, string[]> = {
  host: ['../tests/host/**/*.test.ts'],
  bench: ['../bench/host/**/*.measure.ts'],
  package: ['../tests/package/**/*.test.ts'],
};

export default defineConfig({
  test: {
    include: SUITES[process.env.VELORT_HOST_SUITE ?? 'host'],
    environment: 'node',
    testTimeout: process.env.VELORT_HOST_SUITE === 'bench' ? 900_000 : 90_000,
    hookTimeout: 90_000,
    fileParallelism: false,
  },
});
