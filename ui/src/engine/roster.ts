// Typed wrapper over the roster engine compiled to WebAssembly (engine/roster): loads once, then answers
// synchronously. The pages reach it through ui/src/data/roster/rules.ts.
import type { RosterEngine } from './rosterTypes';

export type { RosterEngine } from './rosterTypes';

export function loadRosterEngine(): Promise<RosterEngine> {
  return Promise.reject(new Error('loadRosterEngine: the WebAssembly build of engine/roster comes in the next commit'));
}
