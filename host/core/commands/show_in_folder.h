#pragma once

#include <string>

namespace velort {

// What show_in_folder does with a path: select the existing item, open the nearest existing folder
// above a missing one, or nothing when no part of the path exists.
struct FolderTarget {
  enum class Kind { SelectItem, OpenFolder, Nothing } kind;
  std::string path;
};
FolderTarget folder_target(const std::string& path);

}  // namespace velort
