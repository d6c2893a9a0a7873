/*
 * Picks the content type of a served file from its bytes and its path. content_type_for tries
 * type_from_signature first and falls back to type_from_extension; a name ending in .svg skips the
 * byte test. Signature tests run top to bottom and the first match returns, so a narrow pattern
 * must stand above a wider one it overlaps. A ZIP signature leads on to zip_type, which reads
 * entry names to tell office documents from plain archives.
 */
#include "content_type.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velort {
namespace {

// Folds ASCII letters only, without the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Checks the length before comparing, so input too short for the signature gives false instead of
// a read past the end.
bool starts(std::span<const std::uint8_t> b, std::string_view sig, std::size_t at = 0) {
  return b.size() >= at + sig.size() && std::memcmp(b.data() + at, sig.data(), sig.size()) == 0;
}

// No bounds check: the caller must know that b[at + 1] exists.
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
// Needs four readable bytes; 50 4B 03 04 gives 0x4B50 | 0x0403 << 16 = 0x04034B50.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// ZIP-based documents name themselves by their entries: walks the local file headers from the start
// and returns the office or OpenDocument type the entry names point to, or "application/zip".
std::string_view zip_type(std::span<const std::uint8_t> b) {
  std::size_t pos = 0;
  // A bounded number of entries: the identifying ones come first in files written by office suites.
  for (int entries = 0; entries < 64 && pos + 30 <= b.size() && starts(b, "PK\x03\x04", pos); ++entries) {
    const std::uint32_t flags = le16(b, pos + 6);
    const std::uint32_t csize = le32(b, pos + 18);
    const std::uint32_t name_len = le16(b, pos + 26), extra_len = le16(b, pos + 28);
    if (pos + 30 + name_len > b.size()) break;
    std::string_view name(reinterpret_cast<const char*>(b.data() + pos + 30), name_len);
    // extra_len has not been checked against the input, so body may lie past the end; the mimetype
    // branch tests that before it subtracts.
    const std::size_t body = pos + 30 + name_len + extra_len;
    if (name == "mimetype" && body <= b.size()) {
      std::string_view rest(reinterpret_cast<const char*>(b.data() + body),
                            std::min<std::size_t>(csize, b.size() - body));
      for (std::string_view t :
           {"application/vnd.oasis.opendocument.text", "application/vnd.oasis.opendocument.spreadsheet",
            "application/vnd.oasis.opendocument.presentation", "application/epub+zip"}) {
        // The content must be the type and nothing more, so a longer name such as
        // "application/vnd.oasis.opendocument.text-template" does not pass as text. Only the EPUB
        // type ends in 'p', and it alone may be followed by further bytes.
        if (rest.substr(0, t.size()) == t && (rest.size() == t.size() || t.back() == 'p')) return t;
      }
    }
    if (name.starts_with("word/")) return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    if (name.starts_with("xl/")) return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (name.starts_with("ppt/")) return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    // With a data descriptor the compressed size is not in the header; stop walking.
    if ((flags & 0x08) != 0) break;
    // Start of the next header: a first entry with an 8-byte name, no extra field and 20 bytes of
    // content puts it at 30 + 8 + 0 + 20 = 58.
    pos = body + csize;
  }
  return "application/zip";
}

}  // namespace

std::optional<std::string_view> type_from_signature(std::span<const std::uint8_t> b) {
  auto at = [&](std::string_view sig, std::size_t off = 0) { return starts(b, sig, off); };
  using namespace std::string_view_literals;
  // Images.
  if (at("\x89PNG\r\n\x1a\n")) return "image/png";
  if (at("\xFF\xD8\xFF")) return "image/jpeg";
  if (at("GIF87a") || at("GIF89a")) return "image/gif";
  if (at("RIFF") && at("WEBP", 8)) return "image/webp";
  // BMP's reserved header words are zero, which keeps texts that happen to start with "BM" out.
  if (at("BM") && b.size() >= 14 && le32(b, 6) == 0) return "image/bmp";
  // The sv suffix keeps the embedded NULs: converted from a plain literal, this signature would
  // end before its first byte, become empty and match every input.
  if (at("\x00\x00\x01\x00"sv) && b.size() >= 6) return "image/vnd.microsoft.icon";
  if (at("II*\x00"sv) || at("MM\x00*"sv)) return "image/tiff";
  // AVIF and HEIC share the "ftyp" marker with MP4, so their brands must be tested before the bare
  // "ftyp" below.
  if (at("ftypavif", 4)) return "image/avif";
  if (at("ftypheic", 4) || at("ftypheix", 4)) return "image/heic";
  // Audio and video.
  if (at("ID3") || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x06) != 0)) return "audio/mpeg";
  if (at("OggS")) return "audio/ogg";
  if (at("fLaC")) return "audio/x-flac";
  if (at("RIFF") && at("WAVE", 8)) return "audio/x-wav";
  if (at("RIFF") && at("AVI ", 8)) return "video/x-msvideo";
  if (at("\x1A\x45\xDF\xA3")) return "video/webm";
  if (at("ftyp", 4)) return "video/mp4";
  // Fonts.
  if (at("wOFF")) return "font/woff";
  if (at("wOF2")) return "font/woff2";
  if (at("\x00\x01\x00\x00\x00"sv)) return "font/ttf";
  if (at("OTTO")) return "font/otf";
  // Documents and archives.
  if (at("%PDF-")) return "application/pdf";
  if (at("PK\x03\x04")) return zip_type(b);
  if (at("PK\x05\x06")) return "application/zip";
  if (at("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return "application/x-ole-storage";
  if (at("{\\rtf")) return "application/rtf";
  if (at("\x1F\x8B")) return "application/gzip";
  if (at("BZh")) return "application/x-bzip2";
  // The literal is split because a hex escape takes every hex digit that follows, here the 7. The
  // ELF and WebAssembly signatures are split for the same reason.
  if (at("\xFD"
         "7zXZ\x00"sv))
    return "application/x-xz";
  if (at("7z\xBC\xAF\x27\x1C")) return "application/x-7z-compressed";
  if (at("Rar!\x1A\x07")) return "application/vnd.rar";
  if (at("ustar", 257)) return "application/x-tar";
  // Executables and WebAssembly.
  if (at("MZ") && b.size() >= 64) return "application/vnd.microsoft.portable-executable";
  if (at("\x7F"
         "ELF"))
    return "application/x-executable";
  if (at("\x00"
         "asm"sv))
    return "application/wasm";
  // Markup.
  if (at("<?xml") || at("\xEF\xBB\xBF<?xml")) return "text/xml";
  return std::nullopt;
}

std::string_view type_from_extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "text/html";
  const std::string ext = lower(name.substr(dot + 1));
  // The 17 must match the number of rows: a missing row would leave an entry with an empty key,
  // which a path such as "/a." would match.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTable{{
      {"bin", "application/octet-stream"},
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
      // WebAssembly streaming compilation insists on this type.
      {"wasm", "application/wasm"},
  }};
  for (const auto& [e, type] : kTable) {
    if (e == ext) return type;
  }
  return "text/html";
}

std::string content_type_for(std::string_view typed_path, std::span<const std::uint8_t> bytes) {
  std::string_view name =
      typed_path.substr(typed_path.rfind('/') == std::string_view::npos ? 0 : typed_path.rfind('/') + 1);
  const bool svg = name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".svg";
  // An SVG may begin with an XML declaration, which the signature test would report as text/xml.
  if (!svg) {
    if (auto sig = type_from_signature(bytes); sig && *sig != "text/plain") return std::string(*sig);
  }
  return std::string(type_from_extension(typed_path));
}

}  // namespace velort
