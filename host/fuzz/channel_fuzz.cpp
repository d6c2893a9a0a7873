// Fuzzes the command channel: arbitrary messages are parsed and checked against the real commands'
// declared arguments. The commands themselves are replaced by probes that verify what the checks
// promise them (declared arguments present with their types), so nothing touches the disk.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "command_channel.h"
#include "testing_platform.h"

namespace {

velort::CommandRegistry make_registry() {
  velort::CommandRegistry real;
  velort::register_commands(real);
  velort::CommandRegistry probes;
  for (const std::string& name : real.names()) {
    velort::Command c = *real.find(name);
    const auto specs = c.args;
    c.run = [specs](const velort::Json& args, velort::HostPlatform&) {
      if (!args.is_object()) std::abort();
      for (const auto& spec : specs) {
        auto it = args.find(spec.name);
        if (it == args.end()) {
          if (spec.required) std::abort();
          continue;
        }
        if (spec.type == velort::ArgType::Bytes && !it->is_binary()) std::abort();
        if (spec.type == velort::ArgType::String && !it->is_string()) std::abort();
      }
      return velort::CommandResult::success(args.size());
    };
    probes.add(std::move(c));
  }
  return probes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velort::CommandRegistry registry = make_registry();
  static velort::testing::RecordingPlatform platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto result = velort::dispatch(registry, platform, text);
  if (!result.ok && result.error.empty()) std::abort();
  // Answers travel back as JSON; whatever came in must serialise.
  if (result.ok) (void)result.value.dump(-1, ' ', false, velort::Json::error_handler_t::replace);

  // The same bytes as the argument object of each command.
  if (auto args = velort::parse_message_json(text)) {
    for (const std::string& name : registry.names()) {
      auto r = velort::dispatch(registry, platform, name, *args);
      if (!r.ok && r.error.empty()) std::abort();
    }
  }
  return 0;
}
