/*
 * Keeps two stacks of snapshots with the newest at the back, while bytes_ holds the sum of bytes()
 * over both. A step back or forward pops one stack and pushes the caller's current state on the
 * other, so bytes_ must follow each move, and trim runs after the push.
 */
#include "editor/undo_history.h"

#include <utility>

void UndoHistory::changed(TextSnapshot before) {
  for (const TextSnapshot& s : redo_) bytes_ -= s.bytes();
  redo_.clear();
  // Counted before the move, which may leave `before` with empty strings and so a smaller size.
  bytes_ += before.bytes();
  undo_.push_back(std::move(before));
  trim();
}

std::optional<TextSnapshot> UndoHistory::undo(TextSnapshot current) {
  if (undo_.empty()) return std::nullopt;
  TextSnapshot back = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= back.bytes();
  bytes_ += current.bytes();
  redo_.push_back(std::move(current));
  trim();
  return back;
}

std::optional<TextSnapshot> UndoHistory::redo(TextSnapshot current) {
  if (redo_.empty()) return std::nullopt;
  TextSnapshot forward = std::move(redo_.back());
  redo_.pop_back();
  bytes_ -= forward.bytes();
  bytes_ += current.bytes();
  undo_.push_back(std::move(current));
  trim();
  return forward;
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoHistory::trim() {
  // The oldest undo states go first; the newest state is always kept.
  while (bytes_ > budget_ && undo_.size() > 1) {
    // Redo states count towards the total but are not dropped here.
    bytes_ -= undo_.front().bytes();
    undo_.pop_front();
  }
}
