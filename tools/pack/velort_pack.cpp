// Packs the exported UI folder into the content store: one key per file ("/" + relative path),
// identical files stored once, each blob one brotli stream.
//
//   velort-pack <dist-folder> <store-file> [--quality 0..11]
//
// Blobs whose bytes are unchanged since the previous store at <store-file> are reused without
// recompressing, and the file is rewritten only when its contents change, so repacking after a small
// UI change is quick and does not force the host to relink.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content_store.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

bool read_file(const fs::path& p, Bytes& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int fail(const std::string& msg) {
  std::fprintf(stderr, "velort-pack: %s\n", msg.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int quality = 11;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--quality" && i + 1 < args.size()) {
      quality = std::stoi(args[++i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2 || quality < 0 || quality > 11) {
    return fail("usage: velort-pack <dist-folder> <store-file> [--quality 0..11]");
  }
  const fs::path dist = positional[0], out_path = positional[1];
  std::error_code ec;
  if (!fs::is_regular_file(dist / "index.html", ec)) {
    return fail("no index.html in " + dist.string() + " (build the UI first)");
  }

  // Previous store: reuse compressed bytes of unchanged files.
  Bytes previous;
  std::multimap<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t> reusable;
  std::optional<velort::ContentStore> old;
  if (read_file(out_path, previous)) {
    old = velort::ContentStore::parse(previous);
    if (old) {
      for (std::uint32_t i = 0; i < old->blob_count(); ++i) {
        reusable.emplace(std::make_pair(old->blob(i).hash, old->blob(i).raw_size), i);
      }
    }
  }

  std::map<std::string, fs::path> files;  // sorted by key bytes
  for (auto it = fs::recursive_directory_iterator(dist, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), dist, ec).generic_string();
    files.emplace("/" + rel, it->path());
  }
  if (ec) return fail("cannot list " + dist.string() + ": " + ec.message());

  velort::StoreImage image;
  std::vector<Bytes> raws;  // kept to confirm that equal hashes mean equal bytes
  std::unordered_multimap<std::uint64_t, std::uint32_t> by_hash;
  std::size_t reused = 0;
  for (const auto& [key, path] : files) {
    Bytes raw;
    if (!read_file(path, raw)) return fail("cannot read " + path.string());
    const std::uint64_t h = velort::fnv1a64(raw);
    std::optional<std::uint32_t> blob;
    auto [lo, hi] = by_hash.equal_range(h);
    for (auto it = lo; it != hi; ++it) {
      if (raws[it->second] == raw) blob = it->second;
    }
    if (!blob) {
      Bytes compressed;
      auto [olo, ohi] = reusable.equal_range({h, raw.size()});
      for (auto it = olo; it != ohi && compressed.empty(); ++it) {
        auto back = old->decompress(it->second);
        if (back && *back == raw) {
          auto c = old->compressed(it->second);
          compressed.assign(c.begin(), c.end());
          ++reused;
        }
      }
      if (compressed.empty()) compressed = velort::brotli_compress(raw, quality);
      if (compressed.empty()) return fail("brotli failed on " + path.string());
      blob = static_cast<std::uint32_t>(image.blobs.size());
      image.blobs.push_back({0, compressed.size(), raw.size(), h});
      image.compressed.push_back(std::move(compressed));
      by_hash.emplace(h, *blob);
      raws.push_back(std::move(raw));
    }
    image.keys.push_back({key, *blob});
  }

  Bytes out = velort::serialize_store(image);
  if (out == previous) return 0;
  fs::create_directories(out_path.parent_path().empty() ? fs::path(".") : out_path.parent_path(), ec);
  // Write beside the target and rename, so a reader never sees half a store.
  const fs::path tmp = out_path.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!o) return fail("cannot write " + tmp.string());
  }
  fs::rename(tmp, out_path, ec);
  if (ec) return fail("cannot replace " + out_path.string() + ": " + ec.message());
  (void)reused;
  return 0;
}
