// Content typing of served files: by the bytes' signature first, by the requested path's extension
// otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velort {

// The type named by a recognised signature (images, audio, video, fonts, PDF, archives, office
// documents, executables, XML, WebAssembly), or nullopt.
std::optional<std::string_view> type_from_signature(std::span<const std::uint8_t> bytes);

// The type of the last extension of the last segment of `path`, from the fixed table; "text/html" for
// an unknown extension or none.
std::string_view type_from_extension(std::string_view path);

// Requests for ".svg" paths are typed by extension alone; otherwise a signature wins unless it says
// plain text, and the extension decides the rest.
std::string content_type_for(std::string_view typed_path, std::span<const std::uint8_t> bytes);

}  // namespace velort
