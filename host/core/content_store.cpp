/*
 * Packs brotli-compressed blobs and their string keys into one binary image and reads it back. The
 * image is a header, blob records, key records, the key text and then the compressed data, with
 * integers little-endian. Parsing checks every record against the buffer before a store is
 * returned, so lookups go straight from key to blob index to a slice of the data. The store keeps
 * a view of the data, not a copy, so the parsed buffer must outlive it.
 */
#include "content_store.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace velort {
namespace {

constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8;
// Four 8-byte fields: offset into the data, compressed size, raw size, hash. A key record has
// three 4-byte ones: text offset, text length, blob index. The parser and serialize_store must
// agree on both.
constexpr std::size_t kBlobRecord = 32;
constexpr std::size_t kKeyRecord = 12;

// Starts at the last byte, which is the most significant: 01 02 gives 0x0201.
std::uint64_t read_le(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void write_le(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// The XOR comes before the multiplication, which wraps modulo 2^64; swapping them gives different
// hashes. Empty input returns the starting constant.
std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::optional<ContentStore> ContentStore::parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kStoreMagic, 8) != 0) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  const std::uint64_t blob_count = read_le(p + 8, 4);
  const std::uint64_t key_count = read_le(p + 12, 4);
  const std::uint64_t strings_size = read_le(p + 16, 8);
  const std::uint64_t size = bytes.size();
  // Each term is checked against the remaining size, so none of the sums can overflow.
  std::uint64_t pos = kHeaderSize;
  // Dividing the remaining room also bounds the reserve calls below. A 100-byte image has 76 bytes
  // after the header, so at most 2 blobs (76 / 32); with 2, the 12 bytes left hold one key.
  if (blob_count > (size - pos) / kBlobRecord) return std::nullopt;
  const std::uint64_t blobs_at = pos;
  pos += blob_count * kBlobRecord;
  if (key_count > (size - pos) / kKeyRecord) return std::nullopt;
  const std::uint64_t keys_at = pos;
  pos += key_count * kKeyRecord;
  if (strings_size > size - pos) return std::nullopt;
  const std::uint64_t strings_at = pos;
  pos += strings_size;
  const std::uint64_t data_at = pos;
  const std::uint64_t data_size = size - data_at;

  ContentStore store;
  store.data_ = bytes.subspan(data_at);
  store.blobs_.reserve(blob_count);
  for (std::uint64_t i = 0; i < blob_count; ++i) {
    const std::uint8_t* r = p + blobs_at + i * kBlobRecord;
    StoreBlob b{read_le(r, 8), read_le(r + 8, 8), read_le(r + 16, 8), read_le(r + 24, 8)};
    // Offsets are relative to the data section. An empty blob may sit exactly at its end.
    if (b.offset > data_size || b.compressed_size > data_size - b.offset) return std::nullopt;
    store.blobs_.push_back(b);
  }
  store.keys_.reserve(key_count);
  for (std::uint64_t i = 0; i < key_count; ++i) {
    const std::uint8_t* r = p + keys_at + i * kKeyRecord;
    const std::uint64_t off = read_le(r, 4), len = read_le(r + 4, 4), blob = read_le(r + 8, 4);
    if (off > strings_size || len > strings_size - off || blob >= blob_count) return std::nullopt;
    std::string_view key(reinterpret_cast<const char*>(p + strings_at + off), len);
    // The comparison is strict, so duplicate keys are refused too; the binary search in find
    // relies on this order.
    if (!store.keys_.empty() && !(store.keys_.back().key < key)) return std::nullopt;  // must be sorted
    store.keys_.push_back({key, static_cast<std::uint32_t>(blob)});
  }
  return store;
}

std::optional<std::uint32_t> ContentStore::find(std::string_view key) const {
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key, [](const Key& k, std::string_view v) { return k.key < v; });
  if (it == keys_.end() || it->key != key) return std::nullopt;
  return it->blob;
}

