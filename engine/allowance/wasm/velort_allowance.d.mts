// Copied next to the generated module by build.sh: Emscripten 3.1.6 cannot emit declarations itself.
import type { AllowanceWasmFactory } from '../wasmModule';

declare const createAllowanceModule: AllowanceWasmFactory;
export default createAllowanceModule;
