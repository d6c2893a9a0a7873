// How every engine hands answers to the page from WebAssembly: JSON text as a view of bytes in the module's
// memory, which the page decodes at once (see ui/src/engine/wasmLoader.ts). embind's own string conversion
// scans byte by byte, so a view is far cheaper for large answers. A failure never throws into JavaScript: it
// comes back as {"error": text}.
#pragma once

#include <emscripten/val.h>

#include <exception>
#include <string>

#include "velort/engine/json_writer.hpp"

namespace velort::engine {

// The last answer; the view handed to JavaScript points into it until the next call into the module.
inline std::string& lastWasmAnswer() {
  static std::string answer;
  return answer;
}

inline emscripten::val answerView(std::string text) {
  auto& last = lastWasmAnswer();
  last = std::move(text);
  return emscripten::val(
      emscripten::typed_memory_view(last.size(), reinterpret_cast<const unsigned char*>(last.data())));
}

inline std::string errorJson(const std::string& message) {
  JsonWriter w;
  w.beginObject().key("error").string(message).endObject();
  return w.take();
}

// Runs `compute` (returning JSON text) and answers its text, or {"error": text} when it throws.
template <typename Compute>
emscripten::val guardedAnswer(Compute&& compute) {
  try {
    return answerView(compute());
  } catch (const std::exception& e) {
    return answerView(errorJson(e.what()));
  } catch (...) {
    return answerView(R"({"error":"unknown failure"})");
  }
}

}  // namespace velort::engine
