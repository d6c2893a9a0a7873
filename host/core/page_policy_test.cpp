#include "page_policy.h"

#include <gtest/gtest.h>

namespace velort {
namespace {

TEST(PagePolicy, OwnAddresses) {
  using namespace std::string_view_literals;
  for (std::string_view own : {"velort://app"sv, "velort://app/"sv, "velort://app/calc?x=1"sv, "velort://app#top"sv}) {
    EXPECT_TRUE(is_own_address(own)) << own;
  }
  for (std::string_view other :
       {"velort://apple/"sv, "velort://app.evil/"sv, "velort://app@evil/"sv, "blob:velort://app/1"sv,
        "data:text/html,x"sv, "about:srcdoc"sv, "about:blank"sv, "https://app/"sv, "velort://app\0/"sv}) {
    EXPECT_FALSE(is_own_address(other)) << other;
  }
}

// Connections may reach the origin itself and exactly one service origin; a setting that is not a bare
// origin adds nothing (a blank or ";" would smuggle in a source or a directive).
TEST(PagePolicy, ConnectionsReachTheCalendarServiceOnly) {
  const std::string policy = content_security_policy(kCalendarServiceOrigin);
  EXPECT_NE(policy.find("connect-src 'self' https://isdayoff.ru;"), std::string::npos) << policy;
  EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval';"), std::string::npos) << policy;
  EXPECT_NE(content_security_policy("http://127.0.0.1:8123").find("connect-src 'self' http://127.0.0.1:8123;"),
            std::string::npos);
  for (std::string_view bad :
       {"", "isdayoff.ru", "https://", "https://a.ru/api", "https://a.ru *", "https://a.ru; script-src *", "ftp://a.ru",
        "https://user@a.ru", "https://a.ru:", "https://a.ru:123456", "javascript:1"}) {
    EXPECT_FALSE(is_service_origin(bad)) << bad;
    EXPECT_NE(content_security_policy(bad).find("connect-src 'self';"), std::string::npos) << bad;
  }
}

// The frames a command may come from: only documents of the private origin, loaded from it, with
// that origin, and neither sandboxed nor inside a foreign frame.
TEST(PagePolicy, RefusesEverySenderButTheProgramsOwnDocuments) {
  struct Case {
    MessageSender sender;
    bool allowed;
  };
  const Case cases[] = {
      {{"velort://app/", "velort://app", false, true}, true},
      {{"velort://app/calc", "velort://app", false, true}, true},  // an own page in an own frame
      {{"data:text/html,<script>1</script>", "null", false, true}, false},
      {{"about:srcdoc", "velort://app", false, true}, false},  // srcdoc shares the origin but is not ours
      {{"about:srcdoc", "null", true, true}, false},
      {{"blob:velort://app/5a1e", "velort://app", false, true}, false},
      {{"about:blank", "velort://app", false, true}, false},
      {{"velort://app/", "null", true, true}, false},            // sandboxed without allow-same-origin
      {{"velort://app/", "velort://app", true, true}, false},    // sandboxed with allow-same-origin
      {{"velort://app/", "velort://app", false, false}, false},  // inside a frame of another origin
      {{"https://example.org/", "https://example.org", false, true}, false},
  };
  for (const Case& c : cases) {
    const auto refusal = refuse_sender(c.sender);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << c.sender.frame_url << " " << c.sender.origin;
    if (refusal) EXPECT_EQ(*refusal, "Команда отклонена: обращение пришло не из документа программы");
  }
}

}  // namespace
}  // namespace velort
