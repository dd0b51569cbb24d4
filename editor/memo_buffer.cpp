// The text buffer and the line operations every command is built from.
#include <algorithm>
#include <cstring>

#include "editor/memo_engine.h"
#include "platform/platform.h"

using namespace text_bytes;

// KeyReader is a replaceable function; EnableEditorMouse swaps it for one that also reports
// buttons.
MemoEngine::MemoEngine(Platform& platform, EditorState& state) : platform_(platform), s_(state) {
  KeyReader = [this] { return platform_.keyboard.readKey(); };
}

// The length of the text is found by its end mark. A buffer without one gets a mark written into
// its first byte, so the caller's memory is changed; with size 0 the buffer is not touched.
void MemoEngine::SetupEditor(const EditorSetup& setup, uint8_t* buffer, uint32_t bufferSize) {
  const void* mark = bufferSize ? std::memchr(buffer, EndMark, bufferSize) : nullptr;
  size_t len = mark ? static_cast<size_t>(static_cast<const uint8_t*>(mark) - buffer) : 0;
  if (!mark && bufferSize) buffer[0] = EndMark;  // no end mark: the text is empty
  SetupEditor(setup, std::string_view(reinterpret_cast<const char*>(buffer), len), bufferSize);
}

void MemoEngine::SetupEditor(const EditorSetup& setup, std::string_view text,
                             uint32_t bufferSize) {
  const EditorWindow& w = setup.window;
  s_.X1 = static_cast<uint8_t>(w.x1);
  s_.Y1 = static_cast<uint8_t>(w.y1);
  s_.X2 = static_cast<uint8_t>(w.x2);
  s_.Y2 = static_cast<uint8_t>(w.y2);
  s_.TextAttr = setup.textAttr;
  s_.CtrlAttr = setup.ctrlAttr;
  s_.InsertMode = setup.insertMode;
  s_.IndentMode = setup.indentMode;
  s_.WordWrap = setup.wordWrap;
  s_.TabWidth = static_cast<uint8_t>(std::max(1, setup.tabWidth));
  // The window's width counts both edge columns: x1 = 1 and x2 = 80 give a margin of 80.
  const int margin = setup.margin == EditorSetup::kWindowWidth ? w.x2 - w.x1 + 1 : setup.margin;
  s_.Margin = static_cast<uint8_t>(std::clamp(margin, 1, MaxLineLength));
  s_.MaxLines = setup.maxLines <= 0 ? EditorSetup::kMostLines : setup.maxLines;
  s_.BufferSize = bufferSize;

  s_.Modified = false;
  undo.clear();
  edits_.clear();
  changeOpen_ = false;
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
  atLoad.clear();

  const size_t mark = text.find(static_cast<char>(EndMark));
  if (mark != std::string_view::npos) text = text.substr(0, mark);
  // The text needs one byte more than its length for the end mark. One that does not fit is not
  // cut but replaced by an empty text: 100 characters need a bufferSize of 101.
  if (bufferSize == 0 || text.size() + 1 > bufferSize) text = {};
  s_.Buffer.assign(text);
  // Positions are 1-based, so size + 1 is the place just after the text. The mark becomes the last
  // byte, and the buffer's size is therefore also the mark's position, 1 for an empty text.
  s_.Buffer.replace(static_cast<uint32_t>(text.size()) + 1, 0, std::string_view("\x1A", 1));
  s_.TextLength = s_.Buffer.size();
  int32_t lines = 1;
  for (size_t p = 0; p + 1 < text.size(); ++p)
    if (text[p] == CR && text[p + 1] == LF) ++lines;
  s_.LineCount = lines;
}

void MemoEngine::EnableEditorMouse() {
  if (!platform_.mouse.present() || mouseEnabled_) return;
  KeyReader = [this] { return platform_.readKeyOrButton(); };
  platform_.mouse.enableEvents(true);
  mouseEnabled_ = true;
}

