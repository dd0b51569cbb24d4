#include "platform/terminal/ansi_writer.h"

#include <algorithm>

#include "platform/terminal/row_shifts.h"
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

// A cell the writer does not know (a row scrolled in): never equal to a frame cell.
constexpr FrameCell kUnknown{0, 0x1FF};

bool isBlank(uint8_t ch) {
  return ch == ' ' || ch == 0;
}

std::string csi(int n, char final) {
  return "\x1b[" + std::to_string(n) + final;
}

std::string cup(int row, int col) {
  if (col == 1) return "\x1b[" + (row == 1 ? std::string() : std::to_string(row)) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

}  // namespace

void AnsiWriter::forget() {
  full_ = true;
  regionTop_ = regionBottom_ = 0;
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

size_t AnsiWriter::glyphBytes(uint8_t ch) const {
  std::string g;
  appendGlyph(g, ch);
  return g.size();
}

bool AnsiWriter::repeatable(uint8_t ch) const {
  // tmux repeats only a printable ASCII character (after any other one REP does nothing, and
  // the cursor stays short of where we think it is), and so do several terminals that call
  // themselves xterm: REP is kept to those.
  std::string g;
  appendGlyph(g, ch);
  return g.size() == 1 && g[0] >= 0x20 && g[0] < 0x7F;
}

bool AnsiWriter::widthCertain(uint8_t ch) const {
  // CP437's symbols below the space and 0x7F (smileys, card suits, arrows, double exclamation
  // mark) have emoji forms that some terminals draw two cells wide.
  return !caps_.utf8 || (ch >= 0x20 && ch != 0x7F);
}

bool AnsiWriter::looksRightNow(const FrameCell& cell) const {
  if (!sgrKnown_) return false;
  Sgr want = sgrFor(cell.attr);
  if (want == sgr_) return true;
  // A blank shows only its background; bold and the foreground do not show on it.
  return isBlank(cell.ch) && want.bg == sgr_.bg && want.blink == sgr_.blink && !want.reverse &&
         !sgr_.reverse && !want.underline && !sgr_.underline;
}

bool AnsiWriter::erasable(const FrameCell& cell) const {
  if (!isBlank(cell.ch) || cell.attr == kUnknown.attr) return false;
  Sgr want = sgrFor(cell.attr);
  if (want.reverse || want.underline) return false;
  // Without bce an erase gives the terminal's default colours, so only default cells may use it.
  return caps_.backgroundErase || want == Sgr{};
}

void AnsiWriter::setSgrFor(std::string& out, const FrameCell& cell) {
  if (looksRightNow(cell)) return;
  Sgr want = sgrFor(cell.attr);
  if (isBlank(cell.ch) && sgrKnown_ && !want.reverse && !want.underline) {
    // A blank shows only its background: the foreground and bold set now may stay.
    Sgr kept = sgr_;
    kept.bg = want.bg;
    kept.blink = want.blink;
    kept.reverse = kept.underline = false;
    want = kept;
  }
  setSgr(out, want);
}

void AnsiWriter::putCell(std::string& out, const FrameCell& cell) {
  setSgrFor(out, cell);
  appendGlyph(out, cell.ch);
  // Autowrap is off: at the last column the cursor stays put. After a glyph whose width the
  // terminal may see otherwise, the column is not known: the next move is absolute.
  if (col_ != 0 && col_ < cols_ && widthCertain(cell.ch)) ++col_;
  else col_ = 0;
}

void AnsiWriter::moveTo(std::string& out, int row, int col, const Frame& frame) {
  if (row == row_ && col == col_) return;
  std::string best = cup(row, col);
  auto consider = [&best](std::string way) {
    if (way.size() < best.size()) best = std::move(way);
  };
  // A count of 1 may be left out.
  auto relative = [](int n, char final) {
    return n == 1 ? std::string("\x1b[") + final : csi(n, final);
  };
  if (row_ != 0) {
    // Up or down first, keeping the column (no output processing: LF keeps it), then along
    // the row.
    std::vector<std::string> vertical;
    if (row == row_) vertical.emplace_back();
    else {
      // LF scrolls at the region's bottom, and CUD and CUU stop at its edges: those moves only
      // where they cross no edge.
      const bool down = row > row_;
      const bool crossesEdge = down ? row_ <= regionBottom_ && row > regionBottom_
                                    : row_ >= regionTop_ && row < regionTop_;
      if (!crossesEdge) {
        if (down && row - row_ <= 3) vertical.emplace_back(static_cast<size_t>(row - row_), '\n');
        vertical.push_back(down ? relative(row - row_, 'B') : relative(row_ - row, 'A'));
      }
      vertical.push_back(csi(row, 'd'));
    }
    for (const std::string& v : vertical) {
      if (col == col_) consider(v);
      if (col == 1) consider(v + "\r");
      consider(v + csi(col, 'G'));
      if (col_ == 0) continue;
      if (col > col_) consider(v + relative(col - col_, 'C'));
      if (col < col_)
        consider(v + (col_ - col <= 2 ? std::string(static_cast<size_t>(col_ - col), '\b')
                                      : relative(col_ - col, 'D')));
    }
  }
  if (row == row_ && col_ != 0 && col > col_ && col - col_ <= 4) {
    // Rewriting a few unchanged cells in the current colours is often shorter than a move.
    std::string again;
    bool ok = true;
    for (int c = col_; c < col && ok; ++c) {
      const FrameCell& fc = frame.at(row, c);
      ok = looksRightNow(fc) && fc == shadow(row, c) && widthCertain(fc.ch);
      appendGlyph(again, fc.ch);
    }
    if (ok) consider(again);
  }
  out += best;
  row_ = row;
  col_ = col;
}

void AnsiWriter::writeRow(std::string& out, const Frame& frame, int r) {
  if (!rowChanged(frame, r)) return;
  shiftMovedCells(out, frame, r);
  int first = 0;
  for (int c = 1; c <= cols_ && first == 0; ++c)
    if (frame.at(r, c) != shadow(r, c)) first = c;
  if (first == 0) return;
  if (!caps_.eraseLine) return writeChanges(out, frame, r);
  // The blank most of the rest of the row shows, for erasing it first.
  uint16_t blankAttr = FrameCell::kOutside;
  int blanks = 0;
  for (int c = cols_; c >= first; --c) {
    const FrameCell& fc = frame.at(r, c);
    if (!erasable(fc)) continue;
    int n = 0;
    for (int k = first; k <= cols_; ++k)
      n += isBlank(frame.at(r, k).ch) && frame.at(r, k).attr == fc.attr;
    if (n > blanks) {
      blanks = n;
      blankAttr = fc.attr;
    }
    if (blanks * 2 > cols_ - first + 1) break;
  }
  if (blanks < 4) return writeChanges(out, frame, r);

  // Two ways: only the changes, or erase from the first change on and draw what is not blank.
  // The shorter one is kept.
  const Sgr sgr = sgr_;
  const bool sgrKnown = sgrKnown_;
  const int row = row_, col = col_;
  std::vector<FrameCell> cells(shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_),
                               shadow_.begin() + static_cast<std::ptrdiff_t>(r * cols_));
  std::string changes;
  writeChanges(changes, frame, r);
  const Sgr changesSgr = sgr_;
  const bool changesKnown = sgrKnown_;
  const int changesRow = row_, changesCol = col_;
  std::vector<FrameCell> changesCells(
      shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_),
      shadow_.begin() + static_cast<std::ptrdiff_t>(r * cols_));
  sgr_ = sgr;
  sgrKnown_ = sgrKnown;
  row_ = row;
  col_ = col;
  std::copy(cells.begin(), cells.end(),
            shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_));
  std::string erased;
  const FrameCell blank{' ', blankAttr};
  moveTo(erased, r, first, frame);
  setSgrFor(erased, blank);
  erased += "\x1b[K";
  for (int c = first; c <= cols_; ++c) shadow(r, c) = blank;
  writeChanges(erased, frame, r);
  if (erased.size() < changes.size()) {
    out += erased;
    return;
  }
  out += changes;
  sgr_ = changesSgr;
  sgrKnown_ = changesKnown;
  row_ = changesRow;
  col_ = changesCol;
  std::copy(changesCells.begin(), changesCells.end(),
            shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_));
}

