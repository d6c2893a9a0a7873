// Where the view may go: the rules every platform's window applies to navigations, new windows and
// documents the view cannot show. The platform layers only translate their web engine's events.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app_context.h"

namespace velort {

// Addresses handed to the user's default programs: web pages, mail and phone links (any letter case).
bool is_external_address(std::string_view uri);

// What a frame of any view may load: the private origin, blank and srcdoc frames, and blob or data
// documents the page made itself. Everything else (file: from a drop, remote sites) stays out, so no
// foreign page ever sees the bridge.
bool may_load_in_view(std::string_view uri);

enum class Navigation {
  Load,         // the view goes on
  OpenOutside,  // stays, and the address goes to the user's default program
  Ignore,       // stays, nothing opens
};
// A navigation of a frame. A followed link to a web page or a mail address opens outside; nothing else
// leaves the origin (a file dropped outside a drop zone would otherwise replace the page), and a
// script's navigation opens nothing.
Navigation decide_navigation(std::string_view uri, bool user_gesture);

enum class NewWindow {
  OwnWindow,        // a page of the UI (a legal text, a printable page) gets a window of its own
  OpenOutside,      // a web, mail or phone address: the default program
  OpenOwnDocument,  // a file of the UI (a spreadsheet, a Word file) handed to its default program
  Ignore,
};
// A request for a new window. `is_ui_page` tells whether an own address is a page (an HTML document);
// it is asked only for own addresses. Own files are handed out only after the user's click.
NewWindow decide_new_window(std::string_view uri, bool user_gesture,
                            const std::function<bool(std::string_view)>& is_ui_page);

// Whether an own address is a page of the UI (an HTML document, given a window of its own) rather
// than a file handed to a default program.
bool is_ui_page(const AppContext& ctx, std::string_view own_uri);

// The name an own document is handed out under: the last segment of its path, percent-decoded, or
// "document" when the path ends in "/".
std::string own_document_file_name(std::string_view own_uri);

// The clicked-link rule for own documents that the view cannot show: such a document is handed to its
// default program only when it is the address the user last followed a link to; a script's navigation
// to the same address opens nothing.
class ClickedLinks {
 public:
  void navigation(std::string_view uri, bool user_gesture);
  // The view cannot show the main document at `uri`: true when it is to be handed out. Either way the
  // click is used up.
  bool take_unshowable(std::string_view uri);

 private:
  std::string clicked_;  // the own address the user last followed a link to
};

}  // namespace velort
