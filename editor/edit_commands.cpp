// The commands of the edit cycle: moving, deleting, modes, the mouse click.
#include <algorithm>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
// First and last scan line of the cursor: 0 to 7 fills the character cell.
constexpr uint8_t kBlockCursor[2] = {0, 7};
}

// Applies one command to work, the editable copy of the cursor's line, and to the state in s_. The
// result is true for Quit and the exit commands, which store the line first, and false otherwise.
// Columns count from 1, so L + 1 is the place just after the text.
bool MemoEngine::dispatch(uint8_t command) {
  const int L = static_cast<int>(work.size());
  int col = s_.CurCol;
  // Commands that change the text do nothing when only viewing.
  if (ViewOnly) {
    // Literal is not in this list because it has to take its second key from the keyboard even
    // when viewing. literal() reads that key and then drops it; otherwise it would run as a
    // command of its own.
    switch (command) {
      case cmd::Character:
      case cmd::NewLine:
      case cmd::DeleteLeft:
      case cmd::DeleteChar:
      case cmd::DeleteToEnd:
      case cmd::DeleteLine:
      case cmd::DeleteWord:
      case cmd::BlockCopy:
      case cmd::BlockMove:
      case cmd::BlockDelete:
      case cmd::Undo:
      case cmd::Redo: return false;
      default: break;
    }
  }
  switch (command) {
    case cmd::Character: typeByte(static_cast<uint8_t>(lastKey & 0xFF), lastKey); break;
    case cmd::Literal: literal(); break;
    case cmd::NewLine: newLine(); break;
    case cmd::Quit: store(true); return true;
    // Text and column go back together, so the cursor stands where it was when loadColumn was last
    // set.
    case cmd::RestoreLine:
      work = atLoad;
      s_.CurCol = static_cast<uint8_t>(loadColumn);
      break;
    case cmd::LineStart: s_.CurCol = 1; break;
    // The column is kept in one byte, so a line of 255 characters stops at 255 and not at 256.
    case cmd::LineEnd: s_.CurCol = static_cast<uint8_t>(std::min(L + 1, 255)); break;
    case cmd::Left:
      if (col > 1) s_.CurCol = static_cast<uint8_t>(col - 1);
      break;
    // The cursor may go past the end of the text. typeChar fills the gap with blanks once a
    // character is typed there.
    case cmd::Right: s_.CurCol = static_cast<uint8_t>(std::min(col + 1, 255)); break;
    case cmd::Up:
      if (s_.CurLine > 1) goToLine(s_.CurLine - 1, true);
      break;
    case cmd::Down:
      if (s_.CurLine < s_.LineCount) goToLine(s_.CurLine + 1, true);
      break;
    case cmd::ViewUp: viewUp(); break;
    case cmd::ViewDown: viewDown(); break;
    case cmd::PageUp: pageUp(); break;
    case cmd::PageDown: pageDown(); break;
    case cmd::WindowTop: goToLine(s_.TopLine, true); break;
    case cmd::WindowBottom: goToLine(s_.TopLine + s_.Y2 - s_.Y1, true); break;
    case cmd::TextStart: startOfText(); break;
    case cmd::TextEnd: {
      int h = s_.Y2 - s_.Y1;
      if (s_.CurLine < s_.LineCount - h) setTopLine(s_.LineCount - h);
      goToLine(s_.LineCount, true);
      s_.CurCol = static_cast<uint8_t>(std::min<size_t>(work.size() + 1, 255));
      // Set after the cursor has its final column, so that RestoreLine comes back here.
      loadColumn = s_.CurCol;
      break;
    }
    case cmd::WordLeft: wordLeft(); break;
    case cmd::WordRight: wordRight(); break;
    case cmd::DeleteLeft: deleteLeft(); break;
    case cmd::DeleteChar:
      // Past the end there is no character to remove. deleteWord then takes its joining branch and
      // pulls up the next line.
      if (col <= L) work.erase(static_cast<size_t>(col - 1), 1);
      else if (DeleteJoinsLines) deleteWord();
      break;
    case cmd::DeleteToEnd:
      // Keeps the characters before the cursor: column 4 of "abcdef" leaves "abc".
      if (col <= L) work.resize(static_cast<size_t>(col - 1));
      break;
    case cmd::DeleteLine: deleteLineCommand(); break;
    case cmd::DeleteWord: deleteWord(); break;
    case cmd::Tab: tab(); break;
    case cmd::ToggleInsert:
      s_.InsertMode = !s_.InsertMode;
      setModeCursor();
      platform_.keyboard.insertFlag = s_.InsertMode;
      break;
    case cmd::ToggleIndent: s_.IndentMode = !s_.IndentMode; break;
    case cmd::ToggleWrap: s_.WordWrap = !s_.WordWrap; break;
    case cmd::ReformatParagraph:
      // Reformatting breaks lines at the margin, so it is refused while wrap is off.
      // reformatParagraph raises MaxLines while it runs, so the limit is checked after it has put
      // the old value back.
      if (s_.WordWrap) {
        reformatParagraph();
        checkLimit();
      } else {
        error(EngineError::WrapOff);
      }
      break;
    case cmd::ReformatAll:
      if (s_.WordWrap) {
        reformatAll();
        checkLimit();
      } else {
        error(EngineError::WrapOff);
      }
      break;
    case cmd::Help: break;
    case cmd::MouseClick: mouseClick(); break;
    // The marks are text positions counted from 1, and 0 stands for no mark, which is why the two
    // jump commands test for a value above 0.
    case cmd::BlockBegin:
      blockBegin = cursorPosition();
      blockHidden = false;
      redrawPending = true;
      break;
    case cmd::BlockEnd:
      blockEnd = cursorPosition();
      blockHidden = false;
      redrawPending = true;
      break;
    case cmd::BlockHide:
      blockHidden = !blockHidden;
      redrawPending = true;
      break;
    case cmd::GoBlockBegin:
      if (blockBegin > 0) goToPosition(blockBegin);
      break;
    case cmd::GoBlockEnd:
      if (blockEnd > 0) goToPosition(blockEnd);
      break;
    case cmd::BlockCopy: blockCopy(false); break;
    case cmd::BlockMove: blockCopy(true); break;
    case cmd::BlockDelete: blockDelete(); break;
    case cmd::Undo:
      if (!undoChange()) error(EngineError::NothingToUndo);
      break;
    case cmd::Redo:
      if (!redoChange()) error(EngineError::NothingToUndo);
      break;
    default:
      // RunEditor returns the command that ended it, so the caller can tell which exit key was
      // used.
      if (command >= cmd::FirstExit && command <= cmd::LastExit) {
        store(true);
        return true;
      }
      break;
  }
  return false;
}