void AnsiWriter::writeChanges(std::string& out, const Frame& frame, int r) {
  int first = 0;
  for (int c = 1; c <= cols_ && first == 0; ++c)
    if (frame.at(r, c) != shadow(r, c)) first = c;
  if (first == 0) return;

  // The row's blank tail, erased to the end of the line when that is shorter.
  int tail = cols_ + 1, tailFirstChange = 0;
  if (caps_.eraseLine && erasable(frame.at(r, cols_))) {
    const FrameCell& last = frame.at(r, cols_);
    tail = cols_;
    while (tail > 1 && isBlank(frame.at(r, tail - 1).ch) && frame.at(r, tail - 1).attr == last.attr)
      --tail;
    int changed = 0;
    for (int c = tail; c <= cols_; ++c)
      if (frame.at(r, c) != shadow(r, c)) {
        if (tailFirstChange == 0) tailFirstChange = c;
        ++changed;
      }
    if (changed < 3) tail = cols_ + 1;  // a cell or two are cheaper written
  }

  for (int c = first; c < tail;) {
    const FrameCell& want = frame.at(r, c);
    if (want == shadow(r, c)) {
      ++c;
      continue;
    }
    int n = 1, changed = 1;
    while (c + n < tail && frame.at(r, c + n) == want) {
      if (shadow(r, c + n) != want) ++changed;
      ++n;
    }
    if (n > 1 && caps_.eraseChars && erasable(want)) {
      std::string ech = csi(n, 'X');
      // The erase leaves the cursor where it is; the next write needs a move of about 5 bytes.
      if (static_cast<size_t>(changed) > ech.size() + 5) {
        moveTo(out, r, c, frame);
        setSgrFor(out, want);
        out += ech;
        for (int k = 0; k < n; ++k) shadow(r, c + k) = want;
        c += n;
        continue;
      }
    }
    if (n > 2 && caps_.repeatChar && repeatable(want.ch)) {
      std::string rep = csi(n - 1, 'b');
      if (static_cast<size_t>(changed - 1) * glyphBytes(want.ch) > rep.size()) {
        moveTo(out, r, c, frame);
        putCell(out, want);
        out += rep;
        if (col_ != 0) col_ = c + n <= cols_ ? c + n : 0;
        for (int k = 0; k < n; ++k) shadow(r, c + k) = want;
        c += n;
        continue;
      }
    }
    moveTo(out, r, c, frame);
    putCell(out, want);
    shadow(r, c) = want;
    ++c;
  }

  if (tail <= cols_) {
    const FrameCell& blank = frame.at(r, cols_);
    moveTo(out, r, tailFirstChange, frame);
    setSgrFor(out, blank);
    out += "\x1b[K";
    for (int c = tailFirstChange; c <= cols_; ++c) shadow(r, c) = frame.at(r, c);
  }
}

