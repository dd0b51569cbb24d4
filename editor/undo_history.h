#pragma once
// Undo and redo as the byte changes each command made: taking a change back puts the removed
// bytes back and takes the inserted ones out, so a step costs what it changed, not the size of
// the text. The oldest steps go first when the history outgrows its byte budget.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// At pos, `removed` gave way to `inserted`.
struct TextEdit {
  uint32_t pos = 1;
  std::string removed, inserted;
};

// Where the cursor and the window were, and the cursor's line as the edit cycle held it.
struct TextSnapshot {
  std::string work, stored, atLoad;
  int32_t lineCount = 1, topLine = 1, curLine = 1;
  uint32_t topOffset = 1, curOffset = 1, textLength = 1;
  uint8_t curCol = 1, colOffset = 0;
  int loadColumn = 1;
  int blockBegin = 0, blockEnd = 0;
  bool blockHidden = false;
  uint64_t version = 0;  // which text this is, to tell the saved one
};

// One step: the state to return to and the edits that lead away from it.
struct UndoStep {
  TextSnapshot state;
  std::vector<TextEdit> edits;
  size_t bytes() const;
};

class UndoHistory {
 public:
  explicit UndoHistory(size_t budget = 64u << 20) : budget_(budget) {}

  // A change was made from `before` by `edits`. A change clears what could be redone.
  void changed(TextSnapshot before, std::vector<TextEdit> edits);
  // Edits that carry out the last step further (its typing stored, a line broken on the way):
  // they belong to that step. What could be redone no longer fits the text and goes.
  void extendLast(std::vector<TextEdit>& edits);
  std::optional<UndoStep> takeUndo();
  std::optional<UndoStep> takeRedo();
  void pushUndo(UndoStep s);  // keeps the redo steps
  void pushRedo(UndoStep s);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void clear();

 private:
  void trim();
  std::deque<UndoStep> undo_, redo_;
  size_t budget_;
  size_t bytes_ = 0;
};
