/*
 * Edits one line of text in a screen field, reading keys until one ends the edit. Two lambdas work
 * on the shared text, pos and scroll: draw paints the visible part and insertChar applies a typed
 * character. Each pass draws, reads a key and tests it in a fixed order: literal character, Enter
 * and Esc, the caller's command and exit keys, help, editing keys, then plain characters. A key
 * the caller claims therefore never reaches the built-in editing. The cursor's shape and place are
 * saved at the start and put back at the end.
 */
#include "platform/kit/line_editor.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace kit {

namespace {

bool isWordChar(char c) { return c != ' ' && c != '\t'; }

// Skips blanks, then the word before them: in "one two " position 8 moves to 4. At the start it
// stays at 0.
size_t wordLeft(const std::string& t, size_t pos) {
  while (pos > 0 && !isWordChar(t[pos - 1])) --pos;
  while (pos > 0 && isWordChar(t[pos - 1])) --pos;
  return pos;
}

// Skips the rest of the word and the blanks after it, stopping at the next word or the end of the
// text: in "one two" position 1 moves to 4.
size_t wordRight(const std::string& t, size_t pos) {
  while (pos < t.size() && isWordChar(t[pos])) ++pos;
  while (pos < t.size() && !isWordChar(t[pos])) ++pos;
  return pos;
}

}  // namespace

uint16_t LineEditor::edit(std::string& text, int row, int col, std::string_view prompt, int maxLength,
                          const LineEditColours& colours) {
  Platform& p = kit_.platform();
  Screen& screen = p.screen;
  escaped = false;
  lastCommand = 0;
  lastKey = 0;
  if (maxLength < 0) maxLength = 0;
  if (static_cast<int>(text.size()) > maxLength) text.resize(static_cast<size_t>(maxLength));
  // Copied after the text is cut to maxLength, so Esc brings back the shortened text.
  const std::string original = text;

  const int savedRow = screen.cursorRow(), savedCol = screen.cursorCol();
  const uint8_t savedStart = screen.cursorStart(), savedEnd = screen.cursorEnd();

  screen.write(row, col, prompt, colours.prompt);
  const int fieldCol = col + static_cast<int>(prompt.size());
  int width = fieldWidth > 0 ? fieldWidth : std::max(1, maxLength);
  // Cut to the columns left on the screen: with 80 columns and the field at 71, at most 10 cells.
  // At least 1 is kept because the scroll arithmetic in draw relies on it.
  width = std::max(1, std::min(width, screen.columns() - fieldCol + 1));

  size_t pos = text.size();
  size_t scroll = 0;
  bool firstKey = true;
  bool literalNext = false;

  auto draw = [&] {
    // The cursor may stand one past the last character; keep it inside the field.
    if (pos < scroll) scroll = pos;
    // Scrolls just far enough to put the cursor in the last cell: with width 10 and pos 12, scroll
    // becomes 3.
    if (static_cast<int>(pos - scroll) >= width) scroll = pos - static_cast<size_t>(width) + 1;
    for (int i = 0; i < width; ++i) {
      size_t k = scroll + static_cast<size_t>(i);
      if (k < text.size()) {
        uint8_t ch = static_cast<uint8_t>(text[k]);
        // Control characters are shown as their letter in a separate colour, so character 1
        // appears as "A".
        if (ch < 32)
          screen.put(row, fieldCol + i, static_cast<uint8_t>(ch + 64), colours.control);
        else
          screen.put(row, fieldCol + i, ch, colours.text);
      } else {
        screen.put(row, fieldCol + i, ' ', colours.text);
      }
    }
    if (insertMode)
      screen.setCursorShape(6, 7);
    else
      screen.setCursorShape(3, 10);
    screen.setCursor(row, fieldCol + static_cast<int>(pos - scroll));
  };

  auto insertChar = [&](char c) {
    // At the end of the text overwrite mode appends too, so the length limit applies there. A full
    // line ignores the character and the cursor stays put.
    if (insertMode || pos >= text.size()) {
      if (static_cast<int>(text.size()) >= maxLength) return;
      text.insert(pos, 1, c);
    } else {
      text[pos] = c;
    }
    ++pos;
  };

  uint16_t key = 0;
  for (;;) {
    draw();
    key = mouseButtons ? p.readKeyOrButton() : p.keyboard.readKey();
    const uint8_t ch = keys::charOf(key);
    // Noted for whatever key comes first, so an arrow key pressed before typing keeps the old text
    // even with firstKeyReplaces.
    const bool first = firstKey;
    firstKey = false;

    // Comes before the Enter and Esc tests, so those characters can be entered as text. A key
    // without a character, such as an arrow, uses up the literal state and inserts nothing.
    if (literalNext) {
      literalNext = false;
      if (ch != 0) insertChar(static_cast<char>(ch));
      continue;
    }
    if (mouseButtons && key == keys::MouseLeft) break;
    if (ch == keys::EnterChar) break;
    if (ch == keys::EscChar || (mouseButtons && key == keys::MouseRight)) {
      escaped = true;
      text = original;
      break;
    }
    auto cmd = std::find(userCommands.begin(), userCommands.end(), key);
    if (cmd != userCommands.end()) {
      // Counts from 1, leaving 0 to mean that no command key ended the edit.
      lastCommand = static_cast<int>(cmd - userCommands.begin()) + 1;
      break;
    }
    if (std::find(exitKeys.begin(), exitKeys.end(), key) != exitKeys.end()) break;
    if (kit_.helpKey(key)) continue;

    // A continue in these cases goes on with the key loop, not the switch; other keys drop through
    // to the tests below.
    switch (key) {
      case keys::Left: if (pos > 0) --pos; continue;
      case keys::Right: if (pos < text.size()) ++pos; continue;
      case keys::Home: pos = 0; continue;
      case keys::End: pos = text.size(); continue;
      case keys::CtrlLeft: pos = wordLeft(text, pos); continue;
      case keys::CtrlRight: pos = wordRight(text, pos); continue;
      case keys::Del: if (pos < text.size()) text.erase(pos, 1); continue;
      case keys::Ins: insertMode = !insertMode; continue;
      default: break;
    }
    if (ch == 8) {  // Backspace, Ctrl-H
      if (pos > 0) text.erase(--pos, 1);
      continue;
    }
    // Its character is 0x7F, so it has to be caught before the ch >= 32 test, which would insert
    // it.
    if (key == keys::CtrlBackspace) {  // the word left of the cursor
      size_t from = wordLeft(text, pos);
      text.erase(from, pos - from);
      pos = from;
      continue;
    }
    if (key == keys::ctrl('Y')) {
      text.clear();
      pos = 0;
      continue;
    }
    if (key == keys::ctrl('P')) {
      literalNext = true;
      continue;
    }
    if (ch >= 32) {
      if (first && firstKeyReplaces) {
        text.clear();
        pos = 0;
      }
      insertChar(static_cast<char>(ch));
    }
  }
  lastKey = key;
  // Shows the final text from its first character, which after Esc is the restored one. draw sets
  // the cursor itself, so the saved shape and position go back only after it.
  scroll = 0;
  pos = 0;
  draw();
  screen.setCursorShape(savedStart, savedEnd);
  screen.setCursor(savedRow, savedCol);
  return key;
}

}  // namespace kit
