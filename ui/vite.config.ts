import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { prerenderPages } from './vite-plugins/prerenderPages';
import { writersStayLazy } from './vite-plugins/writersStayLazy';

export default defineConfig({
  plugins: [react(), tailwindcss(), writersStayLazy(), prerenderPages()],
  base: '/',
  // The sheet reader's worker loads SheetJS on demand, which needs module workers.
  worker: { format: 'es' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 2000,
  },
  test: {
    environment: 'jsdom',
    // bench/mealplan-cards.mjs runs its workload file through the same setup.
    include: process.env.VELORT_BENCH_INCLUDE ? [process.env.VELORT_BENCH_INCLUDE] : ['src/**/*.test.{ts,tsx}', 'vite-plugins/**/*.test.ts'],
    setupFiles: ['src/test-setup.ts'],
    // Generous limits: the suite also runs on a loaded two-core machine beside builds, where loading a
    // WebAssembly engine or rendering a screen can take several seconds.
    testTimeout: 30_000,
    hookTimeout: 60_000,
  },
});
