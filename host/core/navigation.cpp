#include "navigation.h"

#include "page_policy.h"

namespace velort {

bool is_external_address(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(uri.substr(0, colon));
  for (char& c : scheme) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

bool may_load_in_view(std::string_view uri) {
  return is_own_address(uri) || uri == "about:blank" || uri == "about:srcdoc" || uri.starts_with("blob:velort://app/") ||
         uri.starts_with("data:");
}

Navigation decide_navigation(std::string_view uri, bool user_gesture) {
  if (may_load_in_view(uri)) return Navigation::Load;
  return is_external_address(uri) && user_gesture ? Navigation::OpenOutside : Navigation::Ignore;
}

NewWindow decide_new_window(std::string_view uri, bool user_gesture,
                            const std::function<bool(std::string_view)>& is_ui_page) {
  if (is_external_address(uri)) return NewWindow::OpenOutside;
  if (!is_own_address(uri)) return NewWindow::Ignore;
  if (is_ui_page(uri)) return NewWindow::OwnWindow;
  return user_gesture ? NewWindow::OpenOwnDocument : NewWindow::Ignore;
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
  const bool hand_out = is_own_address(uri) && uri == clicked_;
  clicked_.clear();
  return hand_out;
}

}  // namespace velort
