// Ctrl-L in the designer: wherever it waits for a key (main menu, dialog, canvas, edit menu)
// the whole screen is drawn again, and nothing else happens.
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

constexpr uint64_t kPause = 5000;  // longer than any message the step before may show

TEST(KovarRepaint, CtrlLRepaintsEverywhereAndChangesNothing) {
  ScratchDir dir;
  writeFile(dir.file("CUSTOMER.TXT"), "CUST->NAME C 20 0\r\nCUST->CITY C 15 0\r\n");
  HeadlessBackend b;
  Platform p(b);
  std::ostringstream out;
  std::vector<Cell> shown;
  auto same = [&](const char* where) {
    b.call([&, where] { EXPECT_TRUE(b.presented().snapshot() == shown) << where; });
  };
  auto keep = [&] { b.call([&] { shown = b.presented().snapshot(); }); };
  const uint16_t ctrlL = keys::ctrl('L');
  // Main menu, then the Filename: dialog with a name half typed.
  b.after(kPause);
  keep();
  b.key(ctrlL);
  same("main menu");
  b.after(kPause).type("F").after(kPause).type("CUSTOMER");
  keep();
  b.key(ctrlL);
  same("Filename: dialog");
  b.type(".TXT").key(keys::Enter).after(kPause);
  // The canvas, then the edit menu.
  keep();
  b.key(ctrlL);
  same("canvas");
  b.key(keys::Esc).after(kPause);
  keep();
  b.key(ctrlL);
  same("edit menu");
  b.key(keys::Esc).after(kPause).type("Q").after(kPause).type("Q");
  EXPECT_EQ(runKovar(p, {}, out), 0);
  EXPECT_TRUE(b.scriptDone());
  EXPECT_EQ(b.repaints(), 4);
  EXPECT_FALSE(fileExists(dir.file("CUSTOMER.SLF"))) << "nothing saved by the repaints";
}

}  // namespace