void MemoEngine::error(EngineError e) {
  if (ErrorHook) ErrorHook(s_, e);
}

// Both flags are needed: loadLine sets Modified back to changesStored, so a stored change that
// raised Modified alone would be forgotten at the next line.
void MemoEngine::markChanged() {
  s_.Modified = true;
  changesStored = true;
}

void MemoEngine::resetCache() {
  if (s_.TopLine >= 1 && s_.TopLine <= s_.CurLine) {
    s_.CacheLine = s_.TopLine;
    s_.CacheOffset = s_.TopOffset;
  } else {
    s_.CacheLine = s_.CacheOffset = 1;
  }
}

// Lines from firstMoved on changed their start: drop positions that may point at them.
void MemoEngine::linesMoved(int firstMoved) {
  if (s_.CacheLine >= firstMoved) s_.CacheLine = s_.CacheOffset = 1;
  if (s_.TopLine > s_.LineCount) s_.TopLine = s_.LineCount;
  if (s_.TopLine >= firstMoved) {
    if (s_.CacheLine > s_.TopLine) s_.CacheLine = s_.CacheOffset = 1;
    s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  }
  resetCache();
}

// Returns the 1-based position where line n starts, walking from the cached line in whichever
// direction is needed. For n past the end it stops at the last line and caches that line's real
// number.
int MemoEngine::locateLine(int n) {
  if (n <= 1) {
    s_.CacheLine = s_.CacheOffset = 1;
    return 1;
  }
  int line = s_.CacheLine, off = static_cast<int>(s_.CacheOffset);
  if (line < 1 || off < 1 || off > static_cast<int>(s_.TextLength)) line = off = 1;
  while (line < n) {
    uint32_t lf = s_.Buffer.find(LF, static_cast<uint32_t>(off), s_.TextLength + 1);
    if (!lf) break;  // past the last line
    off = static_cast<int>(lf) + 1;
    ++line;
  }
  while (line > n && off > 1) {
    uint32_t lf = off > 2 ? s_.Buffer.findBack(LF, 1, static_cast<uint32_t>(off - 1)) : 0;
    off = static_cast<int>(lf) + 1;
    --line;
  }
  s_.CacheLine = line;
  s_.CacheOffset = static_cast<uint32_t>(off);
  return off;
}

// The length leaves out the line end; the last line runs up to the end mark. A start at or past
// the mark gives 0.
int MemoEngine::lineLength(int start) const {
  int span = static_cast<int>(s_.TextLength) - start;
  if (span <= 0) return 0;
  uint32_t lf = s_.Buffer.find(LF, static_cast<uint32_t>(start), s_.TextLength);
  if (!lf) return span;
  int p = static_cast<int>(lf);
  return (p - 1 >= start && at(p - 1) == CR) ? p - 1 - start : p - start;
}

// Reads the buffer, so edits still pending in work are not seen until they are stored.
std::string MemoEngine::lineText(int n) {
  int start = locateLine(n);
  return s_.Buffer.copy(static_cast<uint32_t>(start), static_cast<uint32_t>(lineLength(start)));
}

// The old bytes are copied into the edit record before they are overwritten. Block marks,
// LineCount and the line cache are left to the caller.
void MemoEngine::replaceBytes(int pos, int oldLen, std::string_view bytes) {
  const uint32_t p = static_cast<uint32_t>(pos);
  edits_.push_back(
      TextEdit{p, s_.Buffer.copy(p, static_cast<uint32_t>(oldLen)), std::string(bytes)});
  s_.Buffer.replace(p, static_cast<uint32_t>(oldLen), bytes);
  s_.TextLength = s_.Buffer.size();
}

