// Packing an exported UI folder into a content store image.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content_store.h"

namespace velort {

struct PackResult {
  std::vector<std::uint8_t> bytes;  // the serialised store
  std::size_t reused = 0;           // blobs taken over from the previous store unchanged
  std::string error;                // set when packing failed
};

// One key per regular file ("/" + its path relative to `dist`, forward slashes), keys sorted, files
// with identical bytes sharing one blob. Blobs of `previous` whose bytes are unchanged are reused
// without compressing again.
PackResult pack_folder(const std::filesystem::path& dist, const ContentStore* previous, int quality);

}  // namespace velort
