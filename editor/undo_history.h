#pragma once
// Undo and redo of whole text states: before each change the engine keeps the text as it was
// (a few tens of kilobytes at most), so taking a change back can never go wrong. The oldest
// states go first when the history outgrows its byte budget.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

struct TextSnapshot {
  std::string text;        // the buffer up to and with its end mark
  std::string work, stored;  // the cursor's line as the edit cycle held it
  int16_t lineCount = 1, topLine = 1, curLine = 1;
  uint16_t topOffset = 1, curOffset = 1;
  uint8_t curCol = 1, colOffset = 0;
  int loadColumn = 1;
  int blockBegin = 0, blockEnd = 0;
  bool blockHidden = false;
  uint64_t version = 0;  // which text this is, to tell the saved one
  size_t bytes() const { return text.size() + work.size() + stored.size() + sizeof *this; }
};

class UndoHistory {
 public:
  explicit UndoHistory(size_t budget = 32u << 20) : budget_(budget) {}

  // A change was made; `before` is the text as it was. A change clears what could be redone.
  void changed(TextSnapshot before);
  // The state to go back to, given the current one (kept for redo); none when there is none.
  std::optional<TextSnapshot> undo(TextSnapshot current);
  std::optional<TextSnapshot> redo(TextSnapshot current);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void clear();

 private:
  void trim();
  std::deque<TextSnapshot> undo_, redo_;
  size_t budget_;
  size_t bytes_ = 0;
};
