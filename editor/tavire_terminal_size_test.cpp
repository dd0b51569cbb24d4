// The editor's window follows the terminal's height: status lines on top, help line on the
// terminal's last row, and a resize while editing lays it out again at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/editor_test_support.h"
#include "editor/tavire.h"
#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {

// BIOS key codes: the scan code in the high byte and a zero low byte, so none of them types a
// character.
constexpr uint16_t kF4 = 0x3E00, kDown = 0x5000, kCtrlEnd = 0x7500;

std::string numberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// One editor session on a terminal of a given size. The members depend on their order: file is
// built from dir, and platform from backend. The size is set once platform exists but before
// run(), which starts the editor.
struct SizedRun {
  ScratchDir dir{"tavire"};
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out, err;
  std::string file = dir.file("text.txt");

  SizedRun(int rows, int columns, int lines) {
    backend.terminalRows = rows;
    backend.terminalColumns = columns;
    writeFile(file, numberedLines(lines));
  }
  void run() { runTavire(platform, {file}, out, err); }
  std::string row(int r) const { return platform.screen.rowText(r); }
};

bool startsWith(const std::string& s, const std::string& p) {
  return s.rfind(p, 0) == 0;
}

TEST(TavireTerminalSize, WindowFillsTheTerminalsRows) {
  struct Case {
    int rows, columns, screenLines, firstHidden;
  } cases[] = {
      {40, 100, 40, 38},  // taller: text rows 3-39, the help line on row 40
      {24, 80, 25, 22},   // the common 80 x 24: text rows 3-23, the help line on row 24
      {25, 80, 25, 23},
      {60, 120, 60, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    SizedRun r(c.rows, c.columns, 200);
    std::string lastText, help, hidden, below;
    r.backend.call([&] {
      lastText = r.row(c.rows - 1);
      help = r.row(c.rows);
      // A 24-row terminal still has a 25-line screen, and the line beneath the help line must stay
      // blank. In the other cases there is no such line and the empty string passes.
      below = c.screenLines > c.rows ? r.row(c.rows + 1) : "";
    });
    r.backend.key(kF4);
    r.run();
    EXPECT_EQ(r.platform.screen.lines(), c.screenLines);
    EXPECT_TRUE(startsWith(lastText, "line " + std::to_string(c.firstHidden - 1) + " "))
        << lastText;
    EXPECT_TRUE(startsWith(help, " F1 Save & exit")) << help;
    EXPECT_EQ(below.find_first_not_of(' '), std::string::npos) << below;
  }
}

TEST(TavireTerminalSize, UnknownTerminalKeepsTheScreensLines) {
  // A size of 0 by 0 stands for a terminal that does not tell its size.
  SizedRun r(0, 0, 50);
  std::string help;
  r.backend.call([&] { help = r.row(25); });
  r.backend.key(kF4);
  r.run();
  EXPECT_EQ(r.platform.screen.lines(), 25);
  EXPECT_TRUE(startsWith(help, " F1 Save & exit")) << help;
}

TEST(TavireTerminalSize, ResizeLaysTheWindowOutAgainAtOnce) {
  SizedRun r(25, 80, 200);
  std::string grownHelp, grownLast, shrunkHelp, shrunkCursorLine, status;
  int shrunkCursorRow = 0;
  // Down to line 30, then the terminal grows to 40 rows and shrinks to 24.
  for (int i = 0; i < 29; ++i) r.backend.key(kDown);
  r.backend.resize(40, 80);
  // Read straight after the resize with no key between, so the new layout cannot be owed to a
  // keystroke.
  r.backend.call([&] {
    grownHelp = r.row(40);
    grownLast = r.row(39);
  });
  r.backend.resize(24, 80);
  r.backend.call([&] {
    shrunkHelp = r.row(24);
    shrunkCursorRow = r.platform.screen.cursorRow();
    shrunkCursorLine = r.row(shrunkCursorRow);
    status = r.row(2);
  });
  r.backend.key(kCtrlEnd).key(kF4);
  r.run();
  EXPECT_TRUE(startsWith(grownHelp, " F1 Save & exit")) << grownHelp;
  EXPECT_TRUE(startsWith(grownLast, "line ")) << grownLast;
  EXPECT_TRUE(startsWith(shrunkHelp, " F1 Save & exit")) << shrunkHelp;
  EXPECT_LE(shrunkCursorRow, 23);
  EXPECT_TRUE(startsWith(shrunkCursorLine, "line 30 ")) << shrunkCursorLine;
  EXPECT_NE(status.find("Line: 30"), std::string::npos) << status;
}

}  // namespace
