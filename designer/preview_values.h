#pragma once
// A field's value as the running screen shows it in its data area: text as it stands,
// numbers right-aligned with the field's decimals (asterisks when they do not fit, as xBase
// shows them), dates MM/DD/YY, logicals T or F, date and time MM/DD/YY hh:mm:ss. The cells
// are CP437; a character CP437 lacks stands in, marked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_pages.h"
#include "common/dbf_values.h"

struct ShownValue {
  static constexpr int kMaxWidth = 400;  // wider than any screen row
  int width = 0;
  uint8_t cells[kMaxWidth];  // the first `width` count
  bool standIn[kMaxWidth];   // per cell; meaningful when anyStandIn
  bool anyStandIn = false;
  bool tooWide = false;  // the value needs more columns than the area has
  int needed = 0;        // columns the value needs
  std::string_view text() const {
    return std::string_view(reinterpret_cast<const char*>(cells), static_cast<size_t>(width));
  }
};

// `decimals` are the field's (the layout's); `width` the data area's (at most kMaxWidth).
void showValue(const DbfValue& value, int decimals, int width, const code_pages::CellMap& cells,
               ShownValue& out);
ShownValue showValue(const DbfValue& value, int decimals, int width,
                     const code_pages::CellMap& cells);

// Memo text as the lines of a window `width` columns wide (CR LF, LF or CR end a line; long
// lines wrap at a blank where there is one), at most `rows` of them.
std::vector<std::string> memoLines(const std::string& text, int width, int rows);
