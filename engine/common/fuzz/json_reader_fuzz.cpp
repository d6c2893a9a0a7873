// libFuzzer target for the engines' JSON reader and writer: any bytes. A crash, a sanitizer report or a slow
// input is a fault; a JsonError is the expected answer to text that is not JSON. What the reader accepts
// must come back unchanged through the writer: written in UTF-8 and in ASCII, read again and written again,
// it gives the same text, and the ASCII form holds no byte above 0x7F.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "velort/engine/json_reader.hpp"
#include "velort/engine/json_writer.hpp"

using namespace velort::engine;

namespace {

std::string write(JsonRef v, TextStyle style) {
  JsonWriter w(style);
  w.value(v);
  return w.take();
}

// Every member found again by its name, every element by its position.
void visit(JsonRef v) {
  if (v.isObject()) {
    v.forEachMember([&](std::string_view key, JsonRef m) {
      if (!v[key].exists()) std::abort();
      visit(m);
    });
  } else if (v.isArray()) {
    std::size_t i = 0;
    v.forEachElement([&](JsonRef e) {
      if (!v.at(i++).exists()) std::abort();
      visit(e);
    });
    if (v.at(i).exists()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const JsonDoc doc(text);
    visit(doc.root());
    const std::string utf8 = write(doc.root(), TextStyle::Utf8);
    const std::string ascii = write(doc.root(), TextStyle::Ascii);
    for (unsigned char c : ascii)
      if (c >= 0x80) std::abort();
    const JsonDoc again(utf8), fromAscii(ascii);
    if (write(again.root(), TextStyle::Utf8) != utf8) std::abort();
    if (write(fromAscii.root(), TextStyle::Utf8) != utf8) std::abort();
  } catch (const JsonError&) {
  }
  return 0;
}
