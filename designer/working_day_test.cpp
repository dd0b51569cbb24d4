// The smaller things a day in the designer runs into, each through the edit loop on scripted
// keys: draw order, F2 without pick marks and with its warning, F1 where it did nothing,
// the right help topics, option changes undone, repeated titles never stacked.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "designer/edit_test_support.h"

using namespace edit_test;
namespace k = keys;

namespace {

// A help viewer that notes its arguments, so F1 is seen without a real viewer.
std::string fakeViewer(Canvas& c) {
  const std::string viewer = c.dir.file("molven"), ran = c.dir.file("ran");
  designer_test::writeFile(viewer, "#!/bin/sh\necho \"$@\" >> '" + ran + "'\n");
  chmod(viewer.c_str(), 0755);
  return ran;
}

}  // namespace

TEST(WorkingDay, ABoxDrawnOverATitleLeavesTheTitleOnTop) {
  Canvas c;
  c.field("NAME", 'C', 10, 20, 1, 7);
  c.title("Orders", 41, 13);  // right under the edit cursor
  c.draw();
  // F3 at the cursor (41,13), the other corner at (50,15): the box's top edge crosses the title.
  c.keys().key(k::F3).key(k::Enter);
  for (int i = 0; i < 9; ++i) c.keys().key(k::Right);
  c.keys().keys({k::Down, k::Down}).key(k::Enter);
  std::string row;
  c.keys().key(k::Esc).call([&] { row = c.row(13); });  // back on the canvas
  c.quitAnswering(true);
  c.run();
  ASSERT_EQ(c.d.layout.boxCount, 1);
  EXPECT_EQ(row.substr(40, 6), "Orders") << row;
}

TEST(WorkingDay, F2LeavesNoPickMarkAndWarnsOfAPromptUnderItsDataArea) {
  Canvas c;
  c.field("NAME", 'C', 10, 13, 38, 44);
  c.draw();
  std::vector<std::string> messages;
  c.d.hooks.messageShown = [&](std::string_view t) { messages.emplace_back(t); };
  // Picked with the mouse first (the pick marks the data area with "*"), then F2 on the prompt.
  c.keys().click(45, 13).after(1000);
  c.keys().key(k::Left).key(k::Left).key(k::Left).key(k::Left).key(k::Left).key(k::Left).key(k::F2);
  c.keys().key(k::ctrl('Y')).type("Customer name").key(k::Enter);
  std::string row;
  c.keys().call([&] { row = c.row(13); });
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.fields[1].prompt->str(), "Customer name");
  EXPECT_EQ(row.find('*'), std::string::npos) << row;
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "The prompt now runs under its data area: move the data area (Enter on it)"),
            messages.end());
}

TEST(WorkingDay, F1WhileCarryingAndAtAQuestionOpensHelpAndKeepsThePlace) {
  Canvas c;
  const std::string ran = fakeViewer(c);
  c.field("NAME", 'C', 10, 13, 38, 44);
  c.title("Head", 10, 3);
  c.draw();
  // Enter picks the field up; F1 shows help; the field is still carried and goes down after.
  c.keys().keys({k::Right, k::Right, k::Right}).key(k::Enter).key(k::F1).key(k::Down).key(k::Enter);
  // Title, Delete: point at it, F1 at the question, then no.
  c.keys().key(k::Esc).type("td");
  c.keys().key(k::PgUp);
  for (int i = 0; i < 10; ++i) c.keys().key(k::Up);
  c.keys().key(k::Home);
  for (int i = 0; i < 10; ++i) c.keys().key(k::Right);
  c.keys().key(k::Down).key(k::Down);
  c.keys().key(k::Enter).key(k::F1).type("n").type("qq").type("y");
  c.run();
  EXPECT_EQ(c.d.layout.items[Layout::dataItem(1)].top, 14);  // carried down a row after the help
  EXPECT_EQ(c.d.layout.titles[1].screen, 1);
  // The canvas topic while carrying; the titles topic at the question about a title.
  EXPECT_EQ(designer_test::readFile(ran), "NOESC 7 MOLVEN SILENT\nNOESC 10 MOLVEN SILENT\n");
}

TEST(WorkingDay, TitleChangeAfterAnOptionOpensTheTitlesTopic) {
  Canvas c;
  const std::string ran = fakeViewer(c);
  c.title("Head", 10, 3);
  c.draw();
  c.d.edit.addingTitle = false;  // as after working on a menu option
  // Esc while pointing cancels, and the bar opens again.
  c.keys().key(k::Esc).type("tc").key(k::F1).key(k::Esc);
  c.keys().type("mc").key(k::F1).key(k::Esc);
  c.keys().type("qq");
  c.run();
  EXPECT_EQ(designer_test::readFile(ran), "NOESC 10 MOLVEN SILENT\nNOESC 21 MOLVEN SILENT\n");
}

TEST(WorkingDay, OptionChangesAreUndoSteps) {
  Canvas c;
  c.field("NAME", 'C', 10, 3, 1, 7);
  c.draw();
  const uint8_t gap = c.d.settings.promptGap, memo = c.d.settings.memoStyle;
  // Options: prompt gap and memo style, one after the other, then Esc to the canvas.
  // The bar opens again after the options menu; Esc goes back to the canvas.
  c.keys().key(k::Esc).type("oo").type("g").type("m").key(k::Esc).key(k::Esc);
  c.keys().call([&] {
    EXPECT_EQ(c.d.settings.promptGap, gap + 1);
    EXPECT_EQ(c.d.settings.memoStyle, memo + 1);
  });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_EQ(c.d.settings.promptGap, gap);
    EXPECT_EQ(c.d.settings.memoStyle, memo);
  });
  c.keys().key(k::ctrl('Y'));
  c.keys().call([&] { EXPECT_EQ(c.d.settings.promptGap, gap + 1); });
  // Screen lines: 25 -> 43, undone back to 25.
  c.keys().key(k::Esc).type("oo").type("l").key(k::Esc).key(k::Esc);
  c.keys().call([&] { EXPECT_EQ(c.platform.screen.lines(), 43); });
  c.keys().key(k::ctrl('Z'));
  c.keys().call([&] {
    EXPECT_EQ(c.platform.screen.lines(), 25);
    EXPECT_FALSE(c.d.settings.extendedLines);
    EXPECT_NE(c.row(1).find("Undo: screen lines 43"), std::string::npos) << c.row(1);
  });
  c.quitAnswering(true);
  c.run();
}

TEST(WorkingDay, RepeatingTitlesTwiceStacksNothingAndSaysSo) {
  Canvas c;
  c.d.layout.screenCount = 2;
  c.title("Head", 10, 1, 0, 1);
  c.d.edit.currentScreen = 2;
  c.draw();
  std::vector<std::string> messages;
  c.d.hooks.messageShown = [&](std::string_view t) { messages.emplace_back(t); };
  c.keys().key(k::alt('T')).type("r").type("1").key(k::Enter);
  c.keys().key(k::alt('T')).type("r").type("1").key(k::Enter);
  c.keys().key(k::alt('T')).type("r").type("2").key(k::Enter).key(k::Esc);
  c.quitAnswering(true);
  c.run();
  EXPECT_EQ(c.d.layout.titleCount, 2);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "The titles of screen 1 are here already"),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "That is the screen being edited"),
            messages.end());
}
