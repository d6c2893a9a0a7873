#pragma once

namespace velort::linux_host {

// The bridge has two halves, both injected at document start into frames of the private origin only:
// the page's half (velort::kBridgeScript, page_bridge.h) and this one.
//
// kBridgeWorldScript runs in the isolated script world kBridgeWorld, where no page script can reach
// it and where the "velort" message handler is the only way to the host. For each call it reads,
// from the engine's own bindings of that world, which frame it stands in (address, security origin,
// sandboxing, enclosing frames) and sends that along with the call; the host refuses calls from any
// frame that is not one of the program's own documents.
extern const char kBridgeWorldScript[];

inline constexpr char kBridgeWorld[] = "velort-bridge";

// Name of the script message handler, registered in kBridgeWorld only.
inline constexpr char kMessageHandlerName[] = "velort";

}  // namespace velort::linux_host
