#include "designer/preview_values.h"

#include <algorithm>

namespace {

void put(ShownValue& s, std::string_view text, const code_pages::CellMap& cells, bool rightAligned,
         int width) {
  const int n = static_cast<int>(text.size());
  s.needed = n;
  s.tooWide = n > width;
  const int start = rightAligned && n < width ? width - n : 0;
  if (cells.plain()) {
    for (int i = 0; i < n && start + i < width; ++i) {
      const uint8_t b = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
      s.cells[start + i] = b == 0 ? uint8_t(' ') : b;
    }
    return;
  }
  for (int i = 0; i < n && start + i < width; ++i) {
    code_pages::ShownByte b = cells(static_cast<uint8_t>(text[static_cast<size_t>(i)]));
    s.cells[start + i] = b.ch;
    s.standIn[start + i] = b.standIn;
    s.anyStandIn |= b.standIn;
  }
}

// YYYYMMDD as MM/DD/YY (a short string: no allocation).
std::string usDate(const std::string& ymd) {
  const char out[8] = {ymd[4], ymd[5], '/', ymd[6], ymd[7], '/', ymd[2], ymd[3]};
  return std::string(out, 8);
}

}  // namespace

ShownValue showValue(const DbfValue& v, int decimals, int width, const code_pages::CellMap& cells) {
  ShownValue s;
  showValue(v, decimals, width, cells, s);
  return s;
}

void showValue(const DbfValue& v, int decimals, int width, const code_pages::CellMap& cells,
               ShownValue& s) {
  width = std::clamp(width, 0, ShownValue::kMaxWidth);
  s.width = width;
  s.anyStandIn = s.tooWide = false;
  s.needed = 0;
  std::fill(s.cells, s.cells + width, ' ');
  if (!cells.plain()) std::fill(s.standIn, s.standIn + width, false);  // read only when anyStandIn
  switch (v.kind) {
    case DbfValueKind::Number: {
      const std::string t = withDecimals(v.text, decimals);
      put(s, t, cells, true, width);
      if (s.tooWide) std::fill(s.cells, s.cells + width, '*');
      break;
    }
    case DbfValueKind::Date: put(s, usDate(v.text), cells, false, width); break;
    case DbfValueKind::DateTime:
      put(s,
          usDate(v.text) + " " + v.text.substr(8, 2) + ":" + v.text.substr(10, 2) + ":" +
              v.text.substr(12, 2),
          cells, false, width);
      break;
    case DbfValueKind::Logical: put(s, v.text, cells, false, width); break;
    case DbfValueKind::Text:
    case DbfValueKind::Raw:
    case DbfValueKind::Bad: put(s, v.text, cells, false, width); break;
    case DbfValueKind::Blank:
    case DbfValueKind::Memo: break;
  }
}

std::vector<std::string> memoLines(const std::string& text, int width, int rows) {
  std::vector<std::string> out;
  if (width < 1) return out;
  std::string line;
  auto push = [&](std::string l) {
    if (static_cast<int>(out.size()) < rows) out.push_back(std::move(l));
  };
  for (size_t i = 0; i <= text.size() && static_cast<int>(out.size()) < rows; ++i) {
    const char ch = i < text.size() ? text[i] : '\n';
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (i < text.size() || !line.empty()) push(line);
      line.clear();
      continue;
    }
    line += ch;
    if (static_cast<int>(line.size()) > width) {
      // Wrap at the last blank, as a memo window does; a word longer than the line is cut.
      size_t blank = line.rfind(' ', static_cast<size_t>(width));
      if (blank == std::string::npos || blank == 0) blank = static_cast<size_t>(width);
      push(line.substr(0, blank));
      line = line.substr(blank < line.size() && line[blank] == ' ' ? blank + 1 : blank);
    }
  }
  return out;
}
