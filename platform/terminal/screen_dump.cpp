/*
 * Renders a frame as text in two passes over its cells, characters and then attributes, ends with
 * the cursor, and saves the result through a temporary file.
 */
#include "platform/terminal/screen_dump.h"

#include <cstdio>

#include "platform/text/cp437.h"

std::string screenDumpText(const Frame& frame) {
  std::string out;
  for (int r = 1; r <= frame.rows; ++r) {
    for (int c = 1; c <= frame.cols; ++c) {
      const uint8_t ch = frame.at(r, c).ch;
      cp437::appendUtf8(out, ch == 0 ? ' ' : ch);
    }
    out += '\n';
  }
  static const char kHex[] = "0123456789abcdef";
  for (int r = 1; r <= frame.rows; ++r) {
    for (int c = 1; c <= frame.cols; ++c) {
      const uint16_t attr = frame.at(r, c).attr;
      // Tested first, since the hex branch prints just the low eight bits of the 16-bit attribute:
      // 0x1E gives "1e".
      if (attr == FrameCell::kOutside) out += "..";
      else {
        out += kHex[(attr >> 4) & 15];
        out += kHex[attr & 15];
      }
    }
    out += '\n';
  }
  if (frame.cursor == CursorShape::Hidden) out += "cursor hidden\n";
  else
    out +=
        "cursor " + std::to_string(frame.cursorRow) + " " + std::to_string(frame.cursorCol) + "\n";
  return out;
}

void writeScreenDump(const std::string& path, const Frame& frame) {
  const std::string temporary = path + ".new";
  // stdio, not a C++ file stream: a stream would start the C++ locale tables in every program.
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return;
  const std::string text = screenDumpText(frame);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose flushes what stdio still buffers, so its failure counts as a failed write too; the
  // rename is then skipped and an earlier dump stays.
  if (std::fclose(f) != 0 || !written) return;
  std::rename(temporary.c_str(), path.c_str());
}
