// How the page hands a large input (a month's records) to a WebAssembly engine: it asks for a buffer in the
// module's memory big enough for the text's UTF-8, writes the text into it with TextEncoder.encodeInto (native
// code) and calls with the number of bytes written (see ui/src/engine/wasmLoader.ts, stageInput). embind's
// std::string parameter instead copies a string one code unit at a time in JavaScript, which for a month of
// 1,000 people took longer than the engine's reading of the JSON.
#pragma once

#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace velort::engine {

inline std::string& wasmInput() {
  static std::string input;
  return input;
}

// A view of at least `size` bytes for the page to write into; valid until the next call into the module.
inline emscripten::val wasmInputBuffer(std::size_t size) {
  auto& input = wasmInput();
  if (input.size() < size) input.resize(size);
  return emscripten::val(emscripten::typed_memory_view(input.size(), reinterpret_cast<unsigned char*>(input.data())));
}

// The first `length` bytes the page wrote.
inline std::string_view wasmStagedInput(std::size_t length) {
  const std::string& input = wasmInput();
  return std::string_view(input).substr(0, std::min(length, input.size()));
}

}  // namespace velort::engine
