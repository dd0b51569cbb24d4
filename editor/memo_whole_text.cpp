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
    // The CR of a line end is not counted, so a line of exactly limit characters passes.
    if (lf != std::string::npos && len > 0 && t[end - 1] == '\r') --len;
    if (static_cast<int>(len) > limit) ++count;
    if (lf == std::string::npos) return count;
    start = lf + 1;
  }
}

// Empty text is one line, and "ab\r\n" is two.
int lineCountOf(const std::string& t) {
  int lines = 1;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\r' && t[i + 1] == '\n') ++lines;
  return lines;
}

}  // namespace

std::string MemoEngine::text() {
  store(true);
  return std::string(reinterpret_cast<const char*>(s_.Buffer), s_.TextLength - 1u);
}

int MemoEngine::cursorPosition() {
  store(true);
  int len = lineLength(s_.CurOffset);
  // The cursor may stand past the line's end. With the line at 5, length 3 and column 10, the
  // result is 8, just after its last character.
  return s_.CurOffset + std::min(s_.CurCol - 1, len);
}

void MemoEngine::goToPosition(int pos) {
  store(true);
  // The highest position is that of the end mark.
  pos = std::clamp(pos, 1, static_cast<int>(s_.TextLength));
  int line = 1, start = 1;
  for (int p = 1; p < pos; ++p)
    if (at(p) == LF) {
      ++line;
      start = p + 1;
    }
  goToLine(line, true);
  s_.CurCol = static_cast<uint8_t>(std::min(pos - start + 1, 255));
  loadColumn = s_.CurCol;
}

bool MemoEngine::setText(const std::string& t, int cursorPos) {
  store(true);
  if (t.size() + 3 > s_.BufferSize) {
    error(engine_error::BufferFull);
    return false;
  }
  const int lines = lineCountOf(t);
  if (lines > s_.MaxLines) {
    error(engine_error::LinesReached);
    return false;
  }
  // Compares counts instead of refusing any long line, so a text that already has some can still
  // be changed as long as their number does not grow.
  if (linesOver(t, MaxLineLength) > linesOver(text(), MaxLineLength)) {
    error(engine_error::LineWouldBeTooLong);
    return false;
  }
  std::memcpy(s_.Buffer, t.data(), t.size());
  s_.Buffer[t.size()] = EndMark;
  s_.TextLength = static_cast<uint16_t>(t.size() + 1);
  s_.LineCount = static_cast<int16_t>(lines);
  s_.CacheLine = s_.CacheOffset = 1;
  s_.TopLine = static_cast<int16_t>(std::min<int>(s_.TopLine, s_.LineCount));
  s_.TopOffset = static_cast<uint16_t>(locateLine(s_.TopLine));
  s_.CurLine = static_cast<int16_t>(std::min<int>(s_.CurLine, s_.LineCount));
  s_.CurOffset = static_cast<uint16_t>(locateLine(s_.CurLine));
  // Both copies must match the new text, or the store in goToPosition would write the old line
  // into it.
  work = stored = lineText(s_.CurLine);
  markChanged();
  goToPosition(cursorPos);
  redrawPending = true;
  return true;
}

// Nothing is stored first: the buffer, with its end mark, and the working line are kept
// separately, so restore() brings back an edit in progress too.
TextSnapshot MemoEngine::snapshot() {
  TextSnapshot s;
  s.text.assign(reinterpret_cast<const char*>(s_.Buffer), s_.TextLength);
  s.work = work;
  s.stored = stored;
  s.lineCount = s_.LineCount;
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

// The working line counts as well, since typing can change it while the buffer stays the same.
// Cursor moves do not count.
bool MemoEngine::sameText(const TextSnapshot& s) const {
  return s.text.size() == s_.TextLength && work == s.work &&
         std::memcmp(s.text.data(), s_.Buffer, s_.TextLength) == 0;
}

void MemoEngine::restore(const TextSnapshot& s) {
  std::memcpy(s_.Buffer, s.text.data(), s.text.size());
  s_.TextLength = static_cast<uint16_t>(s.text.size());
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

void MemoEngine::recordChange(TextSnapshot before) {
  undo.changed(std::move(before));
  // Numbers are not reused: after undoing from 3 to 2, the next change gets 4, so it cannot pass
  // for a saved version 3.
  version_ = nextVersion_++;
}

bool MemoEngine::undoChange() {
  // The present state is handed over so that a redo can return to it.
  auto back = undo.undo(snapshot());
  if (!back) return false;
  restore(*back);
  return true;
}

bool MemoEngine::redoChange() {
  auto forward = undo.redo(snapshot());
  if (!forward) return false;
  restore(*forward);
  return true;
}

void MemoEngine::textSaved() {
  savedVersion_ = version_;
  // Without this the next key could join the run, get no version of its own, and leave the text
  // looking saved after an undo or redo.
  typingRun_ = false;
}

void MemoEngine::dispatchRecorded(uint8_t command, bool& leaves) {
  const bool exits = command == cmd::Quit || (command >= cmd::FirstExit && command <= cmd::LastExit);
  if (exits || ViewOnly || command == cmd::Undo || command == cmd::Redo) {
    leaves = dispatch(command);
    return;
  }
  const bool typing = command == cmd::Character;
  // A key continues the run only where the last one left the cursor, so typing elsewhere starts a
  // new history entry.
  const bool joinsRun = typing && typingRun_ && s_.CurLine == typingLine_ && s_.CurCol == typingCol_;
  TextSnapshot before = snapshot();
  leaves = dispatch(command);
  const bool changed = !sameText(before);
  if (changed && !joinsRun) recordChange(std::move(before));
  if (typing) {
    typingRun_ = true;
    typingLine_ = s_.CurLine;
    typingCol_ = s_.CurCol;
  } else if (changed) {
    // Only a change ends the run here; after a plain move, the position check decides.
    typingRun_ = false;
  }
}
