// save_file_to_downloads {filename: string, base64: string} -> the full path of the file written.
// The contents may also come as `bytes: number[]`, the form earlier pages sent; a large document is sent
// as base64, which costs about its own size on the way instead of several times it.
#include "command_channel.h"
#include "commands/base64.h"
#include "commands/file_naming.h"

namespace velort {

Command save_file_to_downloads_command() {
  return {"save_file_to_downloads",
          {{"filename", ArgType::String}, {"bytes", ArgType::Bytes, false}, {"base64", ArgType::String, false}},
          [](const Json& args, HostPlatform& platform) {
            const bool has_bytes = args.contains("bytes") && !args["bytes"].is_null();
            const bool has_base64 = args.contains("base64") && !args["base64"].is_null();
            if (has_bytes == has_base64) {
              return CommandResult::failure(
                  has_bytes ? "Команда «save_file_to_downloads»: передайте содержимое файла один раз — в «bytes» или в «base64»"
                            : "Команда «save_file_to_downloads»: не передан обязательный аргумент «bytes»");
            }
            std::optional<std::vector<std::uint8_t>> decoded;
            if (has_base64) {
              decoded = decode_base64(args["base64"].get_ref<const std::string&>());
              if (!decoded) {
                return CommandResult::failure("Команда «save_file_to_downloads»: аргумент «base64» должен быть строкой base64");
              }
            }
            const std::span<const std::uint8_t> bytes = decoded ? std::span<const std::uint8_t>(*decoded)
                                                                : std::span<const std::uint8_t>(args["bytes"].get_binary());
            SaveOutcome out = save_new_file(download_folder(platform.user_folders()),
                                            args["filename"].get_ref<const std::string&>(), bytes);
            if (!out.ok) return CommandResult::failure("Ошибка записи файла: " + out.error);
            return CommandResult::success(out.path);
          }};
}

}  // namespace velort
