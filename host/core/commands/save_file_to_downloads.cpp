// save_file_to_downloads {filename: string, base64: string} -> the full path of the file written.
// The contents may also come as `bytes: number[]`, the form earlier pages sent. A large document comes in
// parts, so that no message holds all of it: the first with `continues: true` answers {upload: token}; the
// following ones carry `upload: token`, and the last (without `continues`) answers the path. The parts are
// gathered in a hidden file beside the final one, which gets its free name only once it is whole. A part
// file left by a page or program that ended mid-save is removed by the next save into that folder, once no
// one has written to it for an hour (another window of the program may be filling it a moment ago).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "command_channel.h"
#include "commands/base64.h"
#include "commands/file_naming.h"
#include "os/files.h"

namespace velort {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "Команда «save_file_to_downloads»: ";

struct Upload {
  std::string folder;
  std::string part_path;
};

// Uploads under way, by token. Commands run one at a time on the host's main thread.
std::map<std::string, Upload>& uploads() {
  static std::map<std::string, Upload> map;
  return map;
}

bool append(const std::string& path, std::span<const std::uint8_t> bytes) {
  return os::append_to_file(os::path_from_utf8(path), bytes) == 0;
}

constexpr const char* kPartPrefix = ".velort-upload-";
constexpr const char* kPartSuffix = ".part";
constexpr auto kStalePartAge = std::chrono::hours(1);

// Part files of uploads that can no longer finish: not one of ours under way, untouched for an hour.
void remove_stale_parts(const std::string& folder) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(os::path_from_utf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = os::path_to_utf8(it->path().filename());
    if (!name.starts_with(kPartPrefix) || !name.ends_with(kPartSuffix)) continue;
    std::error_code entry_ec;
    if (!it->is_regular_file(entry_ec) || entry_ec) continue;
    const bool ours = std::any_of(uploads().begin(), uploads().end(), [&](const auto& upload) {
      return os::path_from_utf8(upload.second.part_path) == it->path();
    });
    const auto written = fs::last_write_time(it->path(), entry_ec);
    if (ours || entry_ec || now - written < kStalePartAge) continue;
    fs::remove(it->path(), entry_ec);
  }
}

CommandResult abandon(const std::string& token, std::string error) {
  auto it = uploads().find(token);
  if (it != uploads().end()) {
    os::remove_file(os::path_from_utf8(it->second.part_path));
    uploads().erase(it);
  }
  return CommandResult::failure(std::move(error));
}

// The last part is in: the gathered file takes the first free name, reserved empty and then replaced.
CommandResult finish(const std::string& token, const std::string& filename) {
  const Upload upload = uploads().at(token);
  SaveOutcome reserved = save_new_file(upload.folder, filename, {});
  if (!reserved.ok) return abandon(token, "Ошибка записи файла: " + reserved.error);
  if (const os::ErrorCode err =
          os::replace_file(os::path_from_utf8(upload.part_path), os::path_from_utf8(reserved.path))) {
    os::remove_file(os::path_from_utf8(reserved.path));
    return abandon(token, "Ошибка записи файла: " + os::error_text(err));
  }
  uploads().erase(token);
  return CommandResult::success(reserved.path);
}

}  // namespace

Command save_file_to_downloads_command() {
  return {
      "save_file_to_downloads",
      {{"filename", ArgType::String},
       {"bytes", ArgType::Bytes, false},
       {"base64", ArgType::String, false},
       {"upload", ArgType::String, false},
       {"continues", ArgType::Boolean, false}},
      [](const Json& args, HostPlatform& platform) {
        const auto given = [&](const char* name) { return args.contains(name) && !args[name].is_null(); };
        const bool has_bytes = given("bytes");
        const bool has_base64 = given("base64");
        if (has_bytes == has_base64) {
          return CommandResult::failure(std::string(kPrefix) +
                                        (has_bytes ? "передайте содержимое файла один раз — в «bytes» или в «base64»"
                                                   : "не передан обязательный аргумент «bytes»"));
        }
        std::optional<std::vector<std::uint8_t>> decoded;
        if (has_base64) {
          decoded = decode_base64(args["base64"].get_ref<const std::string&>());
          if (!decoded)
            return CommandResult::failure(std::string(kPrefix) + "аргумент «base64» должен быть строкой base64");
        }
        const std::span<const std::uint8_t> bytes = decoded ? std::span<const std::uint8_t>(*decoded)
                                                            : std::span<const std::uint8_t>(args["bytes"].get_binary());
        const std::string& filename = args["filename"].get_ref<const std::string&>();
        const bool continues = given("continues") && args["continues"].get<bool>();

        if (given("upload")) {
          const std::string& token = args["upload"].get_ref<const std::string&>();
          if (!uploads().contains(token)) {
            return CommandResult::failure(
                "Ошибка записи файла: сохранение прервано, начало файла не получено. Сохраните документ снова.");
          }
          if (!append(uploads().at(token).part_path, bytes)) {
            return abandon(
                token,
                "Ошибка записи файла: не удалось дописать файл (проверьте место на диске). Сохраните документ снова.");
          }
          if (continues) return CommandResult::success(Json{{"upload", token}});
          return finish(token, filename);
        }

        const std::string folder = download_folder(platform.user_folders());
        remove_stale_parts(folder);
        if (!continues) {
          SaveOutcome out = save_new_file(folder, filename, bytes);
          if (!out.ok) return CommandResult::failure("Ошибка записи файла: " + out.error);
          return CommandResult::success(out.path);
        }
        static std::uint64_t next_upload = 0;
        const std::string token = std::to_string(++next_upload);
        SaveOutcome part = save_new_file(folder, kPartPrefix + token + kPartSuffix, bytes);
        if (!part.ok) return CommandResult::failure("Ошибка записи файла: " + part.error);
        uploads()[token] = {folder, part.path};
        return CommandResult::success(Json{{"upload", token}});
      }};
}

}  // namespace velort
