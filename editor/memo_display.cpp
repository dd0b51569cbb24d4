// Drawing the edit window: one screen row per line, control characters in their own colour.
#include <algorithm>
#include <cstring>

#include "editor/memo_engine.h"
#include "platform/platform.h"

using namespace text_bytes;

// A lineStart of 0 means the row has no place in the text and gets no block colour. Columns past
// the end of the line are filled with blanks.
void MemoEngine::writeRow(int screenRow, const uint8_t* bytes, int len, int lineStart) {
  Screen& scr = platform_.screen;
  int width = s_.X2 - s_.X1 + 1;
  bool plain = s_.TextAttr == s_.CtrlAttr;
  const bool block = lineStart > 0 && blockShown();
  for (int i = 0; i < width; ++i) {
    int k = i + s_.ColOffset;
    uint8_t ch = k < len ? bytes[k] : Blank;
    uint8_t attr = s_.TextAttr;
    // When TextAttr and CtrlAttr are equal, control bytes are put out unchanged, as no colour
    // could tell them from letters.
    if (cellMap && ch >= 0x80) {
      const CharsetCell m = cellMap[ch];
      ch = m.cell;
      if (m.standIn && !plain) attr = s_.CtrlAttr;  // a stand-in letter, marked as such
    } else if (ch < 0x20 && !plain) {
      ch = static_cast<uint8_t>(ch + 0x40);  // a TAB shows as "I"
      attr = s_.CtrlAttr;
    }
    // The block is half open: begin 5 and end 8 colour positions 5 to 7. Tested last, it overrides
    // the colours chosen above.
    if (block && k < len && lineStart + k >= blockBegin && lineStart + k < blockEnd)
      attr = BlockAttr;
    scr.put(screenRow, s_.X1 + i, ch, attr);
  }
}

void MemoEngine::displayRow(int screenRow) {
  if (screenRow < s_.Y1 || screenRow > s_.Y2) return;
  int line = s_.TopLine + screenRow - s_.Y1;
  // The current line is drawn from work, since the buffer may not have its latest edits yet.
  if (line == s_.CurLine) {
    writeRow(screenRow, reinterpret_cast<const uint8_t*>(work.data()),
             static_cast<int>(work.size()), s_.CurOffset);
  } else if (line > s_.LineCount) {
    writeRow(screenRow, nullptr, 0);
  } else {
    int start = locateLine(line);
    const std::string bytes = s_.Buffer.copy(
        static_cast<uint32_t>(start), static_cast<uint32_t>(std::min(255, lineLength(start))));
    writeRow(screenRow, reinterpret_cast<const uint8_t*>(bytes.data()),
             static_cast<int>(bytes.size()), start);
  }
}

void MemoEngine::displayAll() {
  // One forward walk from the top line instead of a lookup per row.
  int pos = s_.TopLine <= s_.LineCount ? locateLine(s_.TopLine) : 0;
  for (int row = s_.Y1; row <= s_.Y2; ++row) {
    int line = s_.TopLine + row - s_.Y1;
    if (line > s_.LineCount || pos == 0) {
      writeRow(row, nullptr, 0);
      continue;
    }
    int len = lineLength(pos);
    if (line == s_.CurLine)
      writeRow(row, reinterpret_cast<const uint8_t*>(work.data()), static_cast<int>(work.size()),
               s_.CurOffset);
    else {
      const std::string bytes =
          s_.Buffer.copy(static_cast<uint32_t>(pos), static_cast<uint32_t>(std::min(255, len)));
      writeRow(row, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
               pos);
    }
    // The walk follows the buffer even for the current line, whose length in work may differ.
    // After the last line pos becomes 0 and the remaining rows are blank.
    const uint32_t lf = s_.Buffer.find(LF, static_cast<uint32_t>(pos), s_.TextLength);
    pos = lf ? static_cast<int>(lf) + 1 : 0;
  }
  // Settles the request left by goToLine, setTopLine or a line break in loadLine.
  redrawPending = false;
}

void MemoEngine::ResizeWindow(int y2, int x2) {
  if (y2 < s_.Y1) return;
  s_.Y2 = static_cast<uint8_t>(y2);
  if (x2 > s_.X1) s_.X2 = static_cast<uint8_t>(std::min(x2, 255));
  s_.TopLine = std::clamp<int>(s_.TopLine, std::max(1, s_.CurLine - (s_.Y2 - s_.Y1)), s_.CurLine);
  s_.TopOffset = static_cast<uint32_t>(locateLine(s_.TopLine));
  displayAll();
  platform_.screen.setCursor(cursorScreenRow(), s_.X1 + s_.CurCol - 1 - s_.ColOffset);
}
