// Whole-text access for the commands that work on more than one line: blocks, replace, reading
// a file in. They build the new text and put it in at once, so that a change either fits
// whole or is refused whole.
#include <algorithm>
#include <cstring>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"

using namespace text_bytes;

namespace {

// Lines longer than limit, counted, so that a change that adds one can be refused.
int linesOver(const std::string& t, int limit) {
  int count = 0;
  size_t start = 0;
  for (;;) {
    size_t lf = t.find('\n', start);
    size_t end = lf == std::string::npos ? t.size() : lf;
    size_t len = end - start;
    // The CR is part of the line end and not counted: "ab\r\ncd" has two lines of 2, none over a
    // limit of 2. The part after the last LF is checked too before the loop returns.
    if (lf != std::string::npos && len > 0 && t[end - 1] == '\r') --len;
    if (static_cast<int>(len) > limit) ++count;
    if (lf == std::string::npos) return count;
    start = lf + 1;
  }
}

int lineCountOf(const std::string& t) {
  // Starts at 1, so an empty text is one line and "a\r\n" two. Writing the bound as i + 1 keeps an
  // empty string from wrapping size() - 1.
  int lines = 1;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\r' && t[i + 1] == '\n') ++lines;
  return lines;
}

}  // namespace

std::string MemoEngine::text() {
  store(true);
  return s_.Buffer.copy(1, s_.TextLength - 1u);
}

int MemoEngine::cursorPosition() {
  store(true);
  int len = lineLength(static_cast<int>(s_.CurOffset));
  // The cursor may stand past the line's end. With the line "ab" at position 5 and column 9 this
  // gives 5 + min(8, 2) = 7, the byte after the text of the line.
  return static_cast<int>(s_.CurOffset) + std::min(s_.CurCol - 1, len);
}

void MemoEngine::goToPosition(int pos) {
  store(true);
  // The last position allowed is that of the end mark.
  pos = std::clamp(pos, 1, static_cast<int>(s_.TextLength));
  // Count the lines from the nearer of the cursor's line and the start.
  int line = 1, start = 1;
  if (static_cast<int>(s_.CurOffset) <= pos) {
    line = s_.CurLine;
    start = static_cast<int>(s_.CurOffset);
  }
  for (;;) {
    uint32_t lf = s_.Buffer.find(LF, static_cast<uint32_t>(start), static_cast<uint32_t>(pos));
    if (!lf) break;
    ++line;
    start = static_cast<int>(lf) + 1;
  }
  goToLine(line, true);
  // The column is kept in one byte, hence the limit of 255.
  s_.CurCol = static_cast<uint8_t>(std::min(pos - start + 1, 255));
  loadColumn = s_.CurCol;
}

bool MemoEngine::setText(const std::string& t, int cursorPos) {
  store(true);
  // Three bytes must stay free beside the text, one of them for the end mark: a buffer of 100
  // takes at most 97.
  if (t.size() + 3 > s_.BufferSize) {
    error(EngineError::BufferFull);
    return false;
  }
  const int lines = lineCountOf(t);
  if (lines > s_.MaxLines) {
    error(EngineError::LinesReached);
    return false;
  }
  const std::string old = text();
  // Counts are compared, so a text that already has too long lines can still be changed as long as
  // it does not get more of them.
  if (linesOver(t, MaxLineLength) > linesOver(old, MaxLineLength)) {
    error(EngineError::LineWouldBeTooLong);
    return false;
  }
  // Only the part that differs is replaced, so undo keeps that part alone.
  size_t head = 0;
  while (head < old.size() && head < t.size() && old[head] == t[head]) ++head;
  size_t tail = 0;
  // The tail may only use what the head left over. From "aa" to "aaa" the head is 2; without this
  // bound the tail would match the same bytes again and the length to replace would be negative.
  while (tail < old.size() - head && tail < t.size() - head &&
         old[old.size() - 1 - tail] == t[t.size() - 1 - tail])
    ++tail;
  // "one two" to "one six two" has a head of 4 and a tail of 3, so "six " goes in at position 5
  // and nothing is removed.
  replaceBytes(static_cast<int>(head) + 1, static_cast<int>(old.size() - head - tail),
               std::string_view(t).substr(head, t.size() - head - tail));
  s_.LineCount = lines;
  s_.CacheLine = s_.CacheOffset = 1;
  s_.TopLine = std::min<int>(s_.TopLine, s_.LineCount);
  s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  s_.CurLine = std::min<int>(s_.CurLine, s_.LineCount);
  s_.CurOffset = static_cast<uint32_t>(locateLine(s_.CurLine));
  // Must come before goToPosition, whose store would otherwise write the old working line over the
  // new text.
  work = stored = atLoad = lineText(s_.CurLine);
  markChanged();
  goToPosition(cursorPos);
  redrawPending = true;
  return true;
}

// Holds no bytes of the buffer beyond the cursor's line; the rest is brought back by running the
// recorded edits.
TextSnapshot MemoEngine::snapshot() const {
  TextSnapshot s;
  s.work = work;
  s.stored = stored;
  s.atLoad = atLoad;
  s.lineCount = s_.LineCount;
  s.textLength = s_.TextLength;
  s.topLine = s_.TopLine;
  s.curLine = s_.CurLine;
  s.topOffset = s_.TopOffset;
  s.curOffset = s_.CurOffset;
  s.curCol = s_.CurCol;
  s.colOffset = s_.ColOffset;
  s.loadColumn = loadColumn;
  s.blockBegin = blockBegin;
  s.blockEnd = blockEnd;
  s.blockHidden = blockHidden;
  s.version = version_;
  return s;
}

