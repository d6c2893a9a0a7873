// Copied next to the generated module by build.sh: Emscripten 3.1.6 cannot emit declarations itself.
import type { RosterWasmFactory } from '../rosterWasmModule';

declare const createRosterModule: RosterWasmFactory;
export default createRosterModule;