FrameCell AnsiWriter::commonBlank(const Frame& frame) const {
  const FrameCell plain{' ', FrameCell::kOutside};
  if (!caps_.backgroundErase) return plain;
  std::vector<int> count(0x200);
  for (const FrameCell& fc : frame.cells)
    if (isBlank(fc.ch)) ++count[fc.attr & 0x1FF];
  int best = -1;
  for (int attr = 0; attr < 0x200; ++attr)
    if (count[attr] > 0 && (best < 0 || count[attr] > count[best]) &&
        erasable(FrameCell{' ', static_cast<uint16_t>(attr)}))
      best = attr;
  return best < 0 ? plain : FrameCell{' ', static_cast<uint16_t>(best)};
}

void AnsiWriter::scrollMovedRows(std::string& out, const Frame& frame) {
  if (!caps_.scrollRegion || rows_ < 3) return;
  const FrameCell fill = commonBlank(frame);
  // Region, scroll, a move afterwards; a colour change for the blanks coming in.
  // Without bce the blanks come in in the terminal's own colours whatever is set.
  const bool setFill = caps_.backgroundErase && !looksRightNow(fill);
  const int overhead = 21 + (setFill ? 8 : 0);
  const RowScroll best =
      bestRowScroll(frame.cells.data(), shadow_.data(), rows_, cols_, fill, overhead);
  if (best.gain < 8) return;

  const int k = best.shift > 0 ? best.shift : -best.shift;
  if (setFill) setSgrFor(out, fill);
  if (caps_.insertDeleteLines && regionBottom_ == best.bottom && regionTop_ <= best.top) {
    // Lines deleted or inserted at the top of the block move the rest of the region, the
    // region already set: no region to set.
    moveTo(out, best.top, 1, frame);
    out += k == 1 ? std::string(best.shift > 0 ? "\x1b[M" : "\x1b[L")
                  : csi(k, best.shift > 0 ? 'M' : 'L');
  } else {
    if (regionTop_ != best.top || regionBottom_ != best.bottom) {
      out += "\x1b[" + std::to_string(best.top) + ";" + std::to_string(best.bottom) + "r";
      regionTop_ = best.top;
      regionBottom_ = best.bottom;
      row_ = col_ = 1;  // setting a region puts the cursor at home
    }
    if (caps_.scrollBy && k > 1) out += csi(k, best.shift > 0 ? 'S' : 'T');
    else if (best.shift > 0) {
      moveTo(out, best.bottom, 1, frame);
      out += std::string(static_cast<size_t>(k), '\n');
    } else {
      moveTo(out, best.top, 1, frame);
      for (int i = 0; i < k; ++i) out += "\x1bM";
    }
  }
  // The region stays set for the next scroll.

  std::vector<FrameCell> old = shadow_;
  auto oldAt = [&](int r, int c) -> const FrameCell& {
    return old[static_cast<size_t>(r - 1) * cols_ + (c - 1)];
  };
  for (int r = best.top; r <= best.bottom; ++r) {
    const int from = r + best.shift;
    const bool comesIn = from < best.top || from > best.bottom;
    for (int c = 1; c <= cols_; ++c) shadow(r, c) = comesIn ? fill : oldAt(from, c);
  }
}

