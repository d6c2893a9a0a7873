/*
 * Checks the text of the dispatch script and of the Russian refusal messages. The first test feeds
 * characters that could end a JavaScript string early; the second covers the three refusal reasons
 * and both message forms.
 */
#include "events.h"

#include <gtest/gtest.h>

namespace velort {
namespace {

TEST(Events, ScriptEmbedsNameAndPayloadAsLiterals) {
  EXPECT_EQ(
      event_dispatch_script(kExitConfirmEvent, nullptr),
      "(function(){var h=window.__velortHostEmit;if(typeof h==='function')h(\"request-exit-confirm\",null);})();");
  const std::string s = event_dispatch_script("x\");alert(1);//\u2028", {{"a", "</script>"}});
  EXPECT_NE(s.find(R"(h("x\");alert(1);//\u2028",{"a":"</script>"}))"), std::string::npos) << s;
}

TEST(Events, DroppedFilesLeftOutAreNamedWithTheirReason) {
  const std::uint64_t gib3 = 3ull << 30;
  auto one = dropped_files_refused_payload({{"Склад.xlsx", gib3, ""}});
  EXPECT_EQ(one["message"], "Файл «Склад.xlsx» не принят: он больше 64 МБ.");
  EXPECT_EQ(one["files"][0]["size"], gib3);

  // 40u << 20 is 40 MiB, under the 64 MiB limit, so a.csv gets the shared-total reason.
  auto several = dropped_files_refused_payload({{"a.csv", 40u << 20, ""}, {"b.csv", 10, "Permission denied"}});
  EXPECT_EQ(several["message"],
            "Не приняты файлы:\n«a.csv»: вместе с другими перетащенными файлами он больше 64 МБ;\n"
            "«b.csv»: его не удалось прочитать (Permission denied).");
  EXPECT_EQ(several["files"].size(), 2u);
}

}  // namespace
}  // namespace velort
