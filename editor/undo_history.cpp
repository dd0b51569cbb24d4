/*
 * Keeps undo and redo steps in two lists under one byte total, so whatever adds, takes or drops a
 * step must adjust bytes_ by the same amount. A new change, or edits joined to the last step,
 * empties the redo list. A step that is taken belongs to the caller and is in neither list until
 * one is pushed.
 */
#include "editor/undo_history.h"

#include <utility>

size_t UndoStep::bytes() const {
  size_t n = sizeof *this + state.work.size() + state.stored.size() + state.atLoad.size();
  for (const TextEdit& e : edits) n += sizeof e + e.removed.size() + e.inserted.size();
  return n;
}

void UndoHistory::changed(TextSnapshot before, std::vector<TextEdit> edits) {
  for (const UndoStep& s : redo_) bytes_ -= s.bytes();
  redo_.clear();
  UndoStep step{std::move(before), std::move(edits)};
  bytes_ += step.bytes();
  undo_.push_back(std::move(step));
  trim();
}

void UndoHistory::extendLast(std::vector<TextEdit>& edits) {
  if (edits.empty()) return;
  for (const UndoStep& s : redo_) bytes_ -= s.bytes();
  redo_.clear();
  if (!undo_.empty()) {
    UndoStep& last = undo_.back();
    // The old size goes out before the edits come in and the new size is added after, which keeps
    // the total exact.
    bytes_ -= last.bytes();
    for (TextEdit& e : edits) last.edits.push_back(std::move(e));
    bytes_ += last.bytes();
    trim();
  }
  edits.clear();
}

std::optional<UndoStep> UndoHistory::takeUndo() {
  if (undo_.empty()) return std::nullopt;
  UndoStep s = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= s.bytes();
  return s;
}

std::optional<UndoStep> UndoHistory::takeRedo() {
  if (redo_.empty()) return std::nullopt;
  UndoStep s = std::move(redo_.back());
  redo_.pop_back();
  bytes_ -= s.bytes();
  return s;
}

void UndoHistory::pushUndo(UndoStep s) {
  bytes_ += s.bytes();
  undo_.push_back(std::move(s));
  trim();
}

// Nothing is trimmed here, yet redo bytes count: the next trim() pays for them with old undo
// steps.
void UndoHistory::pushRedo(UndoStep s) {
  bytes_ += s.bytes();
  redo_.push_back(std::move(s));
}

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoHistory::trim() {
  // The oldest undo steps go first; the newest step is always kept.
  while (bytes_ > budget_ && undo_.size() > 1) {
    bytes_ -= undo_.front().bytes();
    undo_.pop_front();
  }
}
