/*
 * Runs a menu loop in which each choice puts one kit piece over a canvas of dots, waits for it to
 * finish and writes its outcome on the last screen row. The kit and the menu live as long as the
 * loop, while editors, lists and bars are made anew for each choice. An escaped or cancelled
 * choice gets a text of its own, so it can be told apart on the screen.
 */
#include "tests/e2e/kitdemo/kitdemo.h"

#include <string>

#include "common/designer_settings.h"
#include "common/message_box.h"
#include "platform/kit/file_picker.h"
#include "platform/kit/kit.h"
#include "platform/kit/line_editor.h"
#include "platform/kit/menu_bar.h"
#include "platform/kit/pick_list.h"
#include "platform/kit/vertical_menu.h"
#include "platform/platform.h"

namespace {

void result(Platform& p, const std::string& text) {
  // Padding to 80 columns wipes what a longer earlier result left on the row; a longer text is cut
  // there.
  std::string line = "Result: " + text;
  line.resize(80, ' ');
  p.screen.write(p.screen.lines(), 1, line, 0x70);
}

}  // namespace

int runKitDemo(Platform& p, const std::vector<std::string>&) {
  p.mouse.reset();
  p.screen.setCursorShape(0x20, 0);
  // A canvas of dots, so that every restore shows.
  for (int r = 2; r < p.screen.lines(); ++r)
    p.screen.write(r, 1, std::string(80, static_cast<char>(0xFA)), 0x1B);
  kit::Kit kit(p);
  kit.shadows = true;
  DesignerSettings settings;
  result(p, "ready");

  std::vector<kit::MenuItem> items = {{1, "Edit a text"}, {2, "Pick from a list"}, {3, "Bar menu"},
                                      {4, "Message"},     {5, "Files here"},       {9, "Quit"}};
  kit::VerticalMenu menu(kit, " Kit demo ", items,
                         kit::MenuColours{0x70, 0x74, 0x1F, 0x70, 0x7E, 0x78});
  for (;;) {
    int id = menu.run(5, 3);
    // No item has the id 0, so a menu left without a choice ends the loop as Quit does.
    if (id == 0 || id == 9) break;
    if (id == 1) {
      kit::WindowSpec shape;
      shape.left = 10;
      shape.top = 10;
      shape.right = 50;
      shape.bottom = 12;
      shape.windowAttr = shape.frameAttr = 0x3F;
      kit::WindowHandle w = kit.openWindow(shape);
      w->writeOnBottomFrame(30, "F3-Cmd", 0x3E);
      kit::LineEditor ed(kit);
      ed.mouseButtons = true;
      std::string text = "start";
      ed.edit(text, 11, 11, "Text: ", 20, kit::LineEditColours{0x3E, 0x1F, 0x4F});
      // The window handle is given up before the result is written, not at the end of the block.
      w.reset();
      result(p, text + (ed.escaped ? " (escaped)" : "") + (ed.lastCommand ? " (command)" : ""));
    } else if (id == 2) {
      std::vector<std::string> list;
      for (int i = 1; i <= 30; ++i) list.push_back("item " + std::to_string(i));
      kit::PickList pick(kit, list);
      pick.title = " Items ";
      pick.markingOn = true;
      int got = pick.run(40, 3, 0, 14);
      std::string marks;
      for (int m : pick.markedItems()) marks += " " + std::to_string(m);
      // Items count from 1, which leaves 0 for a cancelled list. Item 7 picked with marks 3 and 5
      // reads "item 7 marked 3 5"; marks are dropped on a cancel.
      result(p, got ? "item " + std::to_string(got) + (marks.empty() ? "" : " marked" + marks)
                    : "cancelled");
    } else if (id == 3) {
      kit::MenuBar bar(kit);
      // Both pulldowns have an Add, so only the number tells them apart: 11 is under Box, 21 under
      // Title.
      bar.addPulldown("Box", {{11, "Add"}, {12, "Change"}});
      bar.addPulldown("Title", {{21, "Add"}, {22, "Delete"}});
      bar.status = "Screen 1/1";
      int got = bar.run(0);
      result(p, "bar " + std::to_string(got));
    } else if (id == 4) {
      showMessage(kit, settings, "A text of 24 characters.", 1500, true);
      result(p, "message done");
    } else if (id == 5) {
      bool escaped = true;
      std::string name = kit::pickFile(kit, "*.*", false, 30, 4, {}, escaped);
      result(p, escaped ? "no file" : "file " + name);
    }
  }
  p.screen.setCursorShape(6, 7);
  return 0;
}
