// ^N in the editor repaints the whole screen (^L stays find again) and changes nothing else.
#include <gtest/gtest.h>

#include "editor/tavire_test_run.h"
#include "platform/keys.h"

namespace {

TEST(TavireRepaint, CtrlNRepaintsAndLeavesTheText) {
  TavireRun t;
  writeFile(t.path("A.TXT"), "hello\r\nworld\r\n");
  t.capture(3).keys({keys::ctrl('N')}).capture(3).type("X").keys({keys::ctrl('N'), keys::F1});
  EXPECT_EQ(t.run({t.path("A.TXT")}), 0);
  EXPECT_TRUE(t.backend.scriptDone());
  EXPECT_EQ(t.backend.repaints(), 2);
  ASSERT_EQ(t.captured.size(), 2u);
  EXPECT_EQ(t.captured[0], t.captured[1]);
  EXPECT_EQ(readFile(t.path("A.TXT")), "Xhello\r\nworld\r\n");  // saved as loaded: no 0x1A came
  EXPECT_EQ(t.platform->repaintKey, 0) << "the key is the caller's again";
}

}  // namespace
