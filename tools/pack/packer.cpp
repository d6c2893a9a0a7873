/*
 * Turns a folder into one serialized store in three passes: index the blobs of the previous store,
 * list the files in key order, then read each file and give its key a blob index. A file's bytes
 * are looked for first among the blobs of this run, then in the previous store, and are compressed
 * only when both miss. Hashes merely select candidates; a full byte comparison decides. The first
 * error ends the run with result.error set and result.bytes left empty.
 */
#include "packer.h"

#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "utf8_path.h"

namespace velort {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

bool read_file(const fs::path& p, Bytes& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

PackResult pack_folder(const fs::path& dist, const ContentStore* previous, int quality) {
  PackResult result;
  // A multimap, because different contents may share both hash and size; each candidate is checked
  // below.
  std::multimap<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t> reusable;
  if (previous) {
    for (std::uint32_t i = 0; i < previous->blob_count(); ++i) {
      reusable.emplace(std::make_pair(previous->blob(i).hash, previous->blob(i).raw_size), i);
    }
  }

  std::error_code ec;
  std::map<std::string, fs::path> files;  // sorted by key bytes
  for (auto it = fs::recursive_directory_iterator(dist, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.emplace("/" + generic_path_utf8(fs::relative(it->path(), dist, ec)), it->path());
  }
  if (ec) {
    result.error = "cannot list " + path_utf8(dist) + ": " + ec.message();
    return result;
  }

  StoreImage image;
  std::vector<Bytes> raws;  // kept to confirm that equal hashes mean equal bytes
  std::unordered_multimap<std::uint64_t, std::uint32_t> by_hash;
  for (const auto& [key, path] : files) {
    Bytes raw;
    if (!read_file(path, raw)) {
      result.error = "cannot read " + path_utf8(path);
      return result;
    }
    const std::uint64_t h = fnv1a64(raw);
    std::optional<std::uint32_t> blob;
    auto [lo, hi] = by_hash.equal_range(h);
    for (auto it = lo; it != hi && !blob; ++it) {
      if (raws[it->second] == raw) blob = it->second;
    }
    if (!blob) {
      Bytes compressed;
      auto [olo, ohi] = reusable.equal_range({h, raw.size()});
      for (auto it = olo; it != ohi && compressed.empty(); ++it) {
        auto back = previous->decompress(it->second);
        // Reused bytes keep the compression they were stored with, so a different quality affects
        // only newly compressed blobs.
        if (back && *back == raw) {
          auto c = previous->compressed(it->second);
          compressed.assign(c.begin(), c.end());
          ++result.reused;
        }
      }
      if (compressed.empty()) compressed = brotli_compress(raw, quality);
      // Empty output means failure even for an empty file, because a valid brotli stream takes at
      // least one byte.
      if (compressed.empty()) {
        result.error = "brotli failed on " + path_utf8(path);
        return result;
      }
      // The index is taken before the push. image.blobs, image.compressed and raws grow together,
      // so one index fits all three.
      blob = static_cast<std::uint32_t>(image.blobs.size());
      image.blobs.push_back({0, compressed.size(), raw.size(), h});
      image.compressed.push_back(std::move(compressed));
      by_hash.emplace(h, *blob);
      raws.push_back(std::move(raw));
    }
    image.keys.push_back({key, *blob});
  }
  result.bytes = serialize_store(image);
  return result;
}

}  // namespace velort
