// exit_app {} -> null; the program then closes its window and ends with exit code 0.
#include "command_channel.h"

namespace velort {

Command exit_app_command() {
  return {"exit_app", {}, [](const Json&, HostPlatform& platform) {
            platform.request_exit(0);
            return CommandResult::success();
          }};
}

}  // namespace velort
