#include "dropped_files.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <algorithm>
#include <memory>

namespace velort::linux_host {
namespace {

// Page side: the files become File objects in a DataTransfer and reach the page as a drop event on
// the element under the drop point, as a drop from a file manager would in a browser.
constexpr const char* kDeliveryScript = R"JS((files, x, y) => {
  const decode = (text) => {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };
  const list = new DataTransfer();
  for (const f of files) {
    list.items.add(new File([decode(f.data)], f.name, { type: f.type, lastModified: f.lastModified }));
  }
  const target = document.elementFromPoint(x, y) || document.body || document.documentElement;
  target.dispatchEvent(new DragEvent('drop', {
    bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y, dataTransfer: list,
  }));
})JS";

struct DropJob {
  std::vector<std::string> paths;
  double x = 0, y = 0;
  std::function<void(DropResult)> done;
  DropResult result;
};

std::string error_text(const GError* error) { return error ? error->message : "неизвестная ошибка"; }

// Reads at most `limit` bytes of `stream` into `out`; false when the file holds more than that.
bool read_bounded(GInputStream* stream, gsize limit, std::string& out, GError** error) {
  gsize chunk = 1 << 20;
  out.clear();
  for (;;) {
    const gsize want = std::min<gsize>(chunk, limit + 1 - out.size());
    const std::size_t at = out.size();
    out.resize(at + want);
    gsize got = 0;
    if (!g_input_stream_read_all(stream, out.data() + at, want, &got, nullptr, error)) return false;
    out.resize(at + got);
    if (got < want) return true;  // end of file
    if (out.size() > limit) return false;
  }
}

// Worker thread: measure, read what fits, encode for the page.
void read_on_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<DropJob*>(data);
  nlohmann::json files = nlohmann::json::array();
  std::uint64_t total = 0;
  for (const std::string& path : job->paths) {
    g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
    g_autofree gchar* display = g_filename_display_basename(path.c_str());
    RefusedFile refused{display, 0, {}};
    g_autoptr(GError) error = nullptr;
    g_autoptr(GFileInfo) info = g_file_query_info(
        file, G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_SIZE "," G_FILE_ATTRIBUTE_TIME_MODIFIED,
        G_FILE_QUERY_INFO_NONE, nullptr, &error);
    if (!info) {
      refused.read_error = error_text(error);
      job->result.refused.push_back(std::move(refused));
      continue;
    }
    const bool regular = g_file_info_get_file_type(info) == G_FILE_TYPE_REGULAR;
    refused.size = static_cast<std::uint64_t>(std::max<goffset>(0, g_file_info_get_size(info)));
    const long long modified =
        static_cast<long long>(g_file_info_get_attribute_uint64(info, G_FILE_ATTRIBUTE_TIME_MODIFIED)) * 1000;
    if (!regular) continue;  // a folder or a device is not a document; browsers leave them out too
    // Measured first: a file beyond what is left of the limit is never read.
    if (total + refused.size > kMaxDropBytes) {
      job->result.refused.push_back(std::move(refused));
      continue;
    }
    std::string contents;
    g_autoptr(GFileInputStream) stream = g_file_read(file, nullptr, &error);
    const bool whole = stream && read_bounded(G_INPUT_STREAM(stream), kMaxDropBytes - total, contents, &error);
    if (!whole) {
      // Either unreadable, or it grew past the limit since it was measured.
      if (error)
        refused.read_error = error_text(error);
      else
        refused.size = std::max<std::uint64_t>(refused.size, contents.size());
      job->result.refused.push_back(std::move(refused));
      continue;
    }
    total += contents.size();
    g_autofree gchar* content_type =
        g_content_type_guess(path.c_str(), reinterpret_cast<const guchar*>(contents.data()),
                             std::min<gsize>(contents.size(), 4096), nullptr);
    g_autofree gchar* mime = g_content_type_get_mime_type(content_type);
    g_autofree gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(contents.data()), contents.size());
    files.push_back({{"name", refused.name},
                     {"type", mime && std::strcmp(mime, "application/octet-stream") != 0 ? mime : ""},
                     {"lastModified", modified},
                     {"data", encoded}});
  }
  if (!files.empty()) {
    job->result.delivery_script = std::string("(") + kDeliveryScript + ")(" +
                                  files.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "," +
                                  std::to_string(job->x) + "," + std::to_string(job->y) + ");";
  }
  g_task_return_boolean(task, TRUE);
}

void on_read(GObject*, GAsyncResult* result, gpointer) {
  auto* job = static_cast<DropJob*>(g_task_get_task_data(G_TASK(result)));
  job->done(std::move(job->result));
}

}  // namespace

void read_dropped_files(std::vector<std::string> paths, double x, double y, std::function<void(DropResult)> done) {
  auto* job = new DropJob{std::move(paths), x, y, std::move(done), {}};
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, on_read, nullptr);
  g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<DropJob*>(data); });
  g_task_run_in_thread(task, read_on_thread);
}

}  // namespace velort::linux_host
