/*
 * Builds the text of the editor's own rows and draws them, and asks its questions on the message
 * row. The status and help texts are built from the editor state alone, without touching the
 * screen; drawStatus writes both and lets the help line carry a file name that the status line
 * could not show whole. Notes and questions share row 1. A note is aged by calls of drawStatus,
 * while a question reads the keyboard itself until it has an answer and then blanks the row.
 */
#include "editor/tavire_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/kit/kit.h"
#include "platform/kit/line_editor.h"
#include "platform/platform.h"

namespace {

// Cuts as well as pads: the result has exactly n characters, so callers wanting to keep a long
// value must pass at least its own length.
std::string padRightTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  else s.resize(n);
  return s;
}

}  // namespace

TavireColours TavireColours::forDisplay(bool monochrome) {
  if (monochrome)
    return {.status = 0x70,
            .message = 0x30,
            .text = 0x07,
            .control = 0x0F,
            .mouse = 0x70,
            .block = 0x70};
  return {
      .status = 0x2F, .message = 0x07, .text = 0x1B, .control = 0x1C, .mouse = 0x4E, .block = 0x71};
}

std::string statusLineText(const EditorState& s, bool viewOnly, std::string_view name, int width) {
  // The fields stand where a DOS screen had them; a number wider than its field pushes the
  // rest along instead of losing digits.
  auto field = [](long value, size_t w) {
    return padRightTo(std::to_string(value), std::max(w, std::to_string(value).size()));
  };
  // A buffer size of 2 or less counts as full, which keeps the divisor above zero. The share is
  // truncated, so 99.9 shows as 99.
  const double pct =
      s.BufferSize > 2 ? std::trunc(s.TextLength * 100.0 / (s.BufferSize - 2)) : 100.0;
  char full[8];
  std::snprintf(full, sizeof full, "%3d", static_cast<int>(pct) % 1000);
  std::string line =
      " Line: " + field(s.CurLine, 5) + "  Column: " + field(s.CurCol, 3) + "  Full " + full + "%";
  if (!viewOnly) {
    auto mode = [](bool on) { return on ? "On " : "Off"; };
    line += std::string("  Insert: ") + mode(s.InsertMode) + "  Indent: " + mode(s.IndentMode) +
            "  Wrap: " + mode(s.WordWrap) + "  " + (s.Modified ? "SAVE" : "    ");
  }
  // The edit fields take 79 characters, ending with the save mark at offsets 75 to 78. A name
  // after them needs a width of at least 91: 91 - 80 - 3 leaves the 8 columns asked for below.
  if (!viewOnly) line = padRightTo(line, 80);
  // The file's name after the fields, where the line has room for it.
  const int room = std::max(width, 80) - static_cast<int>(line.size()) - 3;
  if (!name.empty() && room >= 8) {
    std::string shown(name);
    if (static_cast<int>(shown.size()) > room)
      shown = "..." + shown.substr(shown.size() - static_cast<size_t>(room - 3));
    line += "  " + shown;
  }
  return padRightTo(line, static_cast<size_t>(std::max(width, 80)));
}

std::string helpLineText(bool viewOnly, bool canEdit, std::string_view name, int width) {
  std::string line;
  if (viewOnly)
    line = std::string(" Esc to Exit,     More ") + '\x19' + '\x18' + "     ^J Help" +
           (canEdit ? "     ^K^E Edit anyway" : "");
  else line = " F1 Save & exit     F2 Save & Continue    F4 Quit     ^J Help";
  width = std::max(width, 80);
  // Where the status line has no room for the name, it stands at the end of this one.
  if (!name.empty()) {
    // The edit keys take 61 characters, so at width 80 the name gets 16 columns: "..." and its
    // last 13 characters, with the last column left blank.
    const int room = width - static_cast<int>(line.size()) - 3;
    if (room >= 8) {
      std::string shown(name);
      if (static_cast<int>(shown.size()) > room)
        shown = "..." + shown.substr(shown.size() - static_cast<size_t>(room - 3));
      line =
          padRightTo(line, static_cast<size_t>(width - 1 - static_cast<int>(shown.size()))) + shown;
    }
  }
  return padRightTo(line, static_cast<size_t>(width));
}

std::string engineErrorText(EngineError e) {
  std::string s(describe(e));
  if (isNote(e)) return s;
  s += ". Press any key...";
  if (s.size() > 80) s.resize(80);
  return s;
}

