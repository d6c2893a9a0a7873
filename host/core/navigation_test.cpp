/*
 * Tests the navigation rules, from single addresses up to a small store served through AppContext.
 * The decision tests use a table or a recording callback, while the page test builds a real store
 * so that routing and content typing take part. The ClickedLinks test runs one object through
 * several click sequences, so the order of its lines matters.
 */
#include "navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_store.h"

namespace velort {
namespace {

TEST(Navigation, WhatLoadsAndWhatOpensOutside) {
  // clicked is the result with a user gesture, scripted the result without one.
  struct Case {
    const char* uri;
    Navigation clicked, scripted;
  };
  const Case cases[] = {
      {"velort://app/calc", Navigation::Load, Navigation::Load},
      {"velort://app", Navigation::Load, Navigation::Load},
      {"about:blank", Navigation::Load, Navigation::Load},
      {"about:srcdoc", Navigation::Load, Navigation::Load},
      {"blob:velort://app/6f1c", Navigation::Load, Navigation::Load},
      {"data:text/html,x", Navigation::Load, Navigation::Load},
      {"https://example.org/", Navigation::OpenOutside, Navigation::Ignore},
      {"HTTP://example.org/", Navigation::OpenOutside, Navigation::Ignore},
      {"mailto:a@b.ru", Navigation::OpenOutside, Navigation::Ignore},
      {"tel:+74950000000", Navigation::OpenOutside, Navigation::Ignore},
      {"file:///C:/Users/u/Downloads/x.xlsx", Navigation::Ignore, Navigation::Ignore},  // a dropped file
      {"velort://application/", Navigation::Ignore, Navigation::Ignore},                // not the origin
      {"blob:https://example.org/1", Navigation::Ignore, Navigation::Ignore},
      {"javascript:alert(1)", Navigation::Ignore, Navigation::Ignore},
      {"about:config", Navigation::Ignore, Navigation::Ignore},
      {"", Navigation::Ignore, Navigation::Ignore},
  };
  // Each address runs with and without the gesture, so a rule that ignores the click or wrongly
  // needs it shows up.
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.uri, true), c.clicked) << c.uri;
    EXPECT_EQ(decide_navigation(c.uri, false), c.scripted) << c.uri;
  }
}

TEST(Navigation, NewWindows) {
  // Records the addresses the callback is asked about, to prove that external and foreign ones do
  // not reach it.
  std::vector<std::string> asked;
  auto is_page = [&](std::string_view uri) {
    asked.emplace_back(uri);
    return uri.ends_with("/privacy");
  };
  EXPECT_EQ(decide_new_window("velort://app/privacy", false, is_page), NewWindow::OwnWindow);
  EXPECT_EQ(decide_new_window("velort://app/docs/pp150.pdf", true, is_page), NewWindow::OpenOwnDocument);
  EXPECT_EQ(decide_new_window("velort://app/docs/pp150.pdf", false, is_page), NewWindow::Ignore);
  EXPECT_EQ(decide_new_window("https://example.org/", false, is_page), NewWindow::OpenOutside);
  EXPECT_EQ(decide_new_window("file:///etc/passwd", true, is_page), NewWindow::Ignore);
  // Three of the five calls pass an own address, and the repeated PDF is asked about again: no
  // answer is remembered.
  EXPECT_EQ(asked, (std::vector<std::string>{"velort://app/privacy", "velort://app/docs/pp150.pdf",
                                             "velort://app/docs/pp150.pdf"}));  // only own addresses are served
}

TEST(Navigation, PagesOfTheUiAreTheHtmlDocumentsOfTheStore) {
  // bytes must outlive ctx, because the store only borrows them, also after the move below.
  const std::vector<std::uint8_t> bytes = testing::make_store_bytes({
      {"/index.html", "<p>start</p>"},
      {"/privacy.html", "<p>privacy</p>"},
      {"/docs/pp150.pdf", "%PDF-1.4"},
      {"/Рапорт.docx", testing::zip_with_entry("word/document.xml")},
  });
  auto store = ContentStore::parse(bytes);
  // Stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(store);
  const AppContext ctx{WindowConfig{}, std::move(*store), CommandRegistry{}, {}};
  struct Case {
    const char* uri;
    bool page;
  };
  // The type table has no .docx row and would give text/html; only the word/ entry inside the ZIP
  // makes that document a file rather than a page.
  const Case cases[] = {
      {"velort://app/privacy", true},         {"velort://app/", true},
      {"velort://app/unknown-route", true},  // falls back to the start page
      {"velort://app/docs/pp150.pdf", false}, {"velort://app/%D0%A0%D0%B0%D0%BF%D0%BE%D1%80%D1%82.docx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_ui_page(ctx, c.uri), c.page) << c.uri;
}

TEST(Navigation, OwnDocumentsKeepTheirDecodedFileName) {
  struct Case {
    const char* uri;
    const char* name;
  };
  // The query and the fragment must be gone before the name is cut, or "?x=1#top" would end up in
  // it.
  const Case cases[] = {
      {"velort://app/docs/pp150.pdf", "pp150.pdf"},
      {"velort://app/%D0%A0%D0%B0%D0%BF%D0%BE%D1%80%D1%82.docx?x=1#top", "Рапорт.docx"},
      {"velort://app/a%2Fb.xlsx", "b.xlsx"},  // a decoded slash never names a folder
      {"velort://app/docs/", "document"},
      {"velort://app", "document"},
  };
  for (const auto& c : cases) EXPECT_EQ(own_document_file_name(c.uri), c.name) << c.uri;
}

TEST(Navigation, OnlyTheClickedDocumentIsHandedOut) {
  ClickedLinks links;
  const char* doc = "velort://app/Рапорт_на_компенсацию.docx";
  // The click stores the address; the first take matches it and clears it, so the second finds
  // nothing.
  links.navigation(doc, true);
  EXPECT_TRUE(links.take_unshowable(doc));
  EXPECT_FALSE(links.take_unshowable(doc));  // one click, one hand-out

  links.navigation(doc, true);
  links.navigation(doc, false);  // a script goes to the same address afterwards: the click is spent
  EXPECT_FALSE(links.take_unshowable(doc));

  // A fresh click is needed, since the steps above cleared the state.
  links.navigation(doc, true);
  links.navigation("https://example.org/", false);                 // foreign navigations leave the click alone
  EXPECT_FALSE(links.take_unshowable("velort://app/other.xlsx"));  // another document, and the click is used up
  EXPECT_FALSE(links.take_unshowable(doc));

  links.navigation(doc, false);  // a script alone never hands anything out
  // A navigation without a gesture stores nothing, and clicked_ is still empty from the take
  // before.
  EXPECT_FALSE(links.take_unshowable(doc));
}

}  // namespace
}  // namespace velort
