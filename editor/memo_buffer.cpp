// The text buffer and the line operations every command is built from.
#include <algorithm>
#include <cstring>

#include "editor/memo_engine.h"
#include "platform/platform.h"

using namespace text_bytes;

MemoEngine::MemoEngine(Platform& platform, EditorState& state) : platform_(platform), s_(state) {
  // The lambda holds this, so it works only while the engine stays at its address.
  KeyReader = [this] { return platform_.keyboard.readKey(); };
}

// Takes over the caller's buffer without copying it and starts a fresh session: undo, block marks,
// positions and pending line are all reset. The text's length comes from the first end mark in the
// buffer.
void MemoEngine::SetupEditor(int x1, int y1, int x2, int y2, uint8_t textAttr, uint8_t ctrlAttr,
                             bool insertMode, bool indentMode, bool wordWrap, int tabWidth,
                             int margin, int maxLines, uint16_t bufferSize, uint8_t* buffer) {
  s_.X1 = static_cast<uint8_t>(x1);
  s_.Y1 = static_cast<uint8_t>(y1);
  s_.X2 = static_cast<uint8_t>(x2);
  s_.Y2 = static_cast<uint8_t>(y2);
  s_.TextAttr = textAttr;
  s_.CtrlAttr = ctrlAttr;
  s_.InsertMode = insertMode;
  s_.IndentMode = indentMode;
  s_.WordWrap = wordWrap;
  s_.TabWidth = static_cast<uint8_t>(std::max(1, tabWidth));
  // Margin 0 means the window's width: columns 1 to 80 give 80, before the limit below applies.
  if (margin == 0) margin = x2 - x1 + 1;
  s_.Margin = static_cast<uint8_t>(std::clamp(margin, 1, MaxLineLength));
  s_.MaxLines = static_cast<int16_t>(maxLines <= 0 ? 32767 : std::min(maxLines, 32767));
  s_.BufferSize = bufferSize;
  s_.Buffer = buffer;

  s_.Modified = false;
  undo.clear();
  version_ = savedVersion_ = 0;
  typingRun_ = false;
  blockBegin = blockEnd = 0;
  blockHidden = false;
  s_.CurLine = s_.TopLine = 1;
  s_.CurOffset = s_.TopOffset = 1;
  s_.CurCol = 1;
  s_.CacheLine = s_.CacheOffset = 1;
  s_.ColOffset = 0;
  changesStored = false;
  work.clear();
  stored.clear();

  const void* mark = bufferSize ? std::memchr(buffer, EndMark, bufferSize) : nullptr;
  int pos = mark ? static_cast<int>(static_cast<const uint8_t*>(mark) - buffer) + 1 : 0;
  // A mark at index 5 gives pos 6, so five bytes of text. With no mark, or one in the first byte,
  // the text counts as empty and the first byte is set to the mark.
  if (pos > 1) {
    s_.TextLength = static_cast<uint16_t>(pos);
    int lines = 1;
    for (int p = 1; p + 1 < pos; ++p)
      if (at(p) == CR && at(p + 1) == LF) ++lines;
    s_.LineCount = static_cast<int16_t>(std::min(lines, 32767));
  } else {
    if (bufferSize) buffer[0] = EndMark;
    s_.TextLength = 1;
    s_.LineCount = 1;
  }
}

void MemoEngine::EnableEditorMouse() {
  // A second call changes nothing, and without a mouse the keyboard reader stays in place.
  if (!platform_.mouse.present() || mouseEnabled_) return;
  KeyReader = [this] { return platform_.readKeyOrButton(); };
  platform_.mouse.enableEvents(true);
  mouseEnabled_ = true;
}

void MemoEngine::error(int code) {
  if (ErrorHook) ErrorHook(s_, code);
}

void MemoEngine::markChanged() {
  s_.Modified = true;
  // Needed beside Modified, which loadLine and the edit cycle recompute from this flag.
  changesStored = true;
}

void MemoEngine::resetCache() {
  // The top line is a known position near the cursor and makes later searches short. It serves
  // only while TopOffset is right, which is why linesMoved renews that first.
  if (s_.TopLine >= 1 && s_.TopLine <= s_.CurLine) {
    s_.CacheLine = static_cast<uint16_t>(s_.TopLine);
    s_.CacheOffset = s_.TopOffset;
  } else {
    s_.CacheLine = s_.CacheOffset = 1;
  }
}