// The row is blanked first so that a short text leaves no tail of a longer one. The cursor goes
// one blank past the text, held at the last column.
void TavireScreen::showMessage(std::string_view text) {
  Screen& scr = platform_.screen;
  int w = scr.columns();
  scr.fill(1, 1, 1, w, ' ', colours_.message);
  scr.write(1, 1, text, colours_.message);
  scr.setCursor(1, std::min<int>(static_cast<int>(text.size()) + 2, w));
}

void TavireScreen::clearMessage() {
  Screen& scr = platform_.screen;
  scr.fill(1, 1, 1, scr.columns(), ' ', colours_.message);
}

void TavireScreen::drawStatus(const EditorState& s, bool viewOnly, bool canEdit) {
  Screen& scr = platform_.screen;
  const int w = scr.columns();
  const std::string status = statusLineText(s, viewOnly, name_, w);
  // A name shortened with "..." is not found whole in the status text, so it is offered to the
  // help line as well.
  const bool named = status.find(name_) != std::string::npos;
  scr.write(2, 1, status, colours_.status);
  scr.write(helpRow_ > 0 ? helpRow_ : scr.lines(), 1,
            helpLineText(viewOnly, canEdit, named ? "" : name_, w), colours_.status);
  // showNote starts the age at 0 and -1 means no note; the third draw after it makes the age 3 and
  // clears the row.
  if (noteAge_ >= 0 && ++noteAge_ > 2) {
    clearMessage();
    noteAge_ = -1;
  }
}

void TavireScreen::showNote(std::string_view text) {
  showMessage(text.substr(0, static_cast<size_t>(platform_.screen.columns())));
  noteAge_ = 0;
}

uint8_t TavireScreen::askChoice(std::string_view question, std::string_view answers) {
  showMessage(question);
  noteAge_ = -1;
  for (;;) {
    // Only the low byte is compared. Letters match in either case, but `answers` must hold them in
    // upper case.
    uint8_t ch = static_cast<uint8_t>(platform_.keyboard.readKey() & 0xFF);
    uint8_t up = (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch;
    if (up == 27 || answers.find(static_cast<char>(up)) != std::string_view::npos) {
      platform_.mouse.clearClicks();
      clearMessage();
      return up;
    }
  }
}

bool TavireScreen::askText(kit::Kit& kit, std::string_view prompt, std::string& text,
                           int maxLength) {
  noteAge_ = -1;
  clearMessage();
  kit::LineEditor editor(kit);
  editor.userCommands.clear();
  editor.firstKeyReplaces = true;
  editor.fieldWidth = std::max(1, platform_.screen.columns() - static_cast<int>(prompt.size()) - 1);
  kit::LineEditColours c{colours_.message, colours_.message, colours_.control};
  // Edited in a copy, so that Esc leaves the caller's text as it was.
  std::string edited = text;
  editor.edit(edited, 1, 1, prompt, maxLength, c);
  clearMessage();
  if (editor.escaped) return false;
  text = edited;
  return true;
}

bool TavireScreen::askYesNo(std::string_view question) {
  Screen& scr = platform_.screen;
  const int w = scr.columns();
  // A question longer than the message line goes on over the status line, drawn again after.
  const bool tall = static_cast<int>(question.size()) >= w;
  if (tall) {
    // Breaks at the last blank that lets the first part fit: a blank at offset 75 puts 75
    // characters on row 1 and the rest, from offset 76, on row 2.
    size_t cut = question.rfind(' ', static_cast<size_t>(w));
    if (cut == std::string_view::npos || cut == 0) cut = static_cast<size_t>(w);
    showMessage(question.substr(0, cut));
    // The min keeps substr from throwing when nothing follows the cut.
    std::string_view rest = question.substr(std::min(question.size(), cut + 1));
    scr.fill(2, 1, 2, w, ' ', colours_.message);
    scr.write(2, 1, rest.substr(0, static_cast<size_t>(w)), colours_.message);
    scr.setCursor(2, std::min<int>(static_cast<int>(rest.size()) + 2, w));
  } else {
    showMessage(question);
  }
  uint8_t answer = 0;
  while (answer != 'Y' && answer != 'N') {
    uint8_t ch = static_cast<uint8_t>(platform_.keyboard.readKey() & 0xFF);
    answer = (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch;
    if (answer == 27) answer = 'N';  // Esc takes the question back: no
  }
  platform_.mouse.clearClicks();  // clicks meanwhile answer nothing and do nothing later
  clearMessage();
  if (tall) scr.fill(2, 1, 2, w, ' ', colours_.message);
  return answer == 'Y';
}
