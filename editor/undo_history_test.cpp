/*
 * Checks the order in which steps come back, when redo is dropped, and the byte budget, using
 * snapshots told apart by their line number.
 */
#include "editor/undo_history.h"

#include <gtest/gtest.h>

namespace {
TextSnapshot at(int line) {
  TextSnapshot s;
  s.curLine = line;
  return s;
}
std::vector<TextEdit> edit(const std::string& removed, const std::string& inserted) {
  return {TextEdit{1, removed, inserted}};
}
}  // namespace

TEST(UndoHistory, UndoRedoAndANewChangeClearsRedo) {
  UndoHistory h;
  h.changed(at(1), edit("", "a"));
  h.changed(at(2), edit("", "b"));
  auto s = h.takeUndo();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->state.curLine, 2);
  EXPECT_EQ(s->edits[0].inserted, "b");
  h.pushRedo(*s);
  EXPECT_TRUE(h.canRedo());
  h.changed(at(3), edit("", "c"));
  EXPECT_FALSE(h.canRedo());
}

TEST(UndoHistory, LaterEditsJoinTheLastStepAndEndRedo) {
  UndoHistory h;
  h.changed(at(1), edit("", "a"));
  // A redo step pushed by hand is enough to show that extendLast drops it.
  h.pushRedo(UndoStep{at(9), edit("x", "")});
  std::vector<TextEdit> more = edit("", "z");
  h.extendLast(more);
  EXPECT_TRUE(more.empty());
  EXPECT_FALSE(h.canRedo());
  auto s = h.takeUndo();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->edits.size(), 2u);
  EXPECT_EQ(s->edits[1].inserted, "z");
  EXPECT_FALSE(h.takeUndo());
}

TEST(UndoHistory, OldestStepsGoWhenTheBudgetIsSpent) {
  // Room for three steps of one 1000-byte edit each, so the fourth and fifth change push out the
  // oldest. The check allows two as well, leaving some play in how a step is measured.
  UndoHistory h(3 * (1000 + sizeof(UndoStep) + sizeof(TextEdit)));
  for (char c = 'a'; c <= 'e'; ++c) h.changed(at(1), edit("", std::string(1000, c)));
  int back = 0;
  while (h.takeUndo()) ++back;
  EXPECT_GE(back, 2);
  EXPECT_LE(back, 3);
}
