/*
 * Exercises the packer end to end: each test writes real files to a temporary folder, packs them,
 * parses the resulting bytes and checks keys, blob counts or contents through the store. The
 * second test feeds its first result back in as the previous store.
 */
#include "packer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing_platform.h"

namespace velort {
namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of the statement, so the bytes are on file before
// packing reads them.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The two marker texts make a failed comparison show whether the key was absent or its blob did
// not decompress.
std::string value(const ContentStore& store, std::string_view key) {
  auto blob = store.find(key);
  if (!blob) return "<missing>";
  auto raw = store.decompress(*blob);
  return raw ? std::string(raw->begin(), raw->end()) : "<corrupt>";
}

TEST(Packer, OneKeyPerFileIdenticalBytesStoredOnce) {
  testing::TempDir dir;
  const fs::path dist = dir.path();
  write(dist / "index.html", "<!doctype html>landing");
  write(dist / "404.html", "not found");
  write(dist / "_not-found.html", "not found");
  // The space after \x04 ends the hex escape; without it the d of docx would be read as another
  // hex digit.
  write(dist / utf8_path("Рапорт_на_компенсацию.docx"), "PK\x03\x04 docx");
  write(dist / "raznoryadka" / "06-2026 .xlsx", "PK\x03\x04 sample");
  write(dist / "assets" / "empty.txt", "");

  PackResult packed = pack_folder(dist, nullptr, 5);
  ASSERT_TRUE(packed.error.empty()) << packed.error;
  auto store = ContentStore::parse(packed.bytes);
  ASSERT_TRUE(store);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < store->key_count(); ++i) keys.emplace_back(store->key_at(i));
  // Order is by byte value: '4' (0x34), '_' (0x5F), the lowercase letters, then the Cyrillic name,
  // whose UTF-8 bytes are all above 0x7F.
  EXPECT_EQ(keys, (std::vector<std::string>{"/404.html", "/_not-found.html", "/assets/empty.txt", "/index.html",
                                            "/raznoryadka/06-2026 .xlsx", "/Рапорт_на_компенсацию.docx"}));
  // Six files give five blobs because the two "not found" pages share one.
  EXPECT_EQ(store->blob_count(), 5u);
  EXPECT_EQ(*store->find("/404.html"), *store->find("/_not-found.html"));
  EXPECT_EQ(value(*store, "/raznoryadka/06-2026 .xlsx"), "PK\x03\x04 sample");
  EXPECT_EQ(value(*store, "/assets/empty.txt"), "");
}

TEST(Packer, RepackingReusesUnchangedBlobsAndIsStable) {
  testing::TempDir dir;
  write(dir.path() / "index.html", "landing");
  write(dir.path() / "a.js", std::string(50000, 'a'));
  PackResult first = pack_folder(dir.path(), nullptr, 9);
  auto previous = ContentStore::parse(first.bytes);
  ASSERT_TRUE(previous);

  PackResult same = pack_folder(dir.path(), &*previous, 9);
  EXPECT_EQ(same.bytes, first.bytes);
  EXPECT_EQ(same.reused, 2u);

  // The length stays 50000, so size alone cannot reveal the change; only index.html is then
  // reused.
  write(dir.path() / "a.js", std::string(50000, 'b'));
  PackResult changed = pack_folder(dir.path(), &*previous, 9);
  EXPECT_EQ(changed.reused, 1u);
  auto store = ContentStore::parse(changed.bytes);
  EXPECT_EQ(value(*store, "/a.js"), std::string(50000, 'b'));
}

}  // namespace
}  // namespace velort