void MemoEngine::literal() {
  if (s_.CtrlAttr == s_.TextAttr) return;  // a control character could not be seen
  platform_.screen.setCursorShape(kBlockCursor[0], kBlockCursor[1]);
  // The block cursor shows that a key is awaited. The normal shape is set again right after the
  // read, before any of the returns below.
  uint16_t key = KeyReader();
  setModeCursor();
  if (ViewOnly) return;
  // The low byte is the character. 0x4800 has low byte 0 and is refused, while the word 0x0000
  // passes as byte 0.
  uint8_t c = static_cast<uint8_t>(key & 0xFF);
  // A function key, an Alt key or a mouse button has no character to insert.
  if (c == 0 && key != 0) return error(EngineError::NotACharacter);
  // They would break the buffer: lines are found by LF, the text ends at 0x1A.
  if (c == text_bytes::LF) return error(EngineError::LiteralLineEnd);
  if (c == text_bytes::EndMark) return error(EngineError::LiteralEndMark);
  typeByte(c, key);
}

void MemoEngine::typeByte(uint8_t c, uint16_t key) {
  // The program turns what was typed into a byte of the file's character set, or refuses it
  // and says why.
  if (TypedByte && !TypedByte(key, c)) return;
  // Tested after the hook, so that a program with its own conversion still gets to see an unmapped
  // key.
  if (key == keys::Unmapped && !TypedByte) return;  // no byte to put in
  typeChar(c);
}

void MemoEngine::startOfText() {
  setTopLine(1);
  goToLine(1, true);
  s_.CurCol = 1;
  loadColumn = 1;
  redrawPending = true;
}

void MemoEngine::viewUp() {
  if (s_.TopLine <= 1) return;
  store(true);
  s_.TopLine = s_.TopLine - 1;
  s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  redrawPending = true;
  int last = s_.TopLine + s_.Y2 - s_.Y1;
  if (s_.CurLine > last) goToLine(last, true);
}

void MemoEngine::viewDown() {
  if (s_.TopLine >= s_.LineCount) return;
  // The line is stored before the offset is looked up. If the cursor is on the top row, the new
  // top line lies after it, and its offset depends on the edited length.
  store(true);
  s_.TopLine = s_.TopLine + 1;
  s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  redrawPending = true;
  if (s_.CurLine < s_.TopLine) goToLine(s_.TopLine, true);
}

