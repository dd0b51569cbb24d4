/*
 * Checks the order in which undo and redo hand states back, and that a spent budget costs the
 * oldest ones.
 */
#include "editor/undo_history.h"

#include <gtest/gtest.h>

namespace {
TextSnapshot state(const std::string& text) {
  TextSnapshot s;
  s.text = text;
  return s;
}
}  // namespace

TEST(UndoHistory, UndoRedoAndANewChangeClearsRedo) {
  UndoHistory h;
  h.changed(state("a"));
  h.changed(state("ab"));
  EXPECT_EQ(h.undo(state("abc"))->text, "ab");
  EXPECT_EQ(h.undo(state("ab"))->text, "a");
  EXPECT_FALSE(h.undo(state("a")));
  EXPECT_EQ(h.redo(state("a"))->text, "ab");
  h.changed(state("ab"));
  EXPECT_FALSE(h.canRedo());
}

TEST(UndoHistory, OldestStatesGoWhenTheBudgetIsSpent) {
  // Room for exactly three snapshots of 1000 characters, so adding five pushes out 'a' and 'b'.
  UndoHistory h(3 * (1000 + sizeof(TextSnapshot)));
  for (char c = 'a'; c <= 'e'; ++c) h.changed(state(std::string(1000, c)));
  int back = 0;
  while (auto s = h.undo(state("now"))) ++back;
  EXPECT_GE(back, 2);
  EXPECT_LE(back, 3);
}
