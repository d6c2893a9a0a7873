// What the WebAssembly build of engine/roster exports (wasm/bindings.cpp). The *Bytes functions answer ASCII
// JSON as a view into the module's memory, valid only until the next call into the module.
import type { EngineWasmFactory } from './wasmLoader';

export interface RawRosterModule {
  timesheetBytes(inputJson: string): Uint8Array;
  /** A buffer in the module's memory of at least `size` bytes, for stageInput (wasmLoader.ts). */
  inputBuffer(size: number): Uint8Array;
  /** The same rows in the compact form: {entries, rows: [[workerId, name, position, group, status, [entry index
   * per day], totalHours, nightHours, normHours, holidayHours, overtimeHours]]}, from the input JSON staged
   * with stageInput (its length in bytes). */
  timesheetWireBytes(stagedInputLength: number): Uint8Array;
  monthGridBytes(inputJson: string): Uint8Array;
  dayStatesBytes(inputJson: string): Uint8Array;
  shiftHoursBytes(ruleJson: string): Uint8Array;
  spanHoursBytes(timesJson: string): Uint8Array;
  parseCellBytes(text: string): Uint8Array;
  typeIntoCellBytes(current: string, typed: string): Uint8Array;
  /** 1 active, 0 not, -1 unreadable record. */
  activeInMonth(workerJson: string, year: number, month: number): number;
  activeOnDay(workerJson: string, year: number, month: number, day: number): number;
  /** "YYYY-MM-DD" or "" for no date. */
  normalizeDateToIso(text: string): string;
  normalizeWorkplace(text: string): string;
  normalizePosition(text: string): string;
  workplaceGroup(text: string): string;
  isAllowedCellText(text: string): boolean;
}

export type RosterWasmFactory = EngineWasmFactory<RawRosterModule>;
