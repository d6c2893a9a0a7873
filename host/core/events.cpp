#include "events.h"

namespace velort {

std::string event_dispatch_script(std::string_view event, const nlohmann::json& payload) {
  // dump() with ensure_ascii escapes U+2028/U+2029 too, which older engines reject inside literals.
  const std::string name = nlohmann::json(std::string(event)).dump(-1, ' ', true);
  const std::string data = payload.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  return "(function(){var h=window.__velortHostEmit;if(typeof h==='function')h(" + name + "," + data +
         ");})();";
}

}  // namespace velort
