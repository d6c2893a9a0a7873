// The command channel between the page and the host: one JSON message names a command and carries
// one object of named arguments; the channel checks the command and its arguments before running it
// and answers either a JSON result or an error text that the page shows as it stands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_platform.h"

namespace velort {

// Ordered, so results keep the field order their commands give them.
using Json = nlohmann::ordered_json;

enum class ArgType {
  String,
  Bytes,    // an array of integers 0..255; handed to the command as Json binary
  Number,   // any JSON number
  Integer,  // a JSON number without a fraction
  Boolean,
  Object,
  Array,
  Any,
};

struct ArgSpec {
  std::string name;
  ArgType type = ArgType::Any;
  bool required = true;
};

// A command answers a value or an error text: errors are values at this boundary, never exceptions.
struct CommandResult {
  bool ok = true;
  Json value;         // when ok
  std::string error;  // when not ok

  static CommandResult success(Json v = nullptr) { return {true, std::move(v), {}}; }
  static CommandResult failure(std::string text) { return {false, nullptr, std::move(text)}; }
};

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  // Runs with arguments already checked against `args`: each present argument has its declared type
  // (Bytes arguments are Json binary values).
  std::function<CommandResult(const Json& args, HostPlatform& platform)> run;
};

class CommandRegistry {
 public:
  void add(Command command);
  const Command* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// Fills `registry` with every command the page may call (see commands/command_list.h).
void register_commands(CommandRegistry& registry);

// The largest message the channel accepts; anything longer is refused before it is parsed.
inline constexpr std::size_t kMaxMessageBytes = 512u * 1024u * 1024u;
// Deeper nesting than this in an argument object is refused.
inline constexpr std::size_t kMaxNestingDepth = 128;

// Parses a JSON text. Arrays made only of integers 0..255 come back as Json binary values (compact,
// fast for file contents); `restore_arrays` turns them back into ordinary arrays.
std::optional<Json> parse_message_json(std::string_view text, std::string* error = nullptr,
                                       std::size_t max_bytes = kMaxMessageBytes);
void restore_arrays(Json& value);

// Checks `args` against the command's declared arguments; nullopt when they fit, else the rejection
// text naming the command and the argument.
std::optional<std::string> check_arguments(const Command& command, const Json& args);

// Runs one page message {"command": name, "args": {...}}: parse, look up, check, run. Malformed
// messages, unknown commands and bad arguments are answered with an error and never reach a command.
CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view message);

// The same for a message whose file contents came beside it as raw bytes (no text encoding on the way):
// they become the call's `bytes` argument, which the JSON must then leave out.
CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view message,
                       std::vector<std::uint8_t> attached_bytes);

// The same for a command name and an argument object already parsed.
CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view command, Json args);

}  // namespace velort