void MemoEngine::pageUp() {
  // One line less than the window height, so one line of the old page stays in view.
  int h = s_.Y2 - s_.Y1;
  if (s_.TopLine > 1) {
    if (h > s_.CurLine) {
      setTopLine(1);
      goToLine(1, true);
    } else {
      // Taken before setTopLine changes the top, so the cursor keeps its row. With 20 rows, top 50
      // and cursor 55, the new top is 31 and the cursor goes to 36.
      int d = s_.CurLine - s_.TopLine;
      setTopLine(std::max(1, s_.TopLine - h));
      goToLine(s_.TopLine + d, true);
    }
  } else {
    goToLine(1, true);
  }
}

void MemoEngine::pageDown() {
  const int rows = s_.Y2 - s_.Y1 + 1;
  // The window never scrolls past the point where the last line is its last row: a page down
  // from there goes to the last line, leaving no empty window behind.
  const int lastTop = std::max(1, s_.LineCount - rows + 1);
  if (s_.TopLine >= lastTop) {
    goToLine(s_.LineCount, true);
    return;
  }
  const int d = s_.CurLine - s_.TopLine;
  // With 100 lines and 20 rows lastTop is 81: from top 1 the window moves to 20, but from top 70
  // it stops at 81 and not at 89.
  setTopLine(std::min(s_.TopLine + rows - 1, lastTop));
  goToLine(std::min(s_.TopLine + d, s_.LineCount), true);
}

void MemoEngine::wordLeft() {
  int L = static_cast<int>(work.size());
  // Columns count from 1 and the string from 0. The callers test the bounds before they use it.
  auto ch = [&](int c) { return work[static_cast<size_t>(c - 1)]; };
  int c = s_.CurCol;
  if (c > 1) {
    // Skips back over blanks and the empty space past the end, then over the word, and stops on
    // the blank before it or at 0. In "one two" with the cursor in column 8, c stops at 4 and the
    // cursor goes to 5.
    --c;
    while (c >= 1 && (c > L || ch(c) == ' ')) --c;
    while (c >= 1 && ch(c) != ' ') --c;
    s_.CurCol = static_cast<uint8_t>(c + 1);
  } else if (s_.CurLine > 1) {
    goToLine(s_.CurLine - 1, true);
    s_.CurCol = static_cast<uint8_t>(std::min<size_t>(work.size() + 1, 255));
    loadColumn = s_.CurCol;
  }
}

void MemoEngine::wordRight() {
  int L = static_cast<int>(work.size());
  auto ch = [&](int c) { return work[static_cast<size_t>(c - 1)]; };
  int c = s_.CurCol;
  if (c <= L) {
    // In "one two" from column 1, c stops on the blank at 4 and then on 't' at 5. From column 5 it
    // runs to 8, just past the text.
    ++c;
    while (c <= L && ch(c) != ' ') ++c;
    while (c <= L && ch(c) == ' ') ++c;
    // Past the last word of a 255-byte line: column 256 does not fit the column byte.
    s_.CurCol = static_cast<uint8_t>(std::min(c, 255));
  } else if (s_.CurLine < s_.LineCount) {
    goToLine(s_.CurLine + 1, true);
    s_.CurCol = 1;
    loadColumn = 1;
  }
}

void MemoEngine::deleteLeft() {
  int L = static_cast<int>(work.size());
  if (s_.CurCol > 1) {
    // Past the end of the text the cursor just steps back, as there is nothing there to erase.
    s_.CurCol = static_cast<uint8_t>(s_.CurCol - 1);
    if (s_.CurCol <= L) work.erase(static_cast<size_t>(s_.CurCol - 1), 1);
  } else if (s_.CurLine > 1) {
    goToLine(s_.CurLine - 1, true);
    // The column is set before the join, while work still holds the upper line alone, so the
    // cursor ends up at the seam.
    s_.CurCol = static_cast<uint8_t>(std::min<size_t>(work.size() + 1, 255));
    joinLine(s_.CurLine + 1);
    loadLine(s_.CurLine, true);  // an over-long result is broken again
    redrawPending = true;
    loadColumn = s_.CurCol;
  }
}

void MemoEngine::deleteWord() {
  int L = static_cast<int>(work.size());
  int c = s_.CurCol;
  if (c <= L) {
    auto ch = [&](int i) { return work[static_cast<size_t>(i - 1)]; };
    // From a letter, the word and the blanks after it go; from a blank, only the blanks. In "one
    // two" column 1 leaves "two".
    int e = c;
    if (ch(e) != ' ')
      while (e <= L && ch(e) != ' ') ++e;
    while (e <= L && ch(e) == ' ') ++e;
    work.erase(static_cast<size_t>(c - 1), static_cast<size_t>(e - c));
  } else if (s_.CurLine < s_.LineCount && roomFor(c - L)) {
    // Pads to the cursor so that the next line's text starts there: length 3 and column 6 give two
    // blanks. They must be stored before joinLine, which works on the text and not on work.
    work.resize(static_cast<size_t>(c - 1), ' ');
    store(false);
    joinLine(s_.CurLine + 1);
    loadLine(s_.CurLine, true);
    s_.CurCol = static_cast<uint8_t>(c);
    redrawPending = true;
    loadColumn = s_.CurCol;
  }
}

