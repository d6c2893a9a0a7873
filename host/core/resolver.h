// Maps a request of the webview for the private origin to a store entry and its content type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content_store.h"

namespace velort {

// Cuts a request URL down to its path: drops "scheme://host" if present, then the query and fragment.
std::string_view request_path(std::string_view url);

// Percent-decodes `path`; the result is valid UTF-8, each invalid sequence becoming U+FFFD.
std::string percent_decode_utf8(std::string_view path);

struct Resolution {
  std::string key;         // the store key that answers the request
  std::string typed_path;  // the decoded request path the content type is taken from
  std::uint32_t blob = 0;
};

// Steps of the lookup: strip query/fragment, drop one trailing "/", percent-decode, then try the path,
// path + ".html", path + "/index.html" and finally "/index.html". Nullopt only when the store has no
// "/index.html" at all.
std::optional<Resolution> resolve(const ContentStore& store, std::string_view url);

struct Response {
  int status = 200;
  std::string content_type;
  std::vector<std::uint8_t> body;
};

// Resolves, decompresses and types one request. Nullopt when the value cannot be decompressed (that
// request fails; others are unaffected) or the store lacks a landing document.
std::optional<Response> serve(const ContentStore& store, std::string_view url);

// The same over values decompressed once, up front (`values[i]` is blob i). Used to measure what
// keeping decompressed values would gain; see bench/host.
std::optional<Response> serve(const ContentStore& store, const std::vector<std::vector<std::uint8_t>>& values,
                              std::string_view url);
std::vector<std::vector<std::uint8_t>> decompress_all(const ContentStore& store);

}  // namespace velort
