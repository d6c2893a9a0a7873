// Reading files dropped on the window without holding up the window: each file is measured first,
// files beyond the drop limit are left out unread, and the reading runs on a GIO worker thread.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "events.h"

namespace velort::linux_host {

struct DropResult {
  // JavaScript that builds the accepted files as File objects and drops them on the page at the drop
  // point; empty when no file was accepted.
  std::string delivery_script;
  std::vector<RefusedFile> refused;
};

// Reads `paths` in order on a worker thread and calls `done` on the main thread's loop. `x`, `y` are
// the drop point in the page's CSS pixels.
void read_dropped_files(std::vector<std::string> paths, double x, double y, std::function<void(DropResult)> done);

}  // namespace velort::linux_host
