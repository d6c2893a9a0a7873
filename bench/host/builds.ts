// The builds a window benchmark measures: this tree's `velort`, and with VELORT_BENCH_BASELINE=<dir> an earlier
// build's `velort` from that folder first, so that each run compares both on the same machine at the same time.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { VELORT_BIN } from '../../tests/host/host-harness';

export interface MeasuredBuild {
  name: 'baseline' | 'current';
  binary: string;
}

export function windowBuilds(baseline = process.env.VELORT_BENCH_BASELINE): MeasuredBuild[] {
  const builds: MeasuredBuild[] = [{ name: 'current', binary: VELORT_BIN }];
  if (baseline) {
    const binary = path.join(baseline, 'velort');
    if (!existsSync(binary)) throw new Error(`${binary} is missing (VELORT_BENCH_BASELINE)`);
    builds.unshift({ name: 'baseline', binary });
  }
  return builds;
}