void MemoEngine::deleteLineCommand() {
  // The last line has no line below to take its place, so it is emptied and stays.
  if (s_.CurLine == s_.LineCount) {
    work.clear();
    s_.CurCol = 1;
    storeTrimmed();  // blanks alone on the line go too: it was deleted
    return;
  }
  work = stored;  // unstored changes to the line go with it
  deleteLine(s_.CurLine);
  s_.CurCol = 1;
  // The same line number now names the line that moved up, so it has to be loaded anew.
  loadLine(s_.CurLine, true);
  redrawPending = true;
}

void MemoEngine::tab() {
  int L = static_cast<int>(work.size());
  int c = s_.CurCol;
  // The next tab stop: with a width of 8, columns 1 to 8 go to 9, and 9 goes to 17. TabWidth must
  // not be 0.
  int t = s_.TabWidth * ((c - 1) / s_.TabWidth + 1) + 1;
  if (!s_.InsertMode || c > L) {
    s_.CurCol = static_cast<uint8_t>(std::min(t, 255));
    return;
  }
  // Blanks are inserted only if the line stays short of the margin; otherwise neither text nor
  // cursor changes.
  if (roomFor(t - c) && s_.Margin - L > t - c) {
    work.insert(static_cast<size_t>(c - 1), static_cast<size_t>(t - c), ' ');
    s_.CurCol = static_cast<uint8_t>(t);
  }
}

void MemoEngine::mouseClick() {
  if (!mouseEnabled_) return;
  int x = platform_.mouse.column(), y = platform_.mouse.row();
  if (x < s_.X1 || x > s_.X2 || y < s_.Y1 || y > s_.Y2) return;
  int line = s_.TopLine + y - s_.Y1;
  if (line > s_.LineCount) return;
  // Screen column 12 in a window starting at 5 and scrolled by 10 is text column 18. Clicks
  // outside the window or below the last line were dropped above.
  s_.CurCol = static_cast<uint8_t>(std::min(x - s_.X1 + 1 + s_.ColOffset, 255));
  goToLine(line, true);
}

void MemoEngine::blockCopy(bool move) {
  if (!blockShown()) {
    error(EngineError::NoBlock);
    return;
  }
  const int pos = cursorPosition();
  // blockEnd is the position just after the block, so marks 2 and 4 cover two characters.
  const int len = blockEnd - blockBegin;
  if (move && pos >= blockBegin && pos <= blockEnd) return;  // onto itself: nothing moves
  std::string t = text();
  const std::string piece = t.substr(static_cast<size_t>(blockBegin - 1), static_cast<size_t>(len));
  int at = pos;
  if (move) {
    t.erase(static_cast<size_t>(blockBegin - 1), static_cast<size_t>(len));
    // Removing the block first shifts what lies behind it. Moving "bc" in "abcdef" to position 6
    // leaves "adef", so the target becomes 4 and the result is "adebcf".
    if (pos > blockEnd) at -= len;
  }
  t.insert(static_cast<size_t>(at - 1), piece);
  // Kept so that the old block is marked again if setText refuses the new text.
  const int oldBegin = blockBegin, oldEnd = blockEnd;
  if (!setText(t, at)) {
    blockBegin = oldBegin;
    blockEnd = oldEnd;
    return;
  }
  // The copy (or the moved text) is the block now, as WordStar has it.
  blockBegin = at;
  blockEnd = at + len;
  redrawPending = true;
}

void MemoEngine::blockDelete() {
  if (!blockShown()) {
    error(EngineError::NoBlock);
    return;
  }
  int pos = cursorPosition();
  const int len = blockEnd - blockBegin;
  std::string t = text();
  t.erase(static_cast<size_t>(blockBegin - 1), static_cast<size_t>(len));
  // A cursor behind the block moves back by its length and one inside goes to its start. With
  // marks 10 and 15, position 20 becomes 15 and 12 becomes 10.
  if (pos >= blockEnd) pos -= len;
  else if (pos > blockBegin) pos = blockBegin;
  const int oldBegin = blockBegin, oldEnd = blockEnd;
  if (!setText(t, pos)) {
    blockBegin = oldBegin;
    blockEnd = oldEnd;
    return;
  }
  blockBegin = blockEnd = 0;
  redrawPending = true;
}
