// What the program's own pages may do and who may speak for them: the private origin, the content
// security policy its pages are served with, and the rule that decides whether a command message
// came from one of its own documents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velort {

inline constexpr std::string_view kOwnOrigin = "velort://app";

// An address of the private origin: "velort://app" followed by nothing, a path, a query or a fragment.
bool is_own_address(std::string_view uri);

// Served with every page of the private origin. Scripts, frames and connections come only from the
// origin itself: no inline or evaluated script (WebAssembly compilation is allowed for the engine),
// so a text that ever gets into a page or a frame cannot run, and a data:, blob: or foreign frame
// cannot be made. Inline styles stay allowed: the UI's style attributes and the print pages' <style>
// blocks need them, and they cannot run code. Images may be data: or blob: (documents and previews).
// Documents written into a frame of the page (the hidden print frame) inherit this policy.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self'; "
    "frame-src 'self'; "
    "object-src 'none'; "
    "base-uri 'self'";

// The frame a command message came from, as the web engine reports it for that frame.
struct MessageSender {
  std::string frame_url;  // the address of the frame's document
  std::string origin;     // the document's security origin ("null" when it is opaque)
  bool sandboxed = false;  // the frame or one of its ancestors is a sandboxed frame
  bool ancestors_own = true;  // every enclosing frame is a document of the private origin
};

// Nullopt when the message may reach the commands: its frame holds a document of the private origin,
// loaded from it (not a data:, blob: or srcdoc document), with that origin, not sandboxed, inside
// own documents only. Otherwise the refusal text.
std::optional<std::string> refuse_sender(const MessageSender& sender);

}  // namespace velort
