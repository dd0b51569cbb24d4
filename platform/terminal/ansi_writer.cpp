#include "platform/terminal/ansi_writer.h"

#include "platform/text/cp437.h"

namespace {

// BIOS colour order (blue 1, green 2, cyan 3, red 4 ...) to ANSI order (red 1, green 2 ...).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Rough brightness of the BIOS colours, for showing colour attributes on a monochrome screen.
constexpr int kLuma[8] = {0, 1, 5, 6, 3, 4, 7, 8};

void addParam(std::string& p, int v) {
  if (!p.empty()) p.push_back(';');
  p += std::to_string(v);
}

std::string cup(int row, int col) {
  if (col == 1) return "\x1b[" + (row == 1 ? std::string() : std::to_string(row)) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

}  // namespace

void AnsiWriter::forget() {
  full_ = true;
  sgrKnown_ = false;
  row_ = col_ = 0;
  visible_ = -1;
  shape_ = -1;
}

AnsiWriter::Sgr AnsiWriter::sgrFor(uint16_t attr) const {
  Sgr s;
  if (attr == FrameCell::kOutside) return s;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  switch (caps_.colours) {
    case WriterCaps::Colours::Sixteen:
      s.fg = static_cast<int8_t>(fg);
      s.bg = static_cast<int8_t>(bg);
      break;
    case WriterCaps::Colours::Eight:
      s.fg = static_cast<int8_t>(fg & 7);
      s.bold = (fg & 8) != 0;
      s.bg = static_cast<int8_t>(bg & 7);
      s.blink = caps_.brightBackgroundByBlink && (bg & 8);
      break;
    case WriterCaps::Colours::Mono:
      s.reverse = kLuma[bg & 7] > kLuma[fg & 7];
      s.bold = (fg & 8) != 0;
      s.underline = (attr & 0x77) == 0x01;
      break;
  }
  return s;
}

void AnsiWriter::setSgr(std::string& out, const Sgr& want) {
  if (sgrKnown_ && want == sgr_) return;
  std::string p;
  Sgr from = sgr_;
  if (!sgrKnown_) {
    p = "0";
    from = Sgr{};
  }
  if (want.bold != from.bold) addParam(p, want.bold ? 1 : 22);
  if (want.underline != from.underline) addParam(p, want.underline ? 4 : 24);
  if (want.blink != from.blink) addParam(p, want.blink ? 5 : 25);
  if (want.reverse != from.reverse) addParam(p, want.reverse ? 7 : 27);
  if (want.fg != from.fg) {
    if (want.fg < 0) addParam(p, 39);
    else addParam(p, (want.fg < 8 ? 30 : 90) + kAnsi[want.fg & 7]);
  }
  if (want.bg != from.bg) {
    if (want.bg < 0) addParam(p, 49);
    else addParam(p, (want.bg < 8 ? 40 : 100) + kAnsi[want.bg & 7]);
  }
  out += "\x1b[" + p + "m";
  sgr_ = want;
  sgrKnown_ = true;
}

void AnsiWriter::appendGlyph(std::string& out, uint8_t ch) const {
  if (caps_.utf8) cp437::appendUtf8(out, ch);
  else out.push_back(cp437::asciiFallback(ch));
}

void AnsiWriter::putCell(std::string& out, const FrameCell& cell) {
  setSgr(out, sgrFor(cell.attr));
  appendGlyph(out, cell.ch);
  // Autowrap is off: at the last column the cursor stays put.
  if (col_ != 0 && col_ < cols_) ++col_;
  else col_ = 0;
}

void AnsiWriter::moveTo(std::string& out, int row, int col, const Frame& frame) {
  if (row == row_ && col == col_) return;
  std::string best = cup(row, col);
  if (row == row_ && col == 1) best = "\r";
  else if (row == row_ + 1 && row_ != 0 && col == 1) best = "\r\n";
  else if (row == row_ && col_ != 0 && col > col_) {
    std::string forward = "\x1b[" + (col - col_ == 1 ? std::string() : std::to_string(col - col_)) + "C";
    if (forward.size() < best.size()) best = forward;
    // Rewriting a few unchanged cells in the current colours is often shorter than a move.
    if (col - col_ <= 4) {
      std::string again;
      bool ok = true;
      for (int c = col_; c < col && ok; ++c) {
        const FrameCell& fc = frame.at(row, c);
        ok = sgrKnown_ && sgrFor(fc.attr) == sgr_;
        appendGlyph(again, fc.ch);
      }
      if (ok && again.size() < best.size()) best = again;
    }
  }
  out += best;
  row_ = row;
  col_ = col;
}

std::string AnsiWriter::update(const Frame& frame) {
  std::string out;
  if (full_ || frame.rows != rows_ || frame.cols != cols_) {
    rows_ = frame.rows;
    cols_ = frame.cols;
    shadow_.assign(static_cast<size_t>(rows_) * cols_, FrameCell{});
    out += "\x1b[0m\x1b[H\x1b[2J";
    sgr_ = Sgr{};
    sgrKnown_ = true;
    row_ = col_ = 1;
    full_ = false;
  }
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c) {
      const FrameCell& want = frame.at(r, c);
      if (want == shadow(r, c)) continue;
      moveTo(out, r, c, frame);
      putCell(out, want);
      shadow(r, c) = want;
    }

  if (frame.cursor == CursorShape::Hidden) {
    if (visible_ != 0) out += caps_.hideCursor;
    visible_ = 0;
    if (!caps_.cursorShapes) shape_ = -1;  // civis may set the cursor size: send the shape again
    return out;
  }
  moveTo(out, frame.cursorRow, frame.cursorCol, frame);
  int shape = static_cast<int>(frame.cursor);
  if (shape != shape_) {
    bool block = frame.cursor == CursorShape::Block;
    if (caps_.cursorShapes) out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as on a PC
    else out += block ? caps_.blockCursor : caps_.underlineCursor;
    shape_ = shape;
  }
  if (visible_ != 1) out += caps_.showCursor;
  visible_ = 1;
  return out;
}