// Lines from firstMoved on changed their start: drop positions that may point at them.
void MemoEngine::linesMoved(int firstMoved) {
  // Lines before firstMoved kept their start, so a cached position among them still holds.
  if (s_.CacheLine >= firstMoved) s_.CacheLine = s_.CacheOffset = 1;
  if (s_.TopLine > s_.LineCount) s_.TopLine = s_.LineCount;
  if (s_.TopLine >= firstMoved) {
    if (s_.CacheLine > s_.TopLine) s_.CacheLine = s_.CacheOffset = 1;
    s_.TopOffset = static_cast<uint16_t>(locateLine(s_.TopLine));
  }
  resetCache();
}

// Returns the 1-based position where line n starts, walking forward or back from the cached line
// and caching where it arrives. For n past the end it gives the start of the last line, and the
// cache holds that line's number, not n.
int MemoEngine::locateLine(int n) {
  if (n <= 1) {
    s_.CacheLine = s_.CacheOffset = 1;
    return 1;
  }
  int line = s_.CacheLine, off = s_.CacheOffset;
  if (line < 1 || off < 1 || off > s_.TextLength) line = off = 1;
  while (line < n) {
    int span = s_.TextLength - off + 1;
    const void* lf = span > 0 ? std::memchr(&at(off), LF, static_cast<size_t>(span)) : nullptr;
    if (!lf) break;  // past the last line
    // The LF's index is 0-based, so the next line starts two further on: after "ab" CR LF the LF
    // has index 3 and the next line position 5.
    off = static_cast<int>(static_cast<const uint8_t*>(lf) - s_.Buffer) + 2;
    ++line;
  }
  while (line > n && off > 1) {
    // off - 1 is the LF that ends the line before, so the search for the one before that starts at
    // off - 2.
    int q = off - 2;
    while (q >= 1 && at(q) != LF) --q;
    off = q + 1;
    --line;
  }
  s_.CacheLine = static_cast<uint16_t>(line);
  s_.CacheOffset = static_cast<uint16_t>(off);
  return off;
}

// Length without the line end; the last line runs up to the end mark. For "ab" CR LF at position 1
// the LF is at 4 and the CR at 3, which gives 2.
int MemoEngine::lineLength(int start) const {
  int span = s_.TextLength - start;
  if (span <= 0) return 0;
  const void* lf = std::memchr(&s_.Buffer[start - 1], LF, static_cast<size_t>(span));
  if (!lf) return span;
  int p = static_cast<int>(static_cast<const uint8_t*>(lf) - s_.Buffer) + 1;
  return (p - 1 >= start && at(p - 1) == CR) ? p - 1 - start : p - start;
}

// Reads the buffer, so edits of the current line still pending in work do not show.
std::string MemoEngine::lineText(int n) {
  int start = locateLine(n);
  return std::string(reinterpret_cast<const char*>(&at(start)), static_cast<size_t>(lineLength(start)));
}

// Asks whether n more bytes fit on top of the pending growth of the current line, with 2 to spare.
// TextLength 100, n 1, work 12 and stored 10 need 105. Failure is reported, but room is left for
// the caller to clear.
bool MemoEngine::roomFor(long n) {
  long need = static_cast<long>(s_.TextLength) + 2 + n + static_cast<long>(work.size()) - static_cast<long>(stored.size());
  if (static_cast<long>(s_.BufferSize) >= need) return true;
  error(engine_error::BufferFull);
  return false;
}

bool MemoEngine::lineLimitOk() {
  // maxLinesBoost_ is raised by loadLine for a moment, so that an overlong line can be broken even
  // at the limit.
  if (s_.LineCount < s_.MaxLines + maxLinesBoost_) return true;
  error(engine_error::LinesReached);
  room = false;
  return false;
}

void MemoEngine::store(bool trim) {
  if (trim) trimRight(work);
  if (work == stored) return;
  // Blanks the edit cycle dropped from a line the user did not change stay in the file.
  if (trim && sameButTrailingBlanks(work, stored)) return;
  storeLine();
}

// Unlike store, this also writes when only trailing blanks differ, so that columns in work and in
// the buffer agree before a split.
void MemoEngine::storeTrimmed() {
  trimRight(work);
  if (work != stored) storeLine();
}

