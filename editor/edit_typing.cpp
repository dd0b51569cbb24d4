// Typing, new line, word wrap at the margin and paragraph reformatting.
#include <algorithm>

#include "editor/memo_engine.h"

void MemoEngine::typeChar(uint8_t c) {
  const int L = static_cast<int>(work.size());
  const int col = s_.CurCol;
  if (col > MaxLineLength) return error(EngineError::LineFull);
  // Fills the gap up to the cursor: length 4 and column 8 give three blanks and the character,
  // four bytes in all, which is the col - L asked of roomFor.
  auto putPastEnd = [&] {
    work.resize(static_cast<size_t>(col - 1), ' ');
    work.push_back(static_cast<char>(c));
  };
  if (!s_.InsertMode) {
    if (col <= L) work[static_cast<size_t>(col - 1)] = static_cast<char>(c);
    else if (c != ' ' && roomFor(col - L)) putPastEnd();
    s_.CurCol = static_cast<uint8_t>(col + 1);
  } else {
    if (L >= MaxLineLength) return error(EngineError::LineFull);
    if (col > L) {
      // A blank typed past the end just moves the cursor, so no trailing blanks pile up.
      if (c == ' ') {
        s_.CurCol = static_cast<uint8_t>(col + 1);
      } else if (roomFor(col - L)) {
        putPastEnd();
        s_.CurCol = static_cast<uint8_t>(col + 1);
      }
    } else if (roomFor(1)) {
      work.insert(work.begin() + (col - 1), static_cast<char>(c));
      s_.CurCol = static_cast<uint8_t>(col + 1);
    }
  }
  // Both must be past the margin: a cursor out there beyond a short line leaves nothing to wrap.
  if (s_.WordWrap && s_.CurCol > s_.Margin && static_cast<int>(work.size()) > s_.Margin) {
    wordWrap(true);
    redrawPending = true;
  }
}

void MemoEngine::newLine() {
  // Counted before the line is split, as the new line's column depends on it.
  const int k = leadingBlanks(work);
  if (s_.InsertMode) {
    if (s_.IndentMode && s_.CurCol <= static_cast<int>(work.size()) && k > 0) {
      // The indent of the moved text needs room like any other growth.
      if (!roomFor(k)) {
        room = false;
        return;
      }
      // Blanks put in at the cursor go down with the tail, which gives the new line the same
      // indent.
      work.insert(static_cast<size_t>(s_.CurCol - 1), static_cast<size_t>(k), ' ');
    }
    // splitLine works on the stored text, so the line is stored first. Trimming may leave the
    // cursor past the end, and it is then pulled back to it.
    storeTrimmed();
    if (s_.CurCol > static_cast<int>(work.size()))
      s_.CurCol = static_cast<uint8_t>(work.size() + 1);
    splitLine(s_.CurLine, s_.CurCol);
  }
  if (!room) return;
  goToLine(s_.CurLine + 1, true);
  s_.CurCol = static_cast<uint8_t>(s_.IndentMode && s_.InsertMode ? k + 1 : 1);
  loadColumn = s_.CurCol;
  if (s_.InsertMode) redrawPending = true;
}

bool MemoEngine::wordWrap(bool whileTyping) {
  const std::string whole = work;
  std::string first, rest;
  splitAtMargin(whole, s_.Margin, first, rest);
  // One word longer than the margin, with nothing after it: there is nothing to wrap.
  if (rest.empty()) return false;
  if (!lineLimitOk()) return false;
  if (s_.IndentMode) {
    int k = 0;
    while (k < static_cast<int>(first.size()) && first[static_cast<size_t>(k)] == ' ') ++k;
    if (k > 0) rest.insert(0, static_cast<size_t>(k), ' ');
  }
  // Keeps the cursor at the same distance from the end of the text. With 70 characters, the cursor
  // at 71 and a rest of 5, it lands in column 6. A cursor that was in the first part goes to
  // column 1.
  int newCol =
      std::max(1, static_cast<int>(rest.size()) - (static_cast<int>(whole.size()) - s_.CurCol));
  // The first part is stored alone, the split at its end opens an empty line, and the rest is then
  // stored there. If the split fails, the whole line is put back below.
  work = first;
  store(true);
  displayRow(cursorScreenRow());
  // The room asked for covers the rest that comes back below, indent included.
  if (splitLine(s_.CurLine, static_cast<int>(work.size()) + 1, static_cast<long>(rest.size()))) {
    goToLine(s_.CurLine + 1, whileTyping);
    work = rest;
    store(true);
    s_.ColOffset = 0;
    s_.CurCol = static_cast<uint8_t>(std::min(newCol, 255));
    loadColumn = s_.CurCol;
    return true;
  }
  work = whole;
  store(true);
  return false;
}

void MemoEngine::reformatParagraph() {
  store(true);
  if (work.empty()) {
    goToLine(s_.CurLine + 1, true);
    return;
  }
  // The limit is lifted because wrapping can add a line before a later join takes one away. It
  // must be restored before returning.
  const int32_t savedMaxLines = s_.MaxLines;
  s_.MaxLines = 32767;
  while (s_.CurLine < s_.LineCount && room) {
    while (static_cast<int>(work.size()) > s_.Margin && room && wordWrap(false)) {
    }
    if (room) {
      // From here room also tells whether the paragraph goes on: an empty next line, or an
      // indented one if IndentEndsParagraph is set, ends the loop.
      int next = locateLine(s_.CurLine + 1);
      room = lineLength(next) != 0;
      if (room && IndentEndsParagraph) room = at(next) != ' ';
    }
    if (!room) break;
    // This blank separates the last word from the joined text, which then starts at index i - 1.
    // Its leading blanks are removed there so that just one remains.
    work.push_back(' ');
    const size_t i = work.size() + 1;
    store(false);
    joinLine(s_.CurLine + 1);
    loadLine(s_.CurLine, false);
    while (work.size() > i && work[i - 1] == ' ') work.erase(i - 1, 1);
    trimRight(work);
  }
  // The loop may have ended with room cleared by the paragraph's end, which would stop the last
  // wrap below.
  room = true;
  while (static_cast<int>(work.size()) > s_.Margin && room && wordWrap(false)) {
  }
  redrawPending = true;
  goToLine(s_.CurLine + 1, true);
  s_.CurCol =
      static_cast<uint8_t>(s_.CurLine == s_.LineCount ? std::min<size_t>(work.size() + 1, 255) : 1);
  loadColumn = s_.CurCol;
  s_.MaxLines = savedMaxLines;
}

void MemoEngine::reformatAll() {
  // A length of 1 is a text with nothing but its end mark.
  if (s_.TextLength == 1) return;
  startOfText();
  while (s_.CurLine < s_.LineCount) reformatParagraph();
  // A paragraph that starts on the last line is reformatted too.
  if (static_cast<int>(work.size()) > s_.Margin) reformatParagraph();
}
