/*
 * Turns a requested URL into stored content: the path is cut out, percent-decoded, repaired to
 * valid UTF-8 and tried against the store under several keys. The bytes then come either from
 * decompressing on request or from a table that decompress_all filled beforehand.
 */
#include "resolver.h"

#include "content_type.h"

namespace velort {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends `bytes` as UTF-8, replacing every maximal invalid subsequence with U+FFFD (the same
// substitution a browser's lossy decoder makes).
void append_valid_utf8(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < n) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    int len = 0;
    // Narrowed below for lead bytes whose full range would admit overlong forms, surrogates or
    // values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    // k counts the accepted bytes, the lead included. For E2 82 41 it stops at 2: one U+FFFD is
    // written, and 41 is read afresh as "A".
    std::size_t k = 1;
    for (; k < static_cast<std::size_t>(len) && i + k < n; ++k) {
      const unsigned char b = byte(i + k);
      const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
      if (!ok) break;
    }
    if (k == static_cast<std::size_t>(len)) {
      out.append(bytes.substr(i, len));
    } else {
      out += kReplacement;
    }
    i += k;
  }
}

}  // namespace

std::string_view request_path(std::string_view url) {
  // Cut first, so that a "/" or "://" inside a query cannot be mistaken for part of the address.
  const std::size_t cut = url.find_first_of("?#");
  if (cut != std::string_view::npos) url = url.substr(0, cut);
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos && url.find('/') > scheme) {
    const std::size_t path_at = url.find('/', scheme + 3);
    return path_at == std::string_view::npos ? std::string_view() : url.substr(path_at);
  }
  return url;
}

std::string percent_decode_utf8(std::string_view path) {
  std::string raw;
  raw.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // An incomplete or non-hex escape stays as literal text.
    if (path[i] == '%' && i + 2 < path.size()) {
      const int h = hex_value(path[i + 1]), l = hex_value(path[i + 2]);
      if (h >= 0 && l >= 0) {
        raw.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    raw.push_back(path[i]);
  }
  // Validated only after all escapes are decoded, because one character may span several: %D0%90
  // is a single letter.
  std::string out;
  out.reserve(raw.size());
  append_valid_utf8(out, raw);
  return out;
}

std::optional<Resolution> resolve(const ContentStore& store, std::string_view url) {
  std::string_view path = request_path(url);
  // One trailing slash is dropped, so "/docs/" is looked up like "/docs" and "/" becomes empty.
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode_utf8(path);

  Resolution r;
  // Fills the result only on a hit, so a failed try leaves nothing behind.
  auto take = [&](std::string key) {
    if (auto blob = store.find(key)) {
      r.key = std::move(key);
      r.blob = *blob;
      return true;
    }
    return false;
  };
  if (decoded.empty()) {
    r.typed_path = "index.html";
    if (take("/index.html")) return r;
    return std::nullopt;
  }
  // Keeps the path as requested, not the key found: "/calc" served from "/calc.html" still has the
  // typed path "/calc".
  r.typed_path = decoded;
  // The first hit wins, so an exact key beats the ".html" and folder forms; an unknown path ends
  // at the root index page.
  if (take(decoded) || take(decoded + ".html") || take(decoded + "/index.html") || take("/index.html")) {
    return r;
  }
  return std::nullopt;
}

std::optional<Response> serve(const ContentStore& store, std::string_view url) {
  auto r = resolve(store, url);
  if (!r) return std::nullopt;
  auto bytes = store.decompress(r->blob);
  if (!bytes) return std::nullopt;
  Response resp;
  resp.content_type = content_type_for(r->typed_path, *bytes);
  resp.body = std::move(*bytes);
  return resp;
}

// `values` must be indexed by blob number, as decompress_all builds it.
std::optional<Response> serve(const ContentStore& store, const std::vector<std::vector<std::uint8_t>>& values,
                              std::string_view url) {
  auto r = resolve(store, url);
  if (!r || r->blob >= values.size()) return std::nullopt;
  const auto& bytes = values[r->blob];
  return Response{200, content_type_for(r->typed_path, bytes), bytes};
}

std::vector<std::vector<std::uint8_t>> decompress_all(const ContentStore& store) {
  std::vector<std::vector<std::uint8_t>> values;
  // A blob that fails to decompress still takes an empty entry, so later ones keep their numbers.
  for (std::uint32_t i = 0; i < store.blob_count(); ++i)
    values.push_back(store.decompress(i).value_or(std::vector<std::uint8_t>{}));
  return values;
}

}  // namespace velort
