// Builds small content stores in memory for tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content_store.h"

namespace velort::testing {

// Packs `files` (key -> bytes) the way the packer does, identical bytes sharing one blob.
std::vector<std::uint8_t> make_store_bytes(const std::map<std::string, std::string>& files, int quality = 5);

// A local ZIP header naming one entry, enough for signature typing.
std::string zip_with_entry(const std::string& name);

}  // namespace velort::testing
