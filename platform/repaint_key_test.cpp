#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// The repaint key is the platform's once a program opts in: every wait for a key repaints
// and goes on waiting, and the program never sees the key.
TEST(RepaintKey, TakenByThePlatformWhenTheProgramOptsIn) {
  HeadlessBackend b;
  b.key(keys::ctrl('L')).type("a").key(keys::ctrl('L')).type("b");
  Platform p(b);
  p.repaintKey = keys::ctrl('L');
  EXPECT_EQ(p.keyboard.readKey() & 0xFF, 'a');
  EXPECT_EQ(b.repaints(), 1);
  EXPECT_EQ(p.readKeyOrButton() & 0xFF, 'b');
  EXPECT_EQ(b.repaints(), 2);
}

TEST(RepaintKey, AnOrdinaryKeyWithoutTheOptIn) {
  HeadlessBackend b;
  b.key(keys::ctrl('L')).key(keys::ctrl('N'));
  Platform p(b);
  EXPECT_EQ(p.keyboard.readKey(), keys::ctrl('L'));
  p.repaintKey = keys::ctrl('L');
  EXPECT_EQ(p.keyboard.readKey(), keys::ctrl('N'));
  EXPECT_EQ(b.repaints(), 0);
}

}  // namespace
