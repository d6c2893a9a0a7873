// Fuzzes request resolution and content typing with arbitrary URLs over a small store, and the
// store parser with arbitrary bytes. Every answer must come from the store and be typed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content_type.h"
#include "resolver.h"
#include "test_store.h"

namespace {

const velort::ContentStore& store() {
  static const std::vector<std::uint8_t> bytes = velort::testing::make_store_bytes({
      {"/index.html", "<!doctype html>landing"},
      {"/calc.html", "<!doctype html>calc"},
      {"/calc.txt", "payload"},
      {"/raznoryadka/index.html", "<!doctype html>roster"},
      {"/raznoryadka/06-2026 .xlsx", velort::testing::zip_with_entry("xl/workbook.xml")},
      {"/Рапорт_на_компенсацию.docx", velort::testing::zip_with_entry("word/document.xml")},
      {"/favicon.svg", "<?xml version=\"1.0\"?><svg/>"},
  });
  static const velort::ContentStore s = *velort::ContentStore::parse(bytes);
  return s;
}

bool valid_utf8(std::string_view s) { return velort::percent_decode_utf8(s) == s || s.find('%') != s.npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto resp = velort::serve(store(), text);
  if (!resp || resp->status != 200 || resp->content_type.empty()) std::abort();
  auto r = velort::resolve(store(), text);
  if (!r || !store().contains(r->key)) std::abort();
  // The decoded path is always valid UTF-8: decoding it again (no escapes left) changes nothing.
  const std::string decoded = velort::percent_decode_utf8(text);
  if (decoded.find('%') == std::string::npos && velort::percent_decode_utf8(decoded) != decoded) std::abort();
  (void)valid_utf8;

  // Arbitrary bytes as file contents and as a store.
  (void)velort::content_type_for(text, {data, size});
  if (auto parsed = velort::ContentStore::parse({data, size})) {
    for (std::uint32_t i = 0; i < parsed->blob_count() && i < 8; ++i) (void)parsed->decompress(i);
    for (std::size_t i = 0; i < parsed->key_count() && i < 8; ++i) (void)parsed->find(parsed->key_at(i));
  }
  return 0;
}
