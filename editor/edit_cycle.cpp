// The edit cycle: keep window and cursor up to date, read one command, apply it.
#include <algorithm>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"
#include "platform/platform.h"

namespace {
constexpr uint8_t kNormalCursor[2] = {6, 7};
constexpr uint8_t kFatCursor[2] = {4, 7};
}  // namespace

// The cursor shape shows the mode: the lower four scan lines for insert, the last two for
// overwrite.
void MemoEngine::setModeCursor() {
  const uint8_t* shape = s_.InsertMode ? kFatCursor : kNormalCursor;
  platform_.screen.setCursorShape(shape[0], shape[1]);
}

// Runs until a command asks to leave and returns that command. Cursor, Ctrl-Break check and mouse
// visibility are saved here and put back at the end.
uint8_t MemoEngine::RunEditor() {
  Screen& scr = platform_.screen;
  const int savedRow = scr.cursorRow(), savedCol = scr.cursorCol();
  const uint8_t savedStart = scr.cursorStart(), savedEnd = scr.cursorEnd();
  const bool savedBreak = platform_.keyboard.ctrlBreakCheck;
  platform_.keyboard.ctrlBreakCheck = false;  // Ctrl-Break arrives as key 0x0000
  setModeCursor();
  platform_.keyboard.insertFlag = s_.InsertMode;
  s_.CacheLine = s_.CacheOffset = 1;
  changesStored = s_.Modified;
  typingRun_ = false;  // the program may have saved or changed the text meanwhile
  const bool mouseWasVisible = platform_.mouse.visible();

  // Keep the cursor's line inside the window whatever the caller left.
  s_.CurLine = std::clamp<int>(s_.CurLine, 1, s_.LineCount);
  s_.TopLine = std::clamp<int>(s_.TopLine, std::max(1, s_.CurLine - (s_.Y2 - s_.Y1)), s_.CurLine);
  s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  // Both are emptied so that no edit from an earlier run is left pending when the line is loaded.
  stored = work = std::string();
  loadLine(s_.CurLine, true);
  redrawPending = true;
  checkLimit();

  const int width = s_.X2 - s_.X1 + 1;
  uint8_t command = cmd::None;
  for (;;) {
    // A command that ran out of room must not block the next one.
    room = true;
    s_.CurCol = static_cast<uint8_t>(std::min<int>(s_.CurCol, MaxLineLength + 1));
    // Scrolls just far enough: 80 columns wide at offset 0, column 81 gives offset 1. A change of
    // offset redraws the whole window, plain typing just the cursor's row.
    if (s_.CurCol > s_.ColOffset + width) {
      s_.ColOffset = static_cast<uint8_t>(s_.CurCol - width);
      displayAll();
    } else if (s_.CurCol < s_.ColOffset + 1) {
      s_.ColOffset = static_cast<uint8_t>(s_.CurCol - 1);
      displayAll();
    } else if (redrawPending) {
      displayAll();
    } else {
      displayRow(cursorScreenRow());
    }
    scr.setCursor(cursorScreenRow(), s_.X1 + s_.CurCol - 1 - s_.ColOffset);
    trimRight(work);
    s_.Modified = changesStored || !sameButTrailingBlanks(work, stored);
    if (StatusHook) {
      // The hook sees the length as if the line were stored: 500 with a line grown from 10 to 13
      // shows 503. The real value is put back because the text itself has not changed yet.
      uint32_t real = s_.TextLength;
      s_.TextLength = static_cast<uint32_t>(real + static_cast<long>(work.size()) -
                                            static_cast<long>(stored.size()));
      StatusHook(s_);
      s_.TextLength = real;
    }
    // The mouse layer reports a click once all buttons are up, as the buttons it held.
    command = ReadCommand(KeyTable, &extraKeys, KeyReader, lastKey);
    bool leaves = false;
    dispatchRecorded(command, leaves);
    if (leaves) break;
  }

  displayAll();
  platform_.keyboard.ctrlBreakCheck = savedBreak;
  scr.setCursor(savedRow, savedCol);
  scr.setCursorShape(savedStart, savedEnd);
  if (mouseWasVisible) platform_.mouse.show();
  else platform_.mouse.hide();
  return command;
}

void MemoEngine::showCursor() {
  const int width = s_.X2 - s_.X1 + 1;
  // Limits a local copy, so CurCol stays as the caller left it.
  int col = std::min<int>(s_.CurCol, MaxLineLength + 1);
  if (col > s_.ColOffset + width) s_.ColOffset = static_cast<uint8_t>(col - width);
  else if (col < s_.ColOffset + 1) s_.ColOffset = static_cast<uint8_t>(col - 1);
  displayAll();
  platform_.screen.setCursor(cursorScreenRow(), s_.X1 + col - 1 - s_.ColOffset);
}
