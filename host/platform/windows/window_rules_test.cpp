// The window's decisions, driven through the same functions the WebView2 handlers call.
#include <gtest/gtest.h>

#include "page_policy.h"
#include "test_store.h"
#include "testing_platform.h"
#include "window_rules.h"

namespace velort::windows_host {
namespace {

using velort::testing::RecordingPlatform;

// Googletest builds a new fixture for each test, so the store, the registry and the recorded exits
// never carry over from one test to the next.
struct WindowRulesTest : ::testing::Test {
  // Declared before `ctx` so that it is destroyed after it: members go in reverse order, and the
  // store must not outlive its bytes.
  std::vector<std::uint8_t> bytes;  // the store refers to these bytes, as to the program's linked data
  std::unique_ptr<AppContext> ctx;
  RecordingPlatform platform;

  void SetUp() override {
    bytes = velort::testing::make_store_bytes(
        {{"/index.html", "<!doctype html><p>start</p>"}, {"/calc.html", "<p>calc</p>"}, {"/app.js", "1;"}});
    auto store = ContentStore::parse(bytes);
    // A failed assertion here also skips the test body, so no test dereferences a null `ctx`.
    ASSERT_TRUE(store);
    ctx = std::make_unique<AppContext>(AppContext{WindowConfig{}, std::move(*store), CommandRegistry{}, {}});
    // The context starts with an empty registry; the message tests need the real commands in it,
    // such as exit_app.
    register_commands(ctx->commands);
  }
  std::string body(const WebResourceAnswer& a) { return {a.body.begin(), a.body.end()}; }
};

// Covers the root address, a page named without its extension and with a query and fragment, a
// plain asset, and an unknown route that falls back to the start page with status 200.
TEST_F(WindowRulesTest, OwnRequestsAreAnsweredFromTheStoreWithThePolicy) {
  struct Case {
    const char* uri;
    const char* type;
    const char* body;
  } cases[] = {
      {"velort://app/", "text/html", "<!doctype html><p>start</p>"},
      {"velort://app/calc?x=1#top", "text/html", "<p>calc</p>"},
      {"velort://app/app.js", "text/javascript", "1;"},
      {"velort://app/raskladka/unknown", "text/html", "<!doctype html><p>start</p>"},  // route fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    const WebResourceAnswer a = answer_web_resource(*ctx, c.uri);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.reason, "OK");
    EXPECT_EQ(body(a), c.body);
    // rfind with position 0 is a prefix test: the type must open the headers, while a parameter
    // such as a charset may follow it.
    EXPECT_EQ(a.headers.rfind("Content-Type: " + std::string(c.type), 0), 0u) << a.headers;
    // The leading CRLF is part of the expectation, since it is what separates the two headers in
    // the single string the SDK takes.
    EXPECT_NE(a.headers.find("\r\nContent-Security-Policy: " + content_security_policy(kCalendarServiceOrigin)),
              std::string::npos);
  }
}

// Near misses of the private origin: a longer host with the same beginning, another scheme, and a
// missing slash. Each must get the 404 text with the address repeated as it was asked.
TEST_F(WindowRulesTest, ForeignRequestsGetNoStoreContent) {
  for (const char* uri : {"velort://apple/", "velort://app.evil/", "https://app/", "velort:app/"}) {
    SCOPED_TRACE(uri);
    const WebResourceAnswer a = answer_web_resource(*ctx, uri);
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(body(a), std::string("Не удалось прочитать ") + uri);
  }
}

// A message is the call id, a newline and the JSON call; the reply is the same id, a newline, then
// 1 and the JSON value or 0 and the error text. So a successful exit_app, which returns null,
// gives "17\n1null". A refused source still gets its id back, which lets the page settle the call.
TEST_F(WindowRulesTest, MessagesRunOnlyFromOwnDocumentsAndAnswerWithTheirId) {
  struct Case {
    const char* source;
    bool runs;
  } cases[] = {
      {"velort://app/", true},
      {"velort://app/raznoryadka?tab=1", true},
      {"velort://apple/", false},
      {"blob:velort://app/3f2a", false},
      {"data:text/html,<p>x</p>", false},
      {"about:blank", false},
      {"file:///C:/Users/u/Downloads/a.html", false},
      {"https://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The platform is shared by all cases, so an exit recorded by an earlier one would hide a
    // wrong result here.
    platform.exits.clear();
    const std::string reply =
        answer_web_message(ctx->commands, platform, c.source, "17\n{\"command\":\"exit_app\",\"args\":{}}");
    if (c.runs) {
      EXPECT_EQ(reply, "17\n1null");
      // With empty args the exit code is 0, and the command must have run exactly once.
      EXPECT_EQ(platform.exits, std::vector<int>{0});
    } else {
      EXPECT_EQ(reply, "17\n0Команда отклонена: обращение пришло не из документа программы");
      EXPECT_TRUE(platform.exits.empty());
    }
  }
}

TEST_F(WindowRulesTest, BadMessagesAreAnsweredWithTheChannelsErrorsOrNotAtAll) {
  const char* own = "velort://app/";
  EXPECT_EQ(answer_web_message(ctx->commands, platform, own, "5\n{\"command\":\"format_disk\"}"),
            "5\n0Неизвестная команда «format_disk»");
  // Only the beginning is compared, leaving the rest of the error text free to change.
  EXPECT_EQ(
      answer_web_message(ctx->commands, platform, own, "6\nnot json").rfind("6\n0Обращение к хосту не разобрано", 0),
      0u);
  // No call id: the page has nothing to settle, so nothing runs and nothing is posted back.
  for (const char* message :
       {"{\"command\":\"exit_app\"}", "\n{\"command\":\"exit_app\"}", "x1\n{\"command\":\"exit_app\"}"}) {
    // The first message has no newline and the second has nothing before it, so both ids are
    // empty; "x1" fails the digits check. The source is an own document, so the id alone decides.
    EXPECT_EQ(answer_web_message(ctx->commands, platform, own, message), "") << message;
  }
  // Checked once after all the messages: those without a valid id name exit_app, so running any of
  // them would leave an entry here.
  EXPECT_TRUE(platform.exits.empty());
}

// The path is the number 7 instead of a string; the failure must come back under id 9 with flag 0
// and a text that mentions the argument.
TEST_F(WindowRulesTest, CommandResultsTravelAsJson) {
  // show_in_folder answers an error value for a path that does not exist; the reply carries it whole.
  const std::string reply = answer_web_message(ctx->commands, platform, "velort://app/calc",
                                               "9\n{\"command\":\"show_in_folder\",\"args\":{\"path\":7}}");
  EXPECT_EQ(reply.rfind("9\n0", 0), 0u) << reply;
  EXPECT_NE(reply.find("path"), std::string::npos) << reply;
}

TEST(WindowRules, CloseKeepsTheWindowAndAsksThePageUntilTheExit) {
  const CloseDecision asked = decide_close(false);
  EXPECT_FALSE(asked.destroy_window);
  // The quotes belong to the search: the event name has to reach the script as a complete string
  // literal.
  EXPECT_NE(asked.page_script.find("\"request-exit-confirm\""), std::string::npos);
  EXPECT_NE(asked.page_script.find("__velortHostEmit"), std::string::npos);
  const CloseDecision exiting = decide_close(true);
  EXPECT_TRUE(exiting.destroy_window);
  EXPECT_EQ(exiting.page_script, "");
}

TEST(WindowRules, ContextMenuKeepsEditingOnly) {
  for (const wchar_t* kept : {L"cut", L"copy", L"paste", L"selectAll", L"undo", L"redo", L"spellCheck", L"other"}) {
    EXPECT_TRUE(keep_context_menu_item(kept));
  }
  // The empty name is dropped too: the list is matched by exact name, so an entry stays only when
  // it is listed.
  for (const wchar_t* dropped :
       {L"back", L"forward", L"reload", L"saveAs", L"print", L"inspectElement", L"openLinkInNewWindow", L"saveLinkAs",
        L"saveImageAs", L"share", L"webCapture", L"createQrCode", L""}) {
    EXPECT_FALSE(keep_context_menu_item(dropped));
  }
}

TEST(WindowRules, WindowIsScaledCentredAndFitsTheWorkArea) {
  // Adds 16 to the width and 39 to the height. It stays the same in the 150 % case, because only
  // the inner size is scaled by the function.
  const Rect frame{-8, -31, 8, 8};  // what AdjustWindowRectExForDpi adds at 100 %
  // At 96 dpi, 1320 x 860 becomes 1336 x 899, and on 1920 x 1040 the left edge is (1920 - 1336) /
  // 2 = 292 and the top 141 / 2 = 70, rounded down. At 144 dpi the inner size is 1980 x 1290, so
  // the window is 1996 x 1329. The last work area, 1280 x 800, limits both sides, and its negative
  // left edge must be kept.
  struct Case {
    Rect work;
    unsigned dpi;
    Rect expected;
  } cases[] = {
      {{0, 0, 1920, 1040}, 96, {292, 70, 292 + 1336, 70 + 899}},
      {{0, 0, 2560, 1400}, 144, {282, 35, 282 + 1996, 35 + 1329}},  // 150 %
      {{1920, 0, 3200, 984}, 96, {1920, 42, 3200, 42 + 899}},       // too narrow: as wide as the work area
      {{-1280, 200, 0, 1000}, 96, {-1280, 200, 0, 1000}},           // a small monitor left of the main one
  };
  for (const Case& c : cases) {
    const Rect r = centred_window(c.work, frame, 1320, 860, c.dpi);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  EXPECT_EQ(scale_for_dpi(1000, 120), 1250);
  EXPECT_EQ(scale_for_dpi(650, 144), 975);
  EXPECT_EQ(scale_for_dpi(1, 144), 2);  // 1.5 rounds away from zero, as MulDiv does
}

}  // namespace
}  // namespace velort::windows_host
