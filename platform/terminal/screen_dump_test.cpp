/*
 * Draws a few cells, composes a frame one row and one column larger than the screen, and checks
 * the dump line by line, then the hidden cursor.
 */
#include "platform/terminal/screen_dump.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/terminal/viewport.h"

namespace {

TEST(ScreenDump, TextThenColoursOfEveryCell) {
  Screen s;
  s.clear(0x17);
  s.put(1, 1, 0xC9, 0x1E);  // ╔
  s.put(1, 2, 0x8E, 0x70);  // Ä
  s.put(1, 3, 0x00, 0x4F);  // NUL shows as a blank
  s.setCursor(3, 7);
  Viewport view;
  Frame f =
      composeFrame(s, MouseCursorCell{}, 26, 81, view);  // a row and a column beyond the screen
  const std::string dump = screenDumpText(f);
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = dump.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(dump.substr(at, nl - at));
  // 26 text rows, 26 attribute rows and the cursor line.
  ASSERT_EQ(lines.size(), 53u);
  EXPECT_EQ(lines[0], "\xe2\x95\x94\xc3\x84" + std::string(79, ' '));
  EXPECT_EQ(lines[25], std::string(81, ' '));
  EXPECT_EQ(lines[26].substr(0, 8), "1e704f17");
  // Each cell takes two digits, so offset 158 is column 80, the screen's last, followed by column
  // 81 outside it.
  EXPECT_EQ(lines[26].substr(158), "17..");
  EXPECT_EQ(lines[51], std::string(162, '.'));
  EXPECT_EQ(lines[52], "cursor 3 7");
  s.setCursorShape(0x20, 0);
  EXPECT_NE(
      screenDumpText(composeFrame(s, MouseCursorCell{}, 25, 80, view)).find("\ncursor hidden\n"),
      std::string::npos);
}

}  // namespace