void AnsiWriter::shiftMovedCells(std::string& out, const Frame& frame, int r) {
  if (!caps_.insertDeleteChars) return;
  // Cells coming in take the current background: the blank at the row's end, where it erases.
  const FrameCell& end = frame.at(r, cols_);
  const bool fillKnown = caps_.backgroundErase && erasable(end);
  const FrameCell fill = fillKnown ? end : kUnknown;
  const int overhead = 5 + (row_ == r ? 0 : 4) + (fillKnown && !looksRightNow(fill) ? 8 : 0);
  FrameCell* was = &shadow(r, 1);
  const CellShift best = bestCellShift(&frame.at(r, 1), was, cols_, fill, overhead);
  if (best.gain < 4) return;
  moveTo(out, r, best.col, frame);
  if (fillKnown) setSgrFor(out, fill);
  out += best.count == 1 ? std::string(best.insert ? "\x1b[@" : "\x1b[P")
                         : csi(best.count, best.insert ? '@' : 'P');
  const int at = best.col - 1, n = best.count;
  if (best.insert) {
    std::copy_backward(was + at, was + cols_ - n, was + cols_);
    std::fill(was + at, was + at + n, fill);
  } else {
    std::copy(was + at + n, was + cols_, was + at);
    std::fill(was + cols_ - n, was + cols_, fill);
  }
}

int AnsiWriter::firstRowToDraw(const Frame& frame) const {
  // A row whose first change is in the colours set now: one colour switch fewer.
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (frame.at(r, c) != shadow_[static_cast<size_t>(r - 1) * cols_ + (c - 1)]) {
        if (looksRightNow(frame.at(r, c))) return r;
        break;
      }
  return 1;
}