// Replaces the stored bytes at CurOffset with work. This relies on stored being exactly what the
// buffer holds there.
void MemoEngine::storeLine() {
  int start = s_.CurOffset;
  long diff = static_cast<long>(work.size()) - static_cast<long>(stored.size());
  // Growth is checked while the line grows; this only keeps the buffer whole if a check missed.
  if (s_.TextLength + diff > s_.BufferSize) {
    error(engine_error::BufferFull);
    return;
  }
  int tailFrom = start + static_cast<int>(stored.size());
  // The tail moves before work is copied, or a longer line would overwrite it. The extra byte
  // takes the end mark along.
  std::memmove(&at(static_cast<int>(tailFrom + diff)), &at(tailFrom), static_cast<size_t>(s_.TextLength - tailFrom + 1));
  if (!work.empty()) std::memcpy(&at(start), work.data(), work.size());
  s_.TextLength = static_cast<uint16_t>(s_.TextLength + diff);
  // Must come before stored is replaced, since the old length is taken from it.
  marksReplaced(start, static_cast<int>(stored.size()), static_cast<int>(work.size()));
  stored = work;
  markChanged();
  // The current line's own start has not moved, only those after it.
  linesMoved(s_.CurLine + 1);
}

// Makes line n the current one and fills work and stored from the buffer. Pending edits are
// dropped, so callers store first, as goToLine does.
void MemoEngine::loadLine(int n, bool wrap) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  int start = locateLine(n);
  s_.CurOffset = static_cast<uint16_t>(start);
  s_.CurLine = static_cast<int16_t>(n);
  work = stored;  // nothing pending while the buffer changes under us
  int len = lineLength(start);
  // Without wrap a line may stay whole up to 255 characters; reformatParagraph needs that for the
  // lines it has just joined.
  int limit = wrap ? MaxLineLength : 255;
  if (len > limit && !ViewOnly) {  // a viewed text is never changed
    // Looks back from the limit for a blank to break at. With limit 10 and a blank in column 8,
    // columns 1 to 7 stay and the blank starts the next line. Without any blank the break falls at
    // the limit.
    int c = limit;
    while (c > 1 && at(start + c - 1) != Blank) --c;
    if (c == 1) c = limit;
    ++maxLinesBoost_;
    bool ok = splitLine(n, c);
    --maxLinesBoost_;
    if (ok) {
      redrawPending = true;
      len = lineLength(start);
      // Both are set before the error is reported, so the hook meets a line that matches the
      // buffer.
      work = stored = std::string(reinterpret_cast<const char*>(&at(start)), static_cast<size_t>(len));
      error(engine_error::LineTooLong);
    }
    // Without room for the break the line stays whole; nothing is cut.
  }
  work = stored = std::string(reinterpret_cast<const char*>(&at(start)), static_cast<size_t>(len));
  loadColumn = s_.CurCol;
  // Nothing is pending on a line just loaded, so only stored changes count.
  s_.Modified = changesStored;
}

// Breaks line n in the buffer before the given column, so the caller must have stored work.
// extraRoom is only asked for, not used: wordWrap needs it for the text it adds next.
bool MemoEngine::splitLine(int n, int column, long extraRoom) {
  if (!lineLimitOk()) return false;
  int start = locateLine(n);
  int len = lineLength(start);
  int p = start + std::clamp(column, 1, len + 1) - 1;
  int q = p;
  while (q > start && at(q - 1) == Blank) --q;
  long grow = 2 - (p - q);
  room = roomFor(grow + extraRoom);
  if (!room) return false;
  // The tail has to move first, or writing CR LF could overwrite its first bytes.
  std::memmove(&at(q + 2), &at(p), static_cast<size_t>(s_.TextLength - p + 1));
  at(q) = CR;
  at(q + 1) = LF;
  marksReplaced(q, p - q, 2);
  s_.LineCount = static_cast<int16_t>(s_.LineCount + 1);
  s_.TextLength = static_cast<uint16_t>(s_.TextLength + grow);
  markChanged();
  linesMoved(n + 1);
  return true;
}

void MemoEngine::joinLine(int n) {
  if (n < 2 || n > s_.LineCount) return;
  int start = locateLine(n);
  std::memmove(&at(start - 2), &at(start), static_cast<size_t>(s_.TextLength - start + 1));
  marksReplaced(start - 2, 2, 0);
  s_.LineCount = static_cast<int16_t>(s_.LineCount - 1);
  s_.TextLength = static_cast<uint16_t>(s_.TextLength - 2);
  markChanged();  // a join changes the text as much as a typed key
  linesMoved(n - 1);
}

