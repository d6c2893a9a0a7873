// Packs the exported UI folder into the content store: one key per file ("/" + relative path),
// identical files stored once, each blob one brotli stream.
//
//   velort-pack <dist-folder> <store-file> [--quality 0..11]
//
// Blobs whose bytes are unchanged since the previous store at <store-file> are reused without
// recompressing, and the file is rewritten only when its contents change, so repacking after a small
// UI change is quick and does not force the host to relink.
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "packer.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "velort-pack: %s\n", msg.c_str());
  return 1;
}

// The arguments as UTF-8. On Windows argv is in the ANSI code page, which cannot hold every folder
// name; the wide command line can.
std::vector<std::string> arguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(velort::path_utf8(fs::path(wide[i])));
  ::LocalFree(wide);
  return args;
#else
  return {argv + 1, argv + argc};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = arguments(argc, argv);
  int quality = 11;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--quality" && i + 1 < args.size()) {
      quality = std::atoi(args[++i].c_str());
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2 || quality < 0 || quality > 11) {
    return fail("usage: velort-pack <dist-folder> <store-file> [--quality 0..11]");
  }
  const fs::path dist = velort::utf8_path(positional[0]), out_path = velort::utf8_path(positional[1]);
  std::error_code ec;
  if (!fs::is_regular_file(dist / "index.html", ec)) {
    return fail("no index.html in " + velort::path_utf8(dist) + " (build the UI first)");
  }

  std::vector<std::uint8_t> previous;
  {
    std::ifstream in(out_path, std::ios::binary);
    if (in) previous.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto old = velort::ContentStore::parse(previous);
  velort::PackResult packed = velort::pack_folder(dist, old ? &*old : nullptr, quality);
  if (!packed.error.empty()) return fail(packed.error);
  if (packed.bytes == previous) return 0;

  fs::create_directories(out_path.parent_path().empty() ? fs::path(".") : out_path.parent_path(), ec);
  // Write beside the target and rename, so a reader never sees half a store.
  fs::path tmp = out_path;
  tmp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
    if (!o) return fail("cannot write " + velort::path_utf8(tmp));
  }
  fs::rename(tmp, out_path, ec);
  if (ec) return fail("cannot replace " + velort::path_utf8(out_path) + ": " + ec.message());
  return 0;
}
