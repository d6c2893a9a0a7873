#pragma once

namespace velort::linux_host {

// Injected at document start into every frame of the private origin: defines window.velortHost with
// invoke(command, args) -> Promise and listen(event, handler) -> unlisten, over the "velort" script
// message handler.
extern const char kBridgeScript[];

// Name of the script message handler the bridge posts to.
inline constexpr char kMessageHandlerName[] = "velort";

}  // namespace velort::linux_host
