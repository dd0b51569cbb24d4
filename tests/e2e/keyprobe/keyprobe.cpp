/*
 * Draws a test screen and then reports the input it receives until q comes twice in a row or the
 * time runs out. The main loop pumps the platform, empties the key and click queues and hands each
 * item to record, while mouse events reach record through a handler. From there a line goes to the
 * optional log file, the status row and the list in the window, all sharing one Probe.
 */
#include "tests/e2e/keyprobe/keyprobe.h"

#include <cstdio>
#include <deque>
#include <fstream>

#include "platform/platform.h"

namespace {

constexpr int kTop = 3, kLeft = 5, kBottom = 21, kRight = 74;
constexpr uint8_t kFrameAttr = 0x1E, kTextAttr = 0x1F, kShadowAttr = 0x08;

// Filled by position in runKeyprobe, so the order of the fields matters. lines has the newest
// entry first, and lastKey starts at a value that differs from the q key word, so a first q cannot
// pass for the second.
struct Probe {
  Platform& p;
  std::ofstream log;
  std::deque<std::string> lines;
  uint16_t lastKey = 0xFFFF;
  bool done = false;
};

std::string hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  return b;
}

void drawWindow(Screen& s) {
  s.clear(0x07);
  s.fill(1, 1, 1, 80, ' ', 0x70);
  s.write(1, 2, "keyprobe - press q twice to quit", 0x70);
  // Shadow: one column right and one row below, keeping what is under it.
  for (int r = kTop + 1; r <= kBottom + 1; ++r)
    for (int c = kRight + 1; c <= kRight + 2; ++c) s.put(r, c, s.cell(r, c).ch, kShadowAttr);
  for (int c = kLeft + 2; c <= kRight + 2; ++c)
    s.put(kBottom + 1, c, s.cell(kBottom + 1, c).ch, kShadowAttr);
  s.fill(kTop, kLeft, kBottom, kRight, ' ', kTextAttr);
  s.put(kTop, kLeft, 0xC9, kFrameAttr);
  s.put(kTop, kRight, 0xBB, kFrameAttr);
  s.put(kBottom, kLeft, 0xC8, kFrameAttr);
  s.put(kBottom, kRight, 0xBC, kFrameAttr);
  for (int c = kLeft + 1; c < kRight; ++c) {
    s.put(kTop, c, 0xCD, kFrameAttr);
    s.put(kBottom, c, 0xCD, kFrameAttr);
  }
  for (int r = kTop + 1; r < kBottom; ++r) {
    s.put(r, kLeft, 0xBA, kFrameAttr);
    s.put(r, kRight, 0xBA, kFrameAttr);
  }
  s.write(kTop, kLeft + 2, " Key words ", 0x1E);
  // Glyph rows: the control glyphs, then box drawing.
  s.write(kTop + 1, kLeft + 2, "Glyphs:", kTextAttr);
  // Glyph 1 lands in column 16 and glyph 31 in column 46; zero is left out.
  for (int b = 1; b < 0x20; ++b)
    s.put(kTop + 1, kLeft + 10 + b, static_cast<uint8_t>(b), kTextAttr);
  s.write(kTop + 2, kLeft + 2, "Boxes:", kTextAttr);
  for (int b = 0xB0; b <= 0xDF; ++b)
    s.put(kTop + 2, kLeft + 10 + (b - 0xAF), static_cast<uint8_t>(b), kTextAttr);
  // Colour bar: background 0-15 (8-15 through the bright-background bit).
  s.write(kTop + 3, kLeft + 2, "Colours:", kTextAttr);
  // The background is in the high four bits and the digit is bright white, as in 0x2F for 2. For
  // 15 that would be white on white, so its digit is black: 0xF0.
  for (int i = 0; i < 16; ++i)
    s.put(kTop + 3, kLeft + 11 + i, "0123456789ABCDEF"[i],
          static_cast<uint8_t>((i << 4) | (i == 15 ? 0 : 15)));
}

void drawLog(Probe& pr) {
  Screen& s = pr.p.screen;
  int first = kTop + 5;
  for (int i = 0; first + i < kBottom; ++i) {
    // Blanks the row first, so a shorter line leaves no rest of a longer one.
    s.fill(first + i, kLeft + 1, first + i, kRight - 1, ' ', kTextAttr);
    if (i < static_cast<int>(pr.lines.size()))
      s.write(first + i, kLeft + 2, pr.lines[static_cast<size_t>(i)], kTextAttr);
  }
}

void record(Probe& pr, const std::string& line) {
  // Flushed line by line, so a reader of the log sees an entry while the program is still running.
  if (pr.log.is_open()) pr.log << line << '\n' << std::flush;
  pr.lines.push_front(line);
  while (pr.lines.size() > static_cast<size_t>(kBottom - kTop - 6)) pr.lines.pop_back();
  pr.p.screen.fill(25, 1, 25, 80, ' ', 0x70);
  pr.p.screen.write(25, 2, "last: " + line, 0x70);
  drawLog(pr);
}

}  // namespace

int runKeyprobe(Platform& platform, const std::vector<std::string>& args) {
  Probe pr{platform, {}, {}, 0xFFFF, false};
  int timeoutS = 60;
  // Stops one short of the end because an option reads the argument after it; an option given last
  // is ignored.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--log") pr.log.open(args[i + 1], std::ios::trunc);
    // Text that is no number gives 0, so the loop is skipped and "timeout" is logged.
    if (args[i] == "--timeout") timeoutS = std::atoi(args[i + 1].c_str());
  }
  drawWindow(platform.screen);
  platform.screen.setCursor(25, 80);
  platform.screen.setCursorShape(0x20, 0);  // hidden: the tests see it come back at exit
  if (platform.mouse.reset()) {
    platform.mouse.show();
    platform.mouse.setHandler(
        [&pr](const MouseEvent& e) {
          record(pr, "mouse " + std::to_string(e.column) + " " + std::to_string(e.row) + " " +
                         std::to_string(e.buttons));
        },
        mouse_events::All);
    platform.mouse.enableEvents(true);
  }
  // Logged once the window and mouse are set up, so a reader can take it as the sign to send
  // input.
  record(pr, "ready");

  // Widened before multiplying, so a large number of seconds does not overflow an int.
  uint64_t end = platform.clock.millis() + static_cast<uint64_t>(timeoutS) * 1000;
  while (!pr.done && platform.clock.millis() < end) {
    platform.pump(100);
    while (platform.keyboard.hasQueued()) {
      uint16_t k = platform.keyboard.takeQueued();
      record(pr, "key " + hex4(k));
      // Must come before lastKey is updated, or a single q would end the run. With another key
      // between them, two q presses do not count.
      if (k == 0x1071 && pr.lastKey == 0x1071) pr.done = true;
      // '!' runs a child program: the terminal is handed over and taken back.
      if (k == 0x0021) record(pr, "child " + std::to_string(platform.runCommand("sleep 1")));
      pr.lastKey = k;
    }
    while (platform.mouse.clickPending()) record(pr, "click " + hex4(platform.mouse.takeClick()));
  }
  // The exit code is 0 either way; only this line tells how the run ended.
  record(pr, pr.done ? "bye" : "timeout");
  return 0;
}
