#pragma once
// A field's value as the running screen shows it in its data area: text as it stands,
// numbers right-aligned with the field's decimals (asterisks when they do not fit, as xBase
// shows them), dates MM/DD/YY, logicals T or F, date and time MM/DD/YY hh:mm:ss. The cells
// are CP437; a character CP437 lacks stands in, marked.
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/dbf_values.h"

struct ShownValue {
  std::string cells;          // exactly the width asked for
  std::vector<bool> standIn;  // per cell
  bool tooWide = false;       // the value needs more columns than the area has
  int needed = 0;             // columns the value needs
};

// `decimals` are the field's (the layout's); `width` the data area's.
ShownValue showValue(const DbfValue& value, int decimals, int width, const code_pages::CellMap& cells);

// Memo text as the lines of a window `width` columns wide (CR LF, LF or CR end a line; long
// lines wrap at a blank where there is one), at most `rows` of them.
std::vector<std::string> memoLines(const std::string& text, int width, int rows);
