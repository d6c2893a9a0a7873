// save_file_to_downloads {filename: string, bytes: number[]} -> the full path of the file written.
#include "command_channel.h"
#include "commands/file_naming.h"

namespace velort {

// The name may be numbered or shortened on the way to disk, so success answers the path really
// written, not the requested one.
Command save_file_to_downloads_command() {
  return {"save_file_to_downloads",
          {{"filename", ArgType::String}, {"bytes", ArgType::Bytes}},
          [](const Json& args, HostPlatform& platform) {
            // Bound by reference, so a large document is not copied before it is written.
            const auto& bytes = args["bytes"].get_binary();
            SaveOutcome out = save_new_file(download_folder(platform.user_folders()),
                                            args["filename"].get_ref<const std::string&>(), bytes);
            // The system's description follows the prefix shown to the user.
            if (!out.ok) return CommandResult::failure("Ошибка записи файла: " + out.error);
            return CommandResult::success(out.path);
          }};
}

}  // namespace velort
