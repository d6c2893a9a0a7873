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

// The production calendar's service, the one foreign origin the pages may connect to.
inline constexpr std::string_view kCalendarServiceOrigin = "https://isdayoff.ru";

// Whether `origin` is an origin and nothing more: "http" or "https", "://", a host of letters, digits,
// "." and "-", and an optional ":" port; no path, no user, no blank or ";" that could add a directive.
// (Inline, as velort-serve sends the same policy without the rest of the host core.)
inline bool is_service_origin(std::string_view origin) {
  std::string_view rest;
  if (origin.substr(0, 8) == "https://")
    rest = origin.substr(8);
  else if (origin.substr(0, 7) == "http://")
    rest = origin.substr(7);
  else
    return false;
  const std::size_t colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = rest.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// Served with every page of the private origin. Scripts and frames come only from the origin
// itself: no inline or evaluated script (WebAssembly compilation is allowed for the engine),
// so a text that ever gets into a page or a frame cannot run, and a data:, blob: or foreign frame
// cannot be made. Inline styles stay allowed: the UI's style attributes and the print pages' <style>
// blocks need them, and they cannot run code. Images may be data: or blob: (documents and previews).
// Documents written into a frame of the page (the hidden print frame) inherit this policy.
// Connections go to the origin itself and to the one outside service the pages use, the production
// calendar (its origin is a setting of the program, `calendar_origin`): nothing else.
inline std::string content_security_policy(std::string_view calendar_origin) {
  std::string connect = "connect-src 'self'";
  if (is_service_origin(calendar_origin)) connect += " " + std::string(calendar_origin);
  return "default-src 'self'; "
         "script-src 'self' 'wasm-unsafe-eval'; "
         "style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; " +
         connect +
         "; "
         "frame-src 'self'; "
         "object-src 'none'; "
         "base-uri 'self'";
}

// The frame a command message came from, as the web engine reports it for that frame.
struct MessageSender {
  std::string frame_url;      // the address of the frame's document
  std::string origin;         // the document's security origin ("null" when it is opaque)
  bool sandboxed = false;     // the frame or one of its ancestors is a sandboxed frame
  bool ancestors_own = true;  // every enclosing frame is a document of the private origin
};

// Nullopt when the message may reach the commands: its frame holds a document of the private origin,
// loaded from it (not a data:, blob: or srcdoc document), with that origin, not sandboxed, inside
// own documents only. Otherwise the refusal text.
std::optional<std::string> refuse_sender(const MessageSender& sender);

}  // namespace velort
