/*
 * Decides what a view may load, what goes to the user's default programs and what is dropped.
 * decide_navigation and decide_new_window sort the address first and use the gesture flag only
 * where its kind calls for it. ClickedLinks holds the one piece of state: navigation records a
 * click, and a later take_unshowable compares against it and uses it up.
 */
#include "navigation.h"

#include "page_policy.h"
#include "resolver.h"

namespace velort {

bool is_external_address(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(uri.substr(0, colon));
  for (char& c : scheme) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

bool may_load_in_view(std::string_view uri) {
  return is_own_address(uri) || uri == "about:blank" || uri == "about:srcdoc" ||
         uri.starts_with("blob:velort://app/") || uri.starts_with("data:");
}

Navigation decide_navigation(std::string_view uri, bool user_gesture) {
  if (may_load_in_view(uri)) return Navigation::Load;
  return is_external_address(uri) && user_gesture ? Navigation::OpenOutside : Navigation::Ignore;
}

NewWindow decide_new_window(std::string_view uri, bool user_gesture,
                            const std::function<bool(std::string_view)>& is_ui_page) {
  // No gesture is needed here, unlike in decide_navigation.
  if (is_external_address(uri)) return NewWindow::OpenOutside;
  if (!is_own_address(uri)) return NewWindow::Ignore;
  if (is_ui_page(uri)) return NewWindow::OwnWindow;
  return user_gesture ? NewWindow::OpenOwnDocument : NewWindow::Ignore;
}

bool is_ui_page(const AppContext& ctx, std::string_view own_uri) {
  const std::optional<Response> resp = ctx.serve(own_uri);
  return resp && resp->content_type == "text/html";
}

std::string own_document_file_name(std::string_view own_uri) {
  std::string name = percent_decode_utf8(request_path(own_uri));
  // Cuts after decoding, so %2F counts as a separator too; without any slash, npos + 1 is 0 and
  // nothing is erased.
  name.erase(0, name.rfind('/') + 1);
  return name.empty() ? "document" : name;
}

void ClickedLinks::navigation(std::string_view uri, bool user_gesture) {
  if (!is_own_address(uri)) return;
  if (user_gesture) {
    clicked_ = uri;
  } else if (uri == clicked_) {
    clicked_.clear();
  }
}

bool ClickedLinks::take_unshowable(std::string_view uri) {
  // clicked_ is empty when no click is pending; the own-address test keeps an empty uri from
  // matching it.
  const bool hand_out = is_own_address(uri) && uri == clicked_;
  clicked_.clear();
  return hand_out;
}

}  // namespace velort
