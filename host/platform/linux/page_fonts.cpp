#include "page_fonts.h"

#include <fontconfig/fontconfig.h>

namespace velort::linux_host {

std::string page_font_overrides(const std::function<bool(std::string_view family)>& installed) {
  std::string declarations;
  for (const PageFontStack& stack : kPageFontStacks) {
    if (installed(stack.preferred)) continue;
    declarations += std::string(stack.variable) + ":" + stack.fallback + " !important;";
  }
  return declarations.empty() ? std::string() : ":root{" + declarations + "}";
}

bool font_installed(std::string_view family) {
  const std::string name(family);
  const char* objects[] = {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME};
  for (const char* object : objects) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (found) return true;
  }
  return false;
}

}  // namespace velort::linux_host
