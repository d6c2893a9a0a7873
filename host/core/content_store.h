// Read-only content store: a table from URL-path keys to brotli-compressed file bytes.
//
// Binary layout (little-endian), produced by tools/pack and linked into the host:
//   header   "VLRTCS01", u32 blob_count, u32 key_count, u64 strings_size
//   blobs    blob_count × { u64 offset, u64 compressed_size, u64 raw_size, u64 fnv1a64(raw) }
//   keys     key_count  × { u32 string_offset, u32 string_length, u32 blob_index }, sorted by key bytes
//   strings  the keys' UTF-8 bytes, strings_size bytes
//   data     compressed blobs; offsets are relative to the start of this area
// Identical files share one blob, so several keys may name the same index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velort {

inline constexpr char kStoreMagic[8] = {'V', 'L', 'R', 'T', 'C', 'S', '0', '1'};

struct StoreBlob {
  std::uint64_t offset = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t raw_size = 0;
  std::uint64_t hash = 0;
};

// FNV-1a, 64 bit: identifies identical files when packing (equal bytes are confirmed before sharing).
std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes);

class ContentStore {
 public:
  // Validates the layout; returns nullopt for a truncated or malformed store. The bytes are borrowed
  // and must outlive the store (the host's are linked into the program).
  static std::optional<ContentStore> parse(std::span<const std::uint8_t> bytes);

  // Index of the blob stored under exactly this key.
  std::optional<std::uint32_t> find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key).has_value(); }

  std::size_t key_count() const { return keys_.size(); }
  std::string_view key_at(std::size_t i) const { return keys_[i].key; }
  std::uint32_t blob_of_key(std::size_t i) const { return keys_[i].blob; }
  std::size_t blob_count() const { return blobs_.size(); }
  const StoreBlob& blob(std::uint32_t index) const { return blobs_[index]; }
  std::span<const std::uint8_t> compressed(std::uint32_t index) const;

  // Decompresses one blob; nullopt when the stream is corrupt or its size differs from the recorded one.
  std::optional<std::vector<std::uint8_t>> decompress(std::uint32_t index) const;

 private:
  struct Key {
    std::string_view key;
    std::uint32_t blob;
  };
  std::span<const std::uint8_t> data_;
  std::vector<StoreBlob> blobs_;
  std::vector<Key> keys_;
};

// Brotli helpers shared by the packer, the store and the tests.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> raw, int quality);
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> compressed,
                                                           std::uint64_t raw_size);

// Serialises a store. `keys` must be sorted by key bytes and unique; blob offsets are assigned here.
struct StoreImage {
  struct Entry {
    std::string key;
    std::uint32_t blob;
  };
  std::vector<Entry> keys;
  std::vector<StoreBlob> blobs;                       // offset is ignored on input
  std::vector<std::vector<std::uint8_t>> compressed;  // one per blob
};
std::vector<std::uint8_t> serialize_store(const StoreImage& image);

}  // namespace velort
