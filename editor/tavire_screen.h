#pragma once
// The editor program's own rows: message line (row 1), status line (row 2), help line (last
// row used).
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/engine_error.h"

class Platform;
namespace kit {
class Kit;
}

struct TavireColours {
  uint8_t status, message, text, control, mouse, block;
  static TavireColours forDisplay(bool monochrome);
};

// The status line: line, column, how full the edit buffer is, the modes and the save mark in
// 80 characters, then the file's name when the width leaves room for it.
std::string statusLineText(const EditorState& s, bool viewOnly, std::string_view name = {},
                           int width = 80);
// The help line; the file's name at its end when given.
std::string helpLineText(bool viewOnly, bool canEdit = false, std::string_view name = {},
                         int width = 80);
// The error hook's text: ". Press any key..." added and cut to 80, but for a note, which
// waits for no key.
std::string engineErrorText(EngineError e);

class TavireScreen {
 public:
  TavireScreen(Platform& p, const TavireColours& c) : platform_(p), colours_(c) {}
  void showMessage(std::string_view text);
  void clearMessage();
  void drawStatus(const EditorState& s, bool viewOnly, bool canEdit = false);
  // The help line's row: the last row tavire uses (0: the screen's last line).
  void setHelpRow(int row) { helpRow_ = row; }
  // The name the status line shows.
  void setFileName(std::string name) { name_ = std::move(name); }
  // Y/N question on the message line (and the status line when it is longer); true for Y,
  // Esc is no. A mouse click does not answer.
  bool askYesNo(std::string_view question);
  // One of the upper-case letters of `answers`, or Esc (27).
  uint8_t askChoice(std::string_view question, std::string_view answers);
  // A line of text on the message line, the text proposed first (a typed character replaces
  // it). False on Esc.
  bool askText(kit::Kit& kit, std::string_view prompt, std::string& text, int maxLength);
  // A message that stays until the key after the next one is read.
  void showNote(std::string_view text);

 private:
  Platform& platform_;
  TavireColours colours_;
  int helpRow_ = 0;
  std::string name_;
  int noteAge_ = -1;
};