void MemoEngine::restore(const TextSnapshot& s) {
  // The positions fit only the buffer the snapshot was taken on, so apply has to run first.
  s_.LineCount = s.lineCount;
  s_.TopLine = s.topLine;
  s_.TopOffset = s.topOffset;
  s_.CurLine = s.curLine;
  s_.CurOffset = s.curOffset;
  s_.CurCol = s.curCol;
  s_.ColOffset = s.colOffset;
  s_.CacheLine = s_.CacheOffset = 1;
  work = s.work;
  stored = s.stored;
  atLoad = s.atLoad;
  loadColumn = s.loadColumn;
  blockBegin = s.blockBegin;
  blockEnd = s.blockEnd;
  blockHidden = s.blockHidden;
  version_ = s.version;
  // Back at the text on disk, nothing is left to save.
  changesStored = version_ != savedVersion_;
  s_.Modified = changesStored;
  typingRun_ = false;
  redrawPending = true;
}

void MemoEngine::apply(const std::vector<TextEdit>& edits, bool backwards) {
  if (backwards) {
    // Each edit's position holds for the buffer as the edits before it left it, so undoing goes
    // from the last to the first. Writing to the buffer directly keeps these changes from being
    // recorded again.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e)
      s_.Buffer.replace(e->pos, static_cast<uint32_t>(e->inserted.size()), e->removed);
  } else {
    for (const TextEdit& e : edits)
      s_.Buffer.replace(e.pos, static_cast<uint32_t>(e.removed.size()), e.inserted);
  }
  s_.TextLength = s_.Buffer.size();
}

void MemoEngine::settle() {
  store(true);
  // What the store has just written was typed in the step before, so it is added to that one.
  undo.extendLast(edits_);
}

void MemoEngine::beginChange() {
  settle();
  changeBefore_ = snapshot();
  changeOpen_ = true;
}

void MemoEngine::endChange() {
  if (!changeOpen_) return;
  changeOpen_ = false;
  // A change may still be in the working line alone, with no edit recorded, so that line is
  // compared too.
  if (edits_.empty() && work == changeBefore_.work) return;
  undo.changed(std::move(changeBefore_), std::move(edits_));
  edits_.clear();
  // Numbers are not used twice, so a new change made after an undo cannot be taken for the saved
  // text.
  version_ = nextVersion_++;
}

bool MemoEngine::undoChange() {
  settle();
  auto step = undo.takeUndo();
  if (!step) return false;
  // Taken before the edits run, as this is the state a redo returns to. The same edits serve both
  // ways.
  TextSnapshot now = snapshot();
  apply(step->edits, true);
  restore(step->state);
  undo.pushRedo(UndoStep{std::move(now), std::move(step->edits)});
  return true;
}

bool MemoEngine::redoChange() {
  settle();
  auto step = undo.takeRedo();
  if (!step) return false;
  TextSnapshot now = snapshot();
  apply(step->edits, false);
  restore(step->state);
  undo.pushUndo(UndoStep{std::move(now), std::move(step->edits)});
  return true;
}

void MemoEngine::textSaved() {
  undo.extendLast(edits_);
  savedVersion_ = version_;
  // A key that joins a run gets no new version. Ending the run here makes the next key a step of
  // its own, so the text no longer counts as saved.
  typingRun_ = false;
}

namespace {

// Commands that may change the text; the others only move, mark or switch modes.
bool changesText(uint8_t command) {
  // A changing command missing from this list would have its edits added to the step before it.
  switch (command) {
    case cmd::Character:
    case cmd::Literal:
    case cmd::NewLine:
    case cmd::RestoreLine:
    case cmd::DeleteLeft:
    case cmd::DeleteChar:
    case cmd::DeleteToEnd:
    case cmd::DeleteLine:
    case cmd::DeleteWord:
    case cmd::Tab:
    case cmd::ReformatParagraph:
    case cmd::ReformatAll:
    case cmd::BlockCopy:
    case cmd::BlockMove:
    case cmd::BlockDelete: return true;
    default: return false;
  }
}

}  // namespace

void MemoEngine::dispatchRecorded(uint8_t command, bool& leaves) {
  if (ViewOnly || command == cmd::Undo || command == cmd::Redo || !changesText(command)) {
    // A move stores the line it leaves: that finishes the last step, it is none of its own.
    leaves = dispatch(command);
    undo.extendLast(edits_);
    return;
  }
  const bool typing = command == cmd::Character;
  const bool joinsRun =
      typing && typingRun_ && s_.CurLine == typingLine_ && s_.CurCol == typingCol_;
  // While a run goes on, the line is not stored between keys, and the whole run is undone as one
  // step.
  if (!joinsRun) settle();
  TextSnapshot before = snapshot();
  leaves = dispatch(command);
  const bool changed = !edits_.empty() || work != before.work;
  if (changed && joinsRun) {
    undo.extendLast(edits_);
  } else if (changed) {
    undo.changed(std::move(before), std::move(edits_));
    // A vector that was moved from has no defined content, so it is emptied explicitly.
    edits_.clear();
    version_ = nextVersion_++;
  }
  if (typing) {
    typingRun_ = true;
    typingLine_ = s_.CurLine;
    typingCol_ = s_.CurCol;
  } else if (changed) {
    typingRun_ = false;
  }
}
