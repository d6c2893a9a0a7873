// The page's font stacks as this computer can show them. The UI names a preferred family before each
// generic one (Inter before sans-serif). WebKitGTK asks fontconfig for every family of a stack once
// for each size and weight the page uses, and an absent family costs each of those lookups about as
// much as the generic one it falls back to: on the start page, where Inter is not installed, about a
// fifth of the work before the first paint. Where the family is absent, the page gets the stack
// without it, which shows the very face it showed with it.
#pragma once

#include <functional>
#include <string>

namespace velort::linux_host {

struct PageFontStack {
  const char* variable;   // the UI theme's custom property
  const char* preferred;  // the family named first, used where installed
  const char* fallback;   // the generic family after it
};

// The stacks of the UI's theme (ui/src/index.css); tests/host checks that the two agree.
inline constexpr PageFontStack kPageFontStacks[] = {
    {"--font-sans", "Inter", "sans-serif"},
    {"--font-mono", "Liberation Mono", "monospace"},
};

// A user style sheet that sets each stack whose preferred family `adds_nothing` to its generic family
// alone; empty when every preferred family is kept. User-level !important, so it holds over the
// theme's own value.
std::string page_font_overrides(const std::function<bool(const PageFontStack&)>& adds_nothing);

// Whether the stack shows the same face without its preferred family: fontconfig knows no font by
// that family, full or PostScript name (the names WebKit accepts a font under), and its best match
// for the name is the generic family's own file (no alias of the user's configuration leads elsewhere).
bool preferred_adds_nothing(const PageFontStack& stack);

}  // namespace velort::linux_host