// Counts the pending growth of the current line as well, since it must still fit when stored. With
// TextLength 100, n = 2 and a line that grew by 3, the need is 107, two spare bytes included.
bool MemoEngine::roomFor(long n) {
  int64_t need = static_cast<int64_t>(s_.TextLength) + 2 + n + static_cast<int64_t>(work.size()) -
                 static_cast<int64_t>(stored.size());
  if (static_cast<int64_t>(s_.BufferSize) >= need) return true;
  error(EngineError::BufferFull);
  return false;
}

bool MemoEngine::lineLimitOk() {
  if (s_.LineCount < s_.MaxLines + maxLinesBoost_) return true;
  error(EngineError::LinesReached);
  room = false;
  return false;
}

// With trim false any difference is written, trailing blanks included. With trim true, stored "ab
// " against work "ab" leaves the buffer as it is.
void MemoEngine::store(bool trim) {
  if (trim) trimRight(work);
  if (work == stored) return;
  // Blanks the edit cycle dropped from a line the user did not change stay in the file.
  if (trim && sameButTrailingBlanks(work, stored)) return;
  storeLine();
}

// Unlike store(true), this also writes a line that lost nothing but trailing blanks.
void MemoEngine::storeTrimmed() {
  trimRight(work);
  if (work != stored) storeLine();
}

// CurOffset and stored must still describe the bytes in the buffer, because they say what is
// replaced. When the buffer is full, work keeps its text and stays pending.
void MemoEngine::storeLine() {
  int start = static_cast<int>(s_.CurOffset);
  long diff = static_cast<long>(work.size()) - static_cast<long>(stored.size());
  // Growth is checked while the line grows; this only keeps the buffer whole if a check missed.
  if (s_.TextLength + diff > s_.BufferSize) {
    error(EngineError::BufferFull);
    return;
  }
  replaceBytes(start, static_cast<int>(stored.size()), work);
  marksReplaced(start, static_cast<int>(stored.size()), static_cast<int>(work.size()));
  stored = work;
  markChanged();
  // The current line still starts where it did; only the lines after it have shifted.
  linesMoved(s_.CurLine + 1);
}

void MemoEngine::loadLine(int n, bool wrap) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  int start = locateLine(n);
  s_.CurOffset = static_cast<uint32_t>(start);
  s_.CurLine = n;
  // Pending edits are dropped here, so a caller that wants them kept must store first, as goToLine
  // does. It also makes the pending growth zero for the room check in splitLine.
  work = stored;  // nothing pending while the buffer changes under us
  int len = lineLength(start);
  int limit = wrap ? MaxLineLength : 255;
  if (len > limit && !ViewOnly) {  // a viewed text is never changed
    int c = limit;
    while (c > 1 && at(start + c - 1) != Blank) --c;
    // No blank was found after column 1, so the break falls at the limit itself.
    if (c == 1) c = limit;
    // Raises the line limit by one for this break, so a text already at MaxLines can still have
    // its long line broken.
    ++maxLinesBoost_;
    bool ok = splitLine(n, c);
    --maxLinesBoost_;
    if (ok) {
      redrawPending = true;
      len = lineLength(start);
      error(EngineError::LineTooLong);
    }
    // Without room for the break the line stays whole; nothing is cut.
  }
  work = stored = s_.Buffer.copy(static_cast<uint32_t>(start), static_cast<uint32_t>(len));
  atLoad = work;
  loadColumn = s_.CurCol;
  s_.Modified = changesStored;
}

// Breaks line n in front of column and drops the blanks before the break. For "ab  cd" and column
// 5 the two blanks give way to CR LF, so the text does not grow; without blanks it grows by 2. The
// column may be one past the line's end, which adds an empty line after it.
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
  replaceBytes(q, p - q, "\r\n");
  marksReplaced(q, p - q, 2);
  s_.LineCount = s_.LineCount + 1;
  markChanged();
  linesMoved(n + 1);
  return true;
}

