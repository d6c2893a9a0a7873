/*
 * Builds the script that delivers an event to the page, and the payload that tells the user which
 * dropped files were refused. The payload is plain JSON that event_dispatch_script can embed.
 * reason supplies the same wording to the message and to the per-file list.
 */
#include "events.h"

namespace velort {

std::string event_dispatch_script(std::string_view event, const nlohmann::json& payload) {
  // dump() with ensure_ascii escapes U+2028/U+2029 too, which older engines reject inside literals.
  const std::string name = nlohmann::json(std::string(event)).dump(-1, ' ', true);
  // Invalid UTF-8 in the payload, say from a file name, becomes U+FFFD instead of making dump
  // throw.
  const std::string data = payload.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  // The typeof test makes the script do nothing while the page has no __velortHostEmit function.
  return "(function(){var h=window.__velortHostEmit;if(typeof h==='function')h(" + name + "," + data + ");})();";
}

}  // namespace velort

namespace velort {
namespace {

// A read error outranks the size. A readable file of exactly 64 MiB is not over the limit by
// itself and gets the last text.
std::string reason(const RefusedFile& f) {
  if (!f.read_error.empty()) return "его не удалось прочитать (" + f.read_error + ")";
  if (f.size > kMaxDropBytes) return "он больше 64 МБ";
  return "вместе с другими перетащенными файлами он больше 64 МБ";
}

}  // namespace

nlohmann::json dropped_files_refused_payload(const std::vector<RefusedFile>& files) {
  std::string message;
  nlohmann::json list = nlohmann::json::array();
  for (const RefusedFile& f : files) {
    list.push_back({{"name", f.name}, {"size", f.size}, {"reason", reason(f)}});
  }
  if (files.size() == 1) {
    message = "Файл «" + files[0].name + "» не принят: " + reason(files[0]) + ".";
  } else {
    message = "Не приняты файлы:";
    for (const RefusedFile& f : files) message += "\n«" + f.name + "»: " + reason(f) + ";";
    if (!files.empty()) message.back() = '.';
  }
  return {{"message", message}, {"files", list}};
}

}  // namespace velort
