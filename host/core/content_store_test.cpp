/*
 * Tests the content store from packed bytes to decompressed files, and the brotli helpers under
 * it. testing::make_store_bytes builds a store from a map of files, ContentStore::parse opens it,
 * and the tests look up keys and decompress their blobs. The failure cases cut or alter those
 * bytes and expect nullopt instead of wrong data.
 */
#include "content_store.h"

#include <gtest/gtest.h>

#include "test_store.h"

namespace velort {
namespace {

TEST(ContentStore, RoundTripsEveryFile) {
  const std::map<std::string, std::string> files = {
      {"/index.html", "landing"}, {"/empty.txt", ""}, {"/big.js", std::string(300000, 'x') + "end"}};
  auto bytes = testing::make_store_bytes(files);
  auto store = ContentStore::parse(bytes);
  ASSERT_TRUE(store);
  for (const auto& [key, text] : files) {
    auto blob = store->find(key);
    ASSERT_TRUE(blob) << key;
    auto raw = store->decompress(*blob);
    ASSERT_TRUE(raw) << key;
    EXPECT_EQ(std::string(raw->begin(), raw->end()), text);
  }
  // "/index" sorts just before "/index.html", so the search stops at that entry and only the
  // equality check turns it down.
  EXPECT_FALSE(store->find("/index"));
  EXPECT_FALSE(store->find("/INDEX.HTML"));  // keys are case-sensitive
}

TEST(ContentStore, RejectsMalformedStores) {
  auto good = testing::make_store_bytes({{"/index.html", "landing"}, {"/a.js", "code"}});
  ASSERT_TRUE(ContentStore::parse(good));
  EXPECT_FALSE(ContentStore::parse({}));
  for (std::size_t n = 0; n < good.size() - 1; ++n) {
    // Every proper prefix that cuts into the tables is rejected; a cut in the data area parses but
    // then fails to decompress.
    auto cut = std::span<const std::uint8_t>(good).first(n);
    if (auto store = ContentStore::parse(cut)) {
      bool all_ok = true;
      for (std::uint32_t b = 0; b < store->blob_count(); ++b) all_ok &= store->decompress(b).has_value();
      EXPECT_FALSE(all_ok) << n;
    }
  }
  auto bad_magic = good;
  bad_magic[0] = 'X';
  EXPECT_FALSE(ContentStore::parse(bad_magic));
}

TEST(ContentStore, CorruptValueFailsOnlyThatRequest) {
  auto bytes = testing::make_store_bytes({{"/index.html", "landing page"}, {"/a.js", "some script code"}});
  auto store = ContentStore::parse(bytes);
  ASSERT_TRUE(store);
  // Damage the last blob's stream (the data area is at the end of the store).
  const auto& blob = store->blob(*store->find("/index.html"));
  // Works on a copy, since the first store still reads from `bytes`.
  auto damaged = bytes;
  // The data area comes last and the blobs fill it without gaps, so its start is the total size
  // minus the sum of the compressed sizes.
  const std::size_t data_at = bytes.size() - [&] {
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < store->blob_count(); ++i) total += store->blob(i).compressed_size;
    return total;
  }();
  // The tables stay untouched, so parse still accepts the store and the damage shows only on
  // decompressing.
  for (std::size_t i = 0; i < blob.compressed_size; ++i) damaged[data_at + blob.offset + i] ^= 0x5A;
  auto broken = ContentStore::parse(damaged);
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->decompress(*broken->find("/index.html")));
  EXPECT_TRUE(broken->decompress(*broken->find("/a.js")));
}

TEST(Brotli, RejectsAStreamLongerOrShorterThanRecorded) {
  std::vector<std::uint8_t> raw(1000, 7);
  auto c = brotli_compress(raw, 5);
  EXPECT_TRUE(brotli_decompress(c, 1000));
  EXPECT_FALSE(brotli_decompress(c, 999));
  EXPECT_FALSE(brotli_decompress(c, 1001));
  // Half a stream leaves the decoder waiting for more input, which counts as failure.
  EXPECT_FALSE(brotli_decompress(std::span(c).first(c.size() / 2), 1000));
}

}  // namespace
}  // namespace velort
