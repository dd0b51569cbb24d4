#pragma once
// The edit loop's tests: a headless designer with a mouse, a few fields, titles and boxes
// placed by hand and drawn, messages recorded and shown for no time (so no scripted key is
// taken by a message box).
#include <memory>
#include <string>

#include "designer/draw_screen.h"
#include "designer/edit_dispatch.h"
#include "designer/services.h"
#include "designer/test_support.h"
#include "platform/keys.h"

namespace edit_test {

struct Canvas : designer_test::Bench {
  // Child programs are looked for here only, so no real program is ever started by a test.
  designer_test::ScratchDir dir;

  Canvas() {
    platform.dos.setProgramDirectory(dir.path());
    d.settings.messageTime = 0;
    d.display.mousePresent = platform.mouse.reset();
    d.edit.cursorX = 41;
    d.edit.cursorY = 13;
    d.edit.skipPoll = false;
    installHelpKey(d);  // as the program's start does
  }

  // A field with its prompt at (promptLeft, row) and its data area at (dataLeft, row).
  int field(const std::string& name, char type, int width, int row, int promptLeft, int dataLeft,
            int screen = 1) {
    Layout& L = d.layout;
    int f = ++L.fieldCount;
    LayoutField& fl = L.fields[f];
    fl.name = name;
    fl.type = type;
    fl.width = static_cast<uint8_t>(width);
    fl.screen = static_cast<uint8_t>(screen);
    fl.prompt = std::make_unique<PromptText>(name);
    LayoutItem& p = L.items[Layout::promptItem(f)];
    p.left = static_cast<uint8_t>(promptLeft);
    p.right = static_cast<uint8_t>(promptLeft + name.size() + d.settings.promptGap - 1);
    p.top = p.bottom = static_cast<uint8_t>(row);
    LayoutItem& a = L.items[Layout::dataItem(f)];
    a.left = static_cast<uint8_t>(dataLeft);
    a.right = static_cast<uint8_t>(dataLeft + width - 1);
    a.top = a.bottom = static_cast<uint8_t>(row);
    return f;
  }
  int title(const std::string& text, int col, int row, int menu = 0, int screen = 1) {
    Layout& L = d.layout;
    int i = ++L.titleCount;
    LayoutTitle& t = L.titles[i];
    t.text = std::make_unique<TitleText>(text);
    t.left = static_cast<uint8_t>(col);
    t.right = static_cast<uint8_t>(col + text.size() - 1);
    t.row = static_cast<uint8_t>(row);
    t.menu = static_cast<uint8_t>(menu);
    t.screen = static_cast<uint8_t>(screen);
    return i;
  }
  int box(int left, int top, int right, int bottom, int screen = 1, uint8_t attr = 0x1E) {
    Layout& L = d.layout;
    int i = ++L.boxCount;
    LayoutBox& b = L.boxes[i];
    b.left = static_cast<uint8_t>(left);
    b.top = static_cast<uint8_t>(top);
    b.right = static_cast<uint8_t>(right);
    b.bottom = static_cast<uint8_t>(bottom);
    b.screen = static_cast<uint8_t>(screen);
    b.attr = attr;
    return i;
  }
  void draw() {
    paintBackground(d, ' ');
    ASSERT_TRUE(drawScreen(d));
  }
  // Runs the loop on the script given so far. Ends must come from the script (Quit/Restart).
  void run() { runScreenEdit(d); }

  HeadlessBackend& keys() { return backend; }
  // From the canvas: Esc opens the bar, Q the Quit pulldown, Q quits; Y answers the question
  // asked when the layout changed.
  void quitAnswering(bool changed) {
    backend.key(keys::Esc).type("qq");
    if (changed) backend.type("y");
  }
  std::string row(int r) { return designer_test::rowText(platform.screen, r); }
  uint8_t ch(int row, int col) { return platform.screen.cell(row, col).ch; }
  bool played(int freq, int ms) const {
    for (const Tone& t : platform.sound.played)
      if (t.frequency == freq && t.ms == ms) return true;
    return false;
  }
};

}  // namespace edit_test