void MemoEngine::joinLine(int n) {
  if (n < 2 || n > s_.LineCount) return;
  int start = locateLine(n);
  // The two bytes before the line's start are the CR LF of the line above.
  replaceBytes(start - 2, 2, {});
  marksReplaced(start - 2, 2, 0);
  s_.LineCount = s_.LineCount - 1;
  markChanged();  // a join changes the text as much as a typed key
  linesMoved(n - 1);
}

// Only the buffer, the marks and the line data change here; work, stored and CurOffset do not, so
// the caller has to load a line afterwards.
void MemoEngine::deleteLine(int n) {
  if (n < 1 || n > s_.LineCount) return;
  if (s_.LineCount == 1) {
    // The marks go first because replaceBytes changes TextLength, which both calls use. The end
    // mark stays and LineCount remains 1.
    marksReplaced(1, static_cast<int>(s_.TextLength) - 1, 0);
    replaceBytes(1, static_cast<int>(s_.TextLength) - 1, {});
  } else if (n < s_.LineCount) {
    int start = locateLine(n);
    int next = locateLine(n + 1);
    replaceBytes(start, next - start, {});
    marksReplaced(start, next - start, 0);
    s_.LineCount = s_.LineCount - 1;
  } else {
    // The last line goes with the line end before it, so the count stays true.
    int start = locateLine(n);
    const int from = start - 2, len = static_cast<int>(s_.TextLength) - from;
    marksReplaced(from, len, 0);
    replaceBytes(from, len, {});
    s_.LineCount = s_.LineCount - 1;
  }
  markChanged();
  linesMoved(n);
}

void MemoEngine::goToLine(int n, bool trimAndBreak) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  store(trimAndBreak);
  int h = s_.Y2 - s_.Y1;
  int top = s_.TopLine;
  if (n < top) top = n;
  else if (n > top + h) top = n - h;
  if (top != s_.TopLine) {
    s_.TopLine = top;
    s_.TopOffset = static_cast<uint32_t>(locateLine(top));
    redrawPending = true;
  }
  loadLine(n, trimAndBreak);
}

void MemoEngine::setTopLine(int n) {
  n = std::clamp(n, 1, static_cast<int>(s_.LineCount));
  // Storing can shift line starts, so it comes before the new top line is located.
  store(true);
  s_.TopLine = n;
  s_.TopOffset = static_cast<uint32_t>(locateLine(n));
  redrawPending = true;
}

void MemoEngine::checkLimit() {
  if (s_.MaxLines < s_.LineCount) {
    displayAll();
    error(EngineError::LinesExceeded);
  }
}

// A mark of 0 is unset. With 4 bytes at position 10 replaced by 2, a mark at 20 moves to 18, one
// at 13 is held at 12, and one at 9 stays.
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

// A line of blanks only counts as having none.
int leadingBlanks(const std::string& s) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  return k == s.size() ? 0 : static_cast<int>(k);
}

// Breaks s so that first ends with a whole word within m columns. "hello world foo" with m = 8
// finds the end of "world" at 11, past the margin, so it steps back over that word and its blank:
// first is "hello", rest is "world foo".
void splitAtMargin(const std::string& s, int m, std::string& first, std::string& rest) {
  int n = static_cast<int>(s.size());
  if (n <= m) {
    first = s;
    rest.clear();
    return;
  }
  auto ch = [&](int i) { return s[static_cast<size_t>(i - 1)]; };
  int e = m;
  while (e <= n && ch(e) != ' ') ++e;
  if (e > n) e = n;
  while (e > 0 && ch(e) == ' ') --e;
  if (e > m) {
    const int wordEnd = e;
    while (e > 0 && ch(e) != ' ') --e;
    if (e == 0) e = wordEnd;  // a word longer than the margin stays whole on its line
    else
      while (e > 0 && ch(e) == ' ') --e;
  }
  first = s.substr(0, static_cast<size_t>(e));
  size_t r = static_cast<size_t>(e);
  while (r < s.size() && s[r] == ' ') ++r;
  rest = s.substr(r);
}
