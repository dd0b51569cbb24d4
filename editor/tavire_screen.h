#pragma once
// The editor program's own rows: message line (row 1), status line (row 2), help line (last).
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"

class Platform;

struct TavireColours {
  uint8_t status, message, text, control, mouse;
  static TavireColours forDisplay(bool monochrome);
};

// The status line as its template gives it, 80 characters.
std::string statusLineText(const EditorState& s, bool viewOnly);
std::string helpLineText(bool viewOnly);
// The error hook's text for a code, ". Press any key..." added, cut to 80.
std::string engineErrorText(int code);

class TavireScreen {
 public:
  TavireScreen(Platform& p, const TavireColours& c) : platform_(p), colours_(c) {}
  void showMessage(std::string_view text);
  void clearMessage();
  void drawStatus(const EditorState& s, bool viewOnly);
  // Y/N question on the message line; true for Y. A mouse click does not answer.
  bool askYesNo(std::string_view question);

 private:
  Platform& platform_;
  TavireColours colours_;
};
