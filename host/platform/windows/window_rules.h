// The decisions of the Windows window that need no window: how a request of the private origin is
// answered, which web messages reach the commands and what they are answered, what a close request
// does, which context-menu entries stay, and where the window goes on a monitor. The WebView2 layer
// only carries their results to and from the SDK, so all of this runs in tests under Wine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_context.h"
#include "command_channel.h"
#include "host_platform.h"

namespace velort::windows_host {

// What WebResourceRequested answers: CreateWebResourceResponse(body, status, reason, headers).
struct WebResourceAnswer {
  int status = 200;
  std::string reason;   // "OK" or "Not Found"
  std::string headers;  // "Name: value" lines joined by CRLF, as the SDK takes them
  std::vector<std::uint8_t> body;
};

// Every request the webview makes to the private origin, answered from the store through the core's
// resolver with the one content-security policy; anything else (or an unreadable value) is a 404
// with a Russian text, so a failed request never shows a foreign page.
WebResourceAnswer answer_web_resource(const AppContext& ctx, std::string_view uri);

// WebMessageReceived of the window's top-level document only (frames are never registered for web
// messages). `source` is the address the runtime reports for the sending document. Nullopt when it
// is an own document of the private origin, else the refusal text.
std::optional<std::string> refuse_message_source(std::string_view source);

// Answers one web message {"id": n, "command": name, "args": {...}} from `source`: refused sources
// and malformed messages never reach a command. The reply is the JSON the page's bridge expects:
// {"id": n, "ok": true, "value": v} or {"id": n, "ok": false, "error": text}; id is null when the
// message carried none (the page then has no call to settle).
std::string answer_web_message(const CommandRegistry& commands, HostPlatform& platform, std::string_view source,
                               std::string_view message);

// The script every document of the view gets at creation: the page's half of the bridge
// (page_bridge.h) and its relay to the runtime's web messages, both active only in the program's own
// top-level documents (frames never get the bridge).
std::string bridge_script();

// A close request (close button, system menu, Alt+F4): while the page has not asked to exit, the
// window stays and the page gets `request-exit-confirm`; during the exit the window goes.
struct CloseDecision {
  bool destroy_window = false;
  std::string page_script;  // run in the page when not empty
};
CloseDecision decide_close(bool exit_requested);

// Context-menu entries kept, by the runtime's name of the entry: editing and spelling only, never
// navigation, saving, printing, sharing or the developer tools.
bool keep_context_menu_item(std::wstring_view name);

// The window's outer rectangle when it opens: the inner size from the configuration at `dpi`
// (96 = 100 %), plus the frame, centred on the monitor's work area and never larger than it.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};
int scale_for_dpi(int logical, unsigned dpi);
Rect centred_window(const Rect& work_area, const Rect& frame, int inner_width, int inner_height, unsigned dpi);

}  // namespace velort::windows_host
