#pragma once
// The one-line editor of the dialogs: edits a text in place at a screen row and column behind
// a prompt, with a maximum length and three attributes (prompt, text, control characters).
//
// Keys: printable characters insert (or overwrite, after Ins); Left/Right, Home/End,
// Ctrl-Left/Ctrl-Right (word), Del, Backspace, Ins (insert/overwrite, the cursor grows tall in
// overwrite), Ctrl-Y (clear the text), Ctrl-P then a key (insert that key's control character),
// Enter (done), Esc (done, `escaped` set, the text as it was before the edit). Keys listed in
// `userCommands` end the edit with `lastCommand` set to their number (F3 is command 1 by
// default). Keys listed in `exitKeys` end the edit too. With `mouseButtons`, a left click ends
// the edit like Enter and a right click like Esc (the editor then reads with the
// key-or-button reader and returns keys::MouseLeft / keys::MouseRight as the exit key). F1,
// when it is neither a user command nor an exit key, asks the kit's help handler and the edit
// goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/colours.h"
#include "platform/pstring.h"
#include "platform/keys.h"

namespace kit {

class Kit;

struct LineEditColours {
  uint8_t prompt = colours::kDosText, text = colours::kReverse, control = colours::kBrightOnBlack;
};

class LineEditor {
 public:
  explicit LineEditor(Kit& kit) : kit_(kit) {}

  // Options, kept between edits.
  std::vector<uint16_t> userCommands{keys::F3};  // key of user command 1, 2, ... (F3 first)
  std::vector<uint16_t> exitKeys;                // further keys ending the edit (not escaped)
  bool mouseButtons = false;                     // left button like Enter, right like Esc
  bool firstKeyReplaces = false;                 // a character typed first replaces the whole text
  bool insertMode = true;                        // Ins toggles it; kept for the next edit
  // Columns the text occupies on screen; 0: the maximum length. A longer text scrolls.
  int fieldWidth = 0;

  // Results of the last edit.
  bool escaped = false;
  int lastCommand = 0;   // 0: the edit did not end with a user command
  uint16_t lastKey = 0;  // the key (or button code) that ended it

  // Clears escaped and lastCommand, as dialogs do before they start.
  void reset() {
    escaped = false;
    lastCommand = 0;
    lastKey = 0;
  }

  // Edits `text` (cut to maxLength first) with the prompt at (row, col) and the text right
  // after it. Returns the key that ended the edit. On Esc the text is what it was before. The
  // cursor shape and position are put back afterwards.
  uint16_t edit(std::string& text, int row, int col, std::string_view prompt, int maxLength,
                const LineEditColours& colours);

  template <size_t N>
  uint16_t edit(PString<N>& text, int row, int col, std::string_view prompt, int maxLength,
                const LineEditColours& colours) {
    std::string s = text.str();
    int max = maxLength > static_cast<int>(N) ? static_cast<int>(N) : maxLength;
    uint16_t k = edit(s, row, col, prompt, max, colours);
    text = s;
    return k;
  }

 private:
  bool ends(uint16_t key);  // notes escaped and lastCommand as it says so

  Kit& kit_;
};

}  // namespace kit
