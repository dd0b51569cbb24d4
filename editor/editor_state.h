#pragma once
// The state of one edited text: window, buffer, positions and modes. Everything is 1-based:
// buffer positions, line numbers, columns. It lives between edit calls.
#include <cstdint>

#include "editor/text_buffer.h"
#include "platform/text/user_text.h"

// How the file on disk ends its lines. The buffer always holds CR LF; a file that used bare
// LF is written back that way.
enum class LineEnds : uint8_t { CrLf, Lf };

struct EditorState {
  uint8_t X1 = 1, Y1 = 1, X2 = 80, Y2 = 25;  // window corners, inclusive
  TextBuffer Buffer;                         // the text and its end mark
  uint32_t BufferSize = 0;  // most bytes the text may take, end mark and 2 spare included
  int32_t MaxLines = 32767;
  uint32_t TextLength = 1;  // position of the 0x1A end mark
  int32_t LineCount = 1;
  int32_t TopLine = 1;
  uint32_t TopOffset = 1;
  int32_t CurLine = 1;
  uint32_t CurOffset = 1;
  uint8_t CurCol = 1;
  uint8_t ColOffset = 0;
  int32_t CacheLine = 1;
  uint32_t CacheOffset = 1;
  uint8_t TextAttr = 0x07;
  uint8_t CtrlAttr = 0x07;
  bool InsertMode = true;
  bool IndentMode = false;
  bool WordWrap = false;
  bool Modified = false;
  uint8_t TabWidth = 8;
  uint8_t Margin = 78;
  LineEnds lineEnds = LineEnds::CrLf;
  // A UTF-8 file is held as CP437 and written back as UTF-8.
  user_text::Encoding encoding = user_text::Encoding::Bytes;
  bool byteOrderMark = false;
  bool endMark = true;  // a 0x1A after the text when saved, as the file had it
};

namespace text_bytes {
constexpr uint8_t CR = 0x0D, LF = 0x0A, EndMark = 0x1A, Blank = 0x20;
}
