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

// A cell the writer does not know (a row scrolled in): never equal to a frame cell.
constexpr FrameCell kUnknown{0, 0x1FF};

bool isBlank(uint8_t ch) { return ch == ' ' || ch == 0; }

std::string csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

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

size_t AnsiWriter::glyphBytes(uint8_t ch) const {
  std::string g;
  appendGlyph(g, ch);
  return g.size();
}

bool AnsiWriter::looksRightNow(const FrameCell& cell) const {
  if (!sgrKnown_) return false;
  Sgr want = sgrFor(cell.attr);
  if (want == sgr_) return true;
  // A blank shows only its background; bold and the foreground do not show on it.
  return isBlank(cell.ch) && want.bg == sgr_.bg && want.blink == sgr_.blink && !want.reverse && !sgr_.reverse &&
         !want.underline && !sgr_.underline;
}

bool AnsiWriter::erasable(const FrameCell& cell) const {
  if (!isBlank(cell.ch) || cell.attr == kUnknown.attr) return false;
  Sgr want = sgrFor(cell.attr);
  if (want.reverse || want.underline) return false;
  // Without bce an erase gives the terminal's default colours, so only default cells may use it.
  return caps_.backgroundErase || want == Sgr{};
}

void AnsiWriter::setSgrFor(std::string& out, const FrameCell& cell) {
  if (!looksRightNow(cell)) setSgr(out, sgrFor(cell.attr));
}

void AnsiWriter::putCell(std::string& out, const FrameCell& cell) {
  setSgrFor(out, cell);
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
  else if (row == row_ + 1 && row_ != 0 && col == col_) best = "\n";  // no output processing: LF keeps the column
  else if (row == row_) {
    std::string across = csi(col, 'G');
    if (across.size() < best.size()) best = across;
  }
  if (row == row_ && col_ != 0 && col > col_) {
    std::string forward = "\x1b[" + (col - col_ == 1 ? std::string() : std::to_string(col - col_)) + "C";
    if (forward.size() < best.size()) best = forward;
    // Rewriting a few unchanged cells in the current colours is often shorter than a move.
    if (col - col_ <= 4) {
      std::string again;
      bool ok = true;
      for (int c = col_; c < col && ok; ++c) {
        const FrameCell& fc = frame.at(row, c);
        ok = looksRightNow(fc);
        appendGlyph(again, fc.ch);
      }
      if (ok && again.size() < best.size()) best = again;
    }
  }
  out += best;
  row_ = row;
  col_ = col;
}

void AnsiWriter::writeRow(std::string& out, const Frame& frame, int r) {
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
    for (int k = first; k <= cols_; ++k) n += isBlank(frame.at(r, k).ch) && frame.at(r, k).attr == fc.attr;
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
  std::vector<FrameCell> changesCells(shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_),
                                      shadow_.begin() + static_cast<std::ptrdiff_t>(r * cols_));
  sgr_ = sgr;
  sgrKnown_ = sgrKnown;
  row_ = row;
  col_ = col;
  std::copy(cells.begin(), cells.end(), shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_));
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
  std::copy(changesCells.begin(), changesCells.end(), shadow_.begin() + static_cast<std::ptrdiff_t>((r - 1) * cols_));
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
    while (tail > 1 && isBlank(frame.at(r, tail - 1).ch) && frame.at(r, tail - 1).attr == last.attr) --tail;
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
    if (n > 2 && caps_.repeatChar) {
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

void AnsiWriter::scrollMovedRows(std::string& out, const Frame& frame) {
  if (!caps_.scrollRegion || rows_ < 3) return;
  auto hashRow = [&](auto cellAt) {
    uint64_t h = 1469598103934665603ull;
    for (int c = 1; c <= cols_; ++c) {
      const FrameCell& fc = cellAt(c);
      h = (h ^ (static_cast<uint64_t>(fc.ch) | static_cast<uint64_t>(fc.attr) << 8)) * 1099511628211ull;
    }
    return h;
  };
  std::vector<uint64_t> now(static_cast<size_t>(rows_) + 1), was(static_cast<size_t>(rows_) + 1);
  std::vector<int> cost(static_cast<size_t>(rows_) + 1);
  for (int r = 1; r <= rows_; ++r) {
    now[r] = hashRow([&](int c) -> const FrameCell& { return frame.at(r, c); });
    was[r] = hashRow([&](int c) -> const FrameCell& { return shadow(r, c); });
    for (int c = 1; c <= cols_; ++c)
      if (frame.at(r, c) != shadow(r, c)) cost[r] += isBlank(frame.at(r, c).ch) ? 1 : 2;
  }
  auto sameRow = [&](int newRow, int oldRow) {
    if (now[newRow] != was[oldRow]) return false;
    for (int c = 1; c <= cols_; ++c)
      if (frame.at(newRow, c) != shadow(oldRow, c)) return false;
    return true;
  };
  // Best block [a, b] whose rows stood k rows lower (up > 0) or higher (up < 0) last time.
  int bestGain = 0, bestA = 0, bestB = 0, bestShift = 0;
  for (int k = 1; k < rows_; ++k)
    for (int dir : {1, -1}) {
      int lo = dir > 0 ? 1 : k + 1, hi = dir > 0 ? rows_ - k : rows_;
      for (int r = lo; r <= hi;) {
        if (!sameRow(r, r + dir * k)) {
          ++r;
          continue;
        }
        int a = r, gain = 0;
        while (r <= hi && sameRow(r, r + dir * k)) gain += cost[r++];
        gain -= 16 + (caps_.scrollBy ? 2 : k);  // region, move, scrolls, region back
        if (gain > bestGain) {
          bestGain = gain;
          bestA = a;
          bestB = r - 1;
          bestShift = dir * k;
        }
      }
    }
  if (bestGain < 8) return;

  const int k = bestShift > 0 ? bestShift : -bestShift;
  std::vector<FrameCell> old = shadow_;
  auto oldAt = [&](int r, int c) -> const FrameCell& { return old[static_cast<size_t>(r - 1) * cols_ + (c - 1)]; };
  if (bestShift > 0) {
    int top = bestA, bottom = bestB + k;
    out += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
    out += caps_.scrollBy && k > 3 ? csi(k, 'S') : cup(bottom, 1) + std::string(k, '\n');
    for (int r = top; r <= bottom; ++r)
      for (int c = 1; c <= cols_; ++c) shadow(r, c) = r <= bestB ? oldAt(r + k, c) : kUnknown;
  } else {
    int top = bestA - k, bottom = bestB;
    out += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
    if (caps_.scrollBy && k > 1) out += csi(k, 'T');
    else for (int i = 0; i < k; ++i) out += cup(top, 1) + "\x1bM";
    for (int r = top; r <= bottom; ++r)
      for (int c = 1; c <= cols_; ++c) shadow(r, c) = r >= bestA ? oldAt(r - k, c) : kUnknown;
  }
  out += "\x1b[r";  // the whole screen scrolls again; the cursor is at home now
  row_ = col_ = 0;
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
  } else {
    scrollMovedRows(out, frame);
  }
  // Start with a row whose first change is in the colours set now: one colour switch fewer.
  int start = 1;
  for (int r = 1; r <= rows_ && start == 1; ++r)
    for (int c = 1; c <= cols_; ++c)
      if (frame.at(r, c) != shadow(r, c)) {
        if (looksRightNow(frame.at(r, c))) start = r;
        break;
      }
  for (int i = 0; i < rows_; ++i) writeRow(out, frame, 1 + (start - 1 + i) % rows_);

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
