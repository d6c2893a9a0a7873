/*
 * Tests content typing through content_type_for, the function that joins signature and extension.
 * The cases hand a path and a body to typed. Bodies without a signature exercise the extension
 * table, one fixed .js path exercises the signatures, and the rest cover .svg names, near-misses
 * and cut-off archives.
 */
#include "content_type.h"

#include <gtest/gtest.h>

#include <string>

#include "test_store.h"

namespace velort {
namespace {

// The span borrows the string's buffer, so the string must outlive it.
std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string typed(std::string_view path, const std::string& body) { return content_type_for(path, as_bytes(body)); }

TEST(ContentType, ExtensionTableForUnrecognisedBytes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/a.bin", "application/octet-stream"},
      {"/a.css", "text/css"},
      {"/a.less", "text/css"},
      {"/a.sass", "text/css"},
      {"/a.styl", "text/css"},
      {"/a.csv", "text/csv"},
      {"/a.html", "text/html"},
      {"/a.ico", "image/vnd.microsoft.icon"},
      {"/a.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},
      {"/a.json", "application/json"},
      {"/a.jsonld", "application/ld+json"},
      {"/a.mp4", "video/mp4"},
      {"/a.rtf", "application/rtf"},
      {"/a.svg", "image/svg+xml"},
      {"/a.txt", "text/plain"},
      {"/a.wasm", "application/wasm"},
      {"/a.JS", "text/javascript"},         // extensions compare without case
      {"/a.tar.gz.js", "text/javascript"},  // the last extension counts
      {"/a.xyz", "text/html"},
      {"/calc", "text/html"},
      {"/a.", "text/html"},
      {"index.html", "text/html"},
      {"/v1.2/readme", "text/html"},  // a dot in a folder name is not an extension
  };
  // The body matches no signature, so the type can come only from the extension.
  for (const auto& [path, type] : cases) EXPECT_EQ(typed(path, "plain words"), type) << path;
}

TEST(ContentType, SignatureWinsOverExtension) {
  using std::string;
  // bytes is built with an explicit length where the data holds NULs; a bare literal would be cut
  // at the first one.
  struct Case {
    string bytes;
    std::string_view type;
  };
  const Case cases[] = {
      {string("\x89PNG\r\n\x1a\n....", 12), "image/png"},
      {string("\xFF\xD8\xFF\xE0....", 8), "image/jpeg"},
      {"GIF89a....", "image/gif"},
      {string("RIFF\0\0\0\0WEBPVP8 ", 16), "image/webp"},
      {string("\0\0\1\0\1\0\x10\x10", 8), "image/vnd.microsoft.icon"},
      {"%PDF-1.7\n", "application/pdf"},
      {string("wOF2\0\1\0\0", 8), "font/woff2"},
      {string("wOFF\0\1\0\0", 8), "font/woff"},
      {string("\0\1\0\0\0\x10\0\x80", 8), "font/ttf"},
      {string("\0\0\0\x20"
              "ftypisom",
              12),
       "video/mp4"},
      {string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "application/x-ole-storage"},
      {testing::zip_with_entry("xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {testing::zip_with_entry("[Content_Types].xml") + testing::zip_with_entry("word/document.xml"),
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {testing::zip_with_entry("readme.txt"), "application/zip"},
      {string("MZ") + string(62, '\0'), "application/vnd.microsoft.portable-executable"},
      {string("\0asm\1\0\0\0", 8), "application/wasm"},
      {"<?xml version=\"1.0\"?><urlset/>", "text/xml"},
  };
  // With /file.js a missed signature falls back to text/javascript, which no case expects, so it
  // cannot pass unnoticed.
  for (const auto& c : cases) EXPECT_EQ(typed("/file.js", c.bytes), c.type) << c.type;
}

TEST(ContentType, SvgPathsAreTypedByExtensionOnly) {
  EXPECT_EQ(typed("/favicon.svg", "<?xml version=\"1.0\"?><svg/>"), "image/svg+xml");
  EXPECT_EQ(typed("/icons.SVG", "<?xml version=\"1.0\"?><svg/>"), "image/svg+xml");
  EXPECT_EQ(typed("/logo.svg", "\x89PNG\r\n\x1a\n"), "image/svg+xml");
  // The extension table has no .xml row and would give text/html, so this type comes from the
  // signature.
  EXPECT_EQ(typed("/sitemap.xml", "<?xml version=\"1.0\"?>"), "text/xml");
}

TEST(ContentType, TextThatLooksLikeASignatureStart) {
  // Short or partial prefixes must not be taken for binary formats.
  EXPECT_EQ(typed("/a.txt", "BMW is a car"), "text/plain");
  // The two bytes match "MZ", but the executable test also asks for a length of at least 64.
  EXPECT_EQ(typed("/a.txt", "MZ"), "text/plain");
  EXPECT_EQ(typed("/a.txt", "PK"), "text/plain");
  // Empty input matches no signature, and the extension decides.
  EXPECT_EQ(typed("/a.js", ""), "text/javascript");
}

TEST(ContentType, TruncatedZipDoesNotReadPastTheEnd) {
  std::string z = testing::zip_with_entry("xl/workbook.xml");
  // Starts at 4, the length of the ZIP signature, so each prefix reaches zip_type. The type is not
  // pinned, since it is application/zip until the entry name is complete and the spreadsheet type
  // after that.
  for (std::size_t n = 4; n < z.size(); ++n) {
    EXPECT_FALSE(typed("/a.bin", z.substr(0, n)).empty());
  }
}

}  // namespace
}  // namespace velort