// Changes the buffer only. If the current line is hit, work, stored and CurOffset no longer fit,
// and the caller must load a line before the next store.
void MemoEngine::deleteLine(int n) {
  if (n < 1 || n > s_.LineCount) return;
  // A text keeps at least one line, so the only one is emptied and LineCount stays 1.
  if (s_.LineCount == 1) {
    marksReplaced(1, s_.TextLength - 1, 0);
    at(1) = EndMark;
    s_.TextLength = 1;
  } else if (n < s_.LineCount) {
    int start = locateLine(n);
    int next = locateLine(n + 1);
    std::memmove(&at(start), &at(next), static_cast<size_t>(s_.TextLength - next + 1));
    marksReplaced(start, next - start, 0);
    s_.TextLength = static_cast<uint16_t>(s_.TextLength - (next - start));
    s_.LineCount = static_cast<int16_t>(s_.LineCount - 1);
  } else {
    // The last line goes with the line end before it, so the count stays true.
    int start = locateLine(n);
    marksReplaced(start - 2, s_.TextLength - (start - 2), 0);
    at(start - 2) = EndMark;
    s_.TextLength = static_cast<uint16_t>(start - 2);
    s_.LineCount = static_cast<int16_t>(s_.LineCount - 1);
  }
  markChanged();
  linesMoved(n);
}

void MemoEngine::goToLine(int n, bool trimAndBreak) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  // Comes first, because it may still change the buffer and loadLine drops what is pending.
  store(trimAndBreak);
  int h = s_.Y2 - s_.Y1;
  int top = s_.TopLine;
  if (n < top) top = n;
  else if (n > top + h) top = n - h;
  if (top != s_.TopLine) {
    s_.TopLine = static_cast<int16_t>(top);
    s_.TopOffset = static_cast<uint16_t>(locateLine(top));
    redrawPending = true;
  }
  loadLine(n, trimAndBreak);
}

// Moves only the window; CurLine and its loaded text stay as they are.
void MemoEngine::setTopLine(int n) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  store(true);
  s_.TopLine = static_cast<int16_t>(n);
  s_.TopOffset = static_cast<uint16_t>(locateLine(n));
  redrawPending = true;
}

void MemoEngine::checkLimit() {
  if (s_.MaxLines < s_.LineCount) {
    displayAll();
    error(engine_error::LinesExceeded);
  }
}

// Shifts the block marks after oldLen bytes at position at became newLen. For 4 bytes at 10
// replaced by 2, a mark at 20 goes to 18 and one at 13 to 12, the new end. Marks of 0 or less are
// unset and stay so.
void MemoEngine::marksReplaced(int at, int oldLen, int newLen) {
  for (int* m : {&blockBegin, &blockEnd}) {
    if (*m <= 0 || *m < at) continue;
    if (*m >= at + oldLen) *m += newLen - oldLen;
    else *m = at + std::min(*m - at, newLen);
  }
}

bool sameButTrailingBlanks(const std::string& a, const std::string& b) {
  size_t na = a.size(), nb = b.size();
  while (na > 0 && a[na - 1] == ' ') --na;
  while (nb > 0 && b[nb - 1] == ' ') --nb;
  return na == nb && a.compare(0, na, b, 0, nb) == 0;
}

void trimRight(std::string& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  s.resize(n);
}

int leadingBlanks(const std::string& s) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  // A line of blanks alone counts as having no indent, so newLine does not carry it on.
  return k == s.size() ? 0 : static_cast<int>(k);
}

// Splits s between words so that first fits in m characters, and drops the blanks at the break.
// With m 12, "the quick brown" gives "the quick" and "brown".
void splitAtMargin(const std::string& s, int m, std::string& first, std::string& rest) {
  int n = static_cast<int>(s.size());
  if (n <= m) {
    first = s;
    rest.clear();
    return;
  }
  auto ch = [&](int i) { return s[static_cast<size_t>(i - 1)]; };
  // The search runs forward to the end of the word at the margin, so a word that ends exactly
  // there stays on the first line.
  int e = m;
  while (e <= n && ch(e) != ' ') ++e;
  if (e > n) e = n;
  while (e > 0 && ch(e) == ' ') --e;
  if (e > m) {
    while (e > 0 && ch(e) != ' ') --e;
    if (e == 0) e = m;  // a word longer than the margin is cut at it
    else
      while (e > 0 && ch(e) == ' ') --e;
  }
  first = s.substr(0, static_cast<size_t>(e));
  size_t r = static_cast<size_t>(e);
  while (r < s.size() && s[r] == ' ') ++r;
  rest = s.substr(r);
}