bool AnsiWriter::rowChanged(const Frame& frame, int r) {
  for (int c = 1; c <= cols_; ++c)
    if (frame.at(r, c) != shadow(r, c)) return true;
  return false;
}

void AnsiWriter::drawRows(std::string& out, const Frame& frame) {
  const int start = firstRowToDraw(frame);
  for (int i = 0; i < rows_; ++i) writeRow(out, frame, 1 + (start - 1 + i) % rows_);
}

void AnsiWriter::drawRowsAroundSavedCursor(std::string& out, const Frame& frame) {
  const int cursorRow = frame.cursorRow;
  writeRow(out, frame, cursorRow);
  moveTo(out, cursorRow, frame.cursorCol, frame);
  bool others = false;
  for (int r = 1; r <= rows_ && !others; ++r) others = r != cursorRow && rowChanged(frame, r);
  if (!others) return;
  out +=
      "\x1b"
      "7";
  const Sgr sgr = sgr_;
  const bool sgrKnown = sgrKnown_;
  const int start = firstRowToDraw(frame);
  for (int i = 0; i < rows_; ++i) {
    int r = 1 + (start - 1 + i) % rows_;
    if (r != cursorRow) writeRow(out, frame, r);
  }
  out +=
      "\x1b"
      "8";
  sgr_ = sgr;
  sgrKnown_ = sgrKnown;
  row_ = cursorRow;
  col_ = frame.cursorCol;
}

void AnsiWriter::setState(State s) {
  shadow_ = std::move(s.shadow);
  sgr_ = s.sgr;
  sgrKnown_ = s.sgrKnown;
  row_ = s.row;
  col_ = s.col;
}

void AnsiWriter::clearScreen(std::string& out, const Frame& frame) {
  rows_ = frame.rows;
  cols_ = frame.cols;
  sgrKnown_ = false;
  // Whatever region was set, none now; that also puts the cursor at home.
  out += caps_.scrollRegion ? "\x1b[r" : "\x1b[H";
  regionTop_ = 1;
  regionBottom_ = rows_;
  // Cleared in the blank most of the frame shows, those cells need no drawing.
  const FrameCell blank = commonBlank(frame);
  setSgr(out, sgrFor(blank.attr));
  out += "\x1b[2J";
  shadow_.assign(static_cast<size_t>(rows_) * cols_, blank);
  row_ = col_ = 1;
  full_ = false;
}

void AnsiWriter::setCursorLook(std::string& out, const Frame& frame) {
  int shape = static_cast<int>(frame.cursor);
  if (shape != shape_) {
    bool block = frame.cursor == CursorShape::Block;
    if (caps_.cursorShapes) out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as on a PC
    else out += block ? caps_.blockCursor : caps_.underlineCursor;
    shape_ = shape;
  }
  if (visible_ != 1) out += caps_.showCursor;
  visible_ = 1;
}

std::string AnsiWriter::update(const Frame& frame) {
  std::string out;
  const bool fresh = full_ || frame.rows != rows_ || frame.cols != cols_;
  if (fresh) clearScreen(out, frame);
  else scrollMovedRows(out, frame);

  if (frame.cursor == CursorShape::Hidden) {
    drawRows(out, frame);
    if (visible_ != 0) out += caps_.hideCursor;
    visible_ = 0;
    if (!caps_.cursorShapes) shape_ = -1;  // civis may set the cursor size: send the shape again
    return out;
  }
  if (!caps_.saveCursor || fresh) {
    drawRows(out, frame);
    moveTo(out, frame.cursorRow, frame.cursorCol, frame);
  } else {
    // Two ways to the same screen; the shorter is sent.
    const State before = state();
    std::string direct = out;
    drawRows(direct, frame);
    moveTo(direct, frame.cursorRow, frame.cursorCol, frame);
    State afterDirect = state();
    setState(before);
    drawRowsAroundSavedCursor(out, frame);
    if (direct.size() <= out.size()) {
      out = std::move(direct);
      setState(std::move(afterDirect));
    }
  }
  setCursorLook(out, frame);
  return out;
}
