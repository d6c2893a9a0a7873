// The CPU time of the window's page processes, read from /proc, for the benchmarks that measure a page at rest.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

/** CPU seconds (user + system) used so far by the window's web page processes. */
export function pageProcessCpu(velortPid: number): number {
  const children = execFileSync('pgrep', ['-P', String(velortPid), '-f', 'WebKitWebProcess'], { encoding: 'utf8' });
  let ticks = 0;
  for (const pid of children.split(/\s+/).filter(Boolean)) {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    ticks += Number(fields[11]) + Number(fields[12]);
  }
  return ticks / 100;
}
