#include "events.h"

#include <gtest/gtest.h>

namespace velort {
namespace {

TEST(Events, ScriptEmbedsNameAndPayloadAsLiterals) {
  EXPECT_EQ(event_dispatch_script(kExitConfirmEvent, nullptr),
            "(function(){var h=window.__velortHostEmit;if(typeof h==='function')h(\"request-exit-confirm\",null);})();");
  const std::string s = event_dispatch_script("x\");alert(1);//\u2028", {{"a", "</script>"}});
  EXPECT_NE(s.find(R"(h("x\");alert(1);//\u2028",{"a":"</script>"}))"), std::string::npos) << s;
}

}  // namespace
}  // namespace velort
