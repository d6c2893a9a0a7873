/*
 * Asks fontconfig whether naming a theme's preferred font changes what the page shows, and writes
 * a style sheet that leaves the name out where it does not. preferred_adds_nothing first rules out
 * an installed font of that name, then compares the files both families resolve to.
 * page_font_overrides takes such a test as a parameter and turns its answers into CSS.
 */
#include "page_fonts.h"

#include <fontconfig/fontconfig.h>

#include <optional>

namespace velort::linux_host {
namespace {

const FcChar8* fc_text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

bool any_font_named(const char* name) {
  // A separate query for each property: one pattern holding all three would ask for a font that
  // matches them all at once.
  for (const char* object : {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, fc_text(name));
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

// The file fontconfig's best match for a family name comes from, as `fc-match` finds it.
std::optional<std::string> matched_file(const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, fc_text(family));
  // Both substitutions must come before FcFontMatch, which expects the configuration's rules and
  // the defaults to be in the pattern already.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<std::string> file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
    // `path` points into `match`, so the text is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

std::string page_font_overrides(const std::function<bool(const PageFontStack&)>& adds_nothing) {
  std::string declarations;
  for (const PageFontStack& stack : kPageFontStacks) {
    if (!adds_nothing(stack)) continue;
    declarations += std::string(stack.variable) + ":" + stack.fallback + " !important;";
  }
  return declarations.empty() ? std::string() : ":root{" + declarations + "}";
}

bool preferred_adds_nothing(const PageFontStack& stack) {
  if (any_font_named(stack.preferred)) return false;
  const std::optional<std::string> preferred = matched_file(stack.preferred);
  // The first test keeps two failed lookups, both nullopt, from comparing equal.
  return preferred && preferred == matched_file(stack.fallback);
}

}  // namespace velort::linux_host
