// The help window stands in the centre of a terminal larger than 80 x 25, and moves there at
// once when the terminal is resized.
#include <gtest/gtest.h>

#include <sstream>

#include "helpviewer/help_test_files.h"
#include "helpviewer/molven.h"
#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

using namespace helptest;

namespace {

constexpr uint8_t kTopLeft = 0xD5, kBottomRight = 0xBE;

struct SizedViewer {
  ScratchDir dir;
  std::string hlp = dir.file("SIZED.HLP");
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;

  SizedViewer(int rows, int columns) {
    FileSpec s;  // a 60-column window
    s.topics = {{"Start", withEnd("Welcome.\r" + ref(2, "More"))}, {"More", withEnd("more")}};
    s.index = {1, 2};
    dir.write("SIZED.HLP", build(s));
    backend.terminalRows = rows;
    backend.terminalColumns = columns;
    backend.mouseOn = false;
  }
  // The corners of the window, as "top,left-bottom,right" when both stand where they should.
  std::string window() const {
    const Screen& s = platform.screen;
    for (int r = 1; r <= s.lines(); ++r)
      for (int c = 1; c <= s.columns(); ++c)
        if (s.cell(r, c).ch == kTopLeft && s.cell(r + 17, c + 59).ch == kBottomRight)
          return std::to_string(r) + "," + std::to_string(c) + "-" + std::to_string(r + 17) + "," +
                 std::to_string(c + 59);
    return "none";
  }
};

TEST(MolvenTerminalSize, WindowStandsInTheCentreOfALargeTerminal) {
  struct Case {
    int rows, columns;
    const char* window;
  } cases[] = {
      {25, 80, "5,5-22,64"},     // where it always stood
      {24, 80, "5,5-22,64"},     // still fits
      {20, 80, "3,5-20,64"},     // moved up to fit
      {40, 120, "12,31-29,90"},  // centred
      {50, 200, "17,71-34,130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    SizedViewer v(c.rows, c.columns);
    std::string shown, index;
    v.backend.call([&] { index = v.window(); });
    v.backend.key(keys::Enter);
    v.backend.call([&] { shown = v.window(); });
    v.backend.key(keys::Esc).key(keys::Esc);
    runMolven(v.platform, {"TRUE", "1", v.hlp}, v.out);
    EXPECT_EQ(shown, c.window);
    EXPECT_EQ(v.platform.screen.lines(), 25) << "the screen is given back at its size";
    EXPECT_EQ(v.platform.screen.columns(), 80);
  }
}

TEST(MolvenTerminalSize, ResizeMovesTheWindowAtOnce) {
  SizedViewer v(25, 80);
  std::string before, grown, shrunk, indexGrown;
  v.backend.call([&] { before = v.window(); });
  v.backend.resize(30, 100);
  v.backend.call([&] { grown = v.window(); });
  v.backend.key(keys::F1);  // the topic index over it
  v.backend.resize(40, 120);
  v.backend.call([&] { indexGrown = v.platform.screen.read(12, 31, 30); });
  v.backend.key(keys::Enter);  // back to a topic from the index
  v.backend.resize(25, 80);
  v.backend.call([&] { shrunk = v.window(); });
  v.backend.key(keys::Esc).key(keys::Esc);  // back to the topic before the index, then out
  runMolven(v.platform, {"FALSE", "1", v.hlp}, v.out);
  EXPECT_EQ(before, "5,5-22,64");
  EXPECT_EQ(grown, "7,21-24,80");
  EXPECT_NE(indexGrown.find(" Topics "), std::string::npos) << indexGrown;
  EXPECT_EQ(shrunk, "5,5-22,64");
}

}  // namespace
