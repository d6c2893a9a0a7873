/*
 * Packs files into a serialized store image and fakes the start of a ZIP archive, so tests need no
 * files on disk.
 */
#include "test_store.h"

namespace velort::testing {

std::vector<std::uint8_t> make_store_bytes(const std::map<std::string, std::string>& files, int quality) {
  StoreImage image;
  std::map<std::string, std::uint32_t> seen;
  for (const auto& [key, text] : files) {
    // The offered value is the next blob's index; for text seen before, emplace keeps the earlier
    // index and the key reuses that blob.
    auto [it, fresh] = seen.emplace(text, static_cast<std::uint32_t>(image.blobs.size()));
    if (fresh) {
      std::vector<std::uint8_t> raw(text.begin(), text.end());
      image.compressed.push_back(brotli_compress(raw, quality));
      image.blobs.push_back({0, image.compressed.back().size(), raw.size(), fnv1a64(raw)});
    }
    image.keys.push_back({key, it->second});
  }
  return serialize_store(image);
}

std::string zip_with_entry(const std::string& name) {
  std::string z("PK\x03\x04", 4);
  z += std::string("\x14\x00\x00\x00\x08\x00", 6);          // version, flags 0, method deflate
  z += std::string(8, '\0');                                // time, date, crc
  z += std::string("\x02\x00\x00\x00\x02\x00\x00\x00", 8);  // sizes: 2 bytes each
  // Low byte of a two-byte length whose high byte is zero, so the name must stay under 256 bytes.
  z.push_back(static_cast<char>(name.size()));
  z.push_back('\0');
  z += std::string(2, '\0');  // no extra field
  z += name;
  z += std::string("\x03\x00", 2);
  return z;
}

}  // namespace velort::testing