// An index from find on the same store is in range, because parse refuses keys that point past the
// blobs; at() throws for others.
std::span<const std::uint8_t> ContentStore::compressed(std::uint32_t index) const {
  const StoreBlob& b = blobs_.at(index);
  return data_.subspan(b.offset, b.compressed_size);
}

std::optional<std::vector<std::uint8_t>> ContentStore::decompress(std::uint32_t index) const {
  return brotli_decompress(compressed(index), blobs_.at(index).raw_size);
}

// An empty result means failure: even empty input compresses to at least one byte. out_size
// carries the capacity in and the written length out.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> raw, int quality) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(raw.size()) + 16);
  std::size_t out_size = out.size();
  const int window = BROTLI_MAX_WINDOW_BITS;
  if (!BrotliEncoderCompress(quality, window, BROTLI_MODE_GENERIC, raw.size(), raw.data(), &out_size, out.data())) {
    return {};
  }
  out.resize(out_size);
  return out;
}

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> compressed,
                                                           std::uint64_t raw_size) {
  // Keeps both the + 1 and the doubling below from overflowing.
  if (raw_size >= std::numeric_limits<std::size_t>::max() / 2) return std::nullopt;
  // One spare byte lets a stream longer than recorded show up as a size mismatch. The buffer grows
  // as output arrives instead of trusting a recorded size up front.
  const std::size_t limit = static_cast<std::size_t>(raw_size) + 1;
  // Starts at 64 MiB at most. For a recorded 100 MiB the buffer grows once, to 100 MiB + 1 rather
  // than 128 MiB.
  std::vector<std::uint8_t> out(std::min<std::size_t>(limit, std::size_t{64} << 20));
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return std::nullopt;
  std::size_t avail_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  std::size_t produced = 0;
  BrotliDecoderResult r;
  for (;;) {
    std::size_t avail_out = out.size() - produced;
    // Recomputed on each pass, since resize may move the buffer.
    std::uint8_t* next_out = out.data() + produced;
    r = BrotliDecoderDecompressStream(st, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    produced = out.size() - avail_out;
    if (r != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT || out.size() >= limit) break;
    out.resize(std::min(limit, out.size() * 2));
  }
  BrotliDecoderDestroyInstance(st);
  // A truncated stream ends asking for more input and fails here, as does one shorter or longer
  // than recorded.
  if (r != BROTLI_DECODER_RESULT_SUCCESS || produced != raw_size) return std::nullopt;
  out.resize(produced);
  return out;
}

// Keys must already be sorted and unique, or parse rejects the result. Each blob needs its
// compressed bytes at the same index; counts and key text offsets must fit in 32 bits.
std::vector<std::uint8_t> serialize_store(const StoreImage& image) {
  std::vector<std::uint8_t> out(kStoreMagic, kStoreMagic + 8);
  std::uint64_t strings_size = 0;
  for (const auto& k : image.keys) strings_size += k.key.size();
  write_le(out, image.blobs.size(), 4);
  write_le(out, image.keys.size(), 4);
  write_le(out, strings_size, 8);
  std::uint64_t offset = 0;
  for (std::size_t i = 0; i < image.blobs.size(); ++i) {
    const StoreBlob& b = image.blobs[i];
    // The offset is the running total of compressed sizes; the one stored in the image's blob is
    // ignored.
    write_le(out, offset, 8);
    write_le(out, image.compressed[i].size(), 8);
    write_le(out, b.raw_size, 8);
    write_le(out, b.hash, 8);
    offset += image.compressed[i].size();
  }
  std::uint64_t soff = 0;
  for (const auto& k : image.keys) {
    write_le(out, soff, 4);
    write_le(out, k.key.size(), 4);
    write_le(out, k.blob, 4);
    soff += k.key.size();
  }
  // Text and data follow in the same order in which their offsets were counted above.
  for (const auto& k : image.keys) out.insert(out.end(), k.key.begin(), k.key.end());
  for (const auto& c : image.compressed) out.insert(out.end(), c.begin(), c.end());
  return out;
}

}  // namespace velort
