/*
 * Edits one line of text in place on the screen. Each round of the loop draws the field, reads a
 * key and offers it in turn to the pending Ctrl-P, the ending keys, help, the movement and erasing
 * keys and at last to typing; the first taker wins, so the order of the tests decides what a key
 * means. The cursor position and the scroll offset live in a Field that lasts for one edit, while
 * insertMode stays in the editor for the next.
 */
#include "platform/kit/line_editor.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/kit/kit.h"
#include "platform/platform.h"

namespace kit {

namespace {

// Only blanks and tabs part words, so "NEW.SLF" counts as one.
bool isWordChar(char c) {
  return c != ' ' && c != '\t';
}

// Skips blanks first, then the word before them: in "ONE TWO" position 7 goes to 4, and 4 goes to
// 0.
size_t wordLeft(const std::string& t, size_t pos) {
  while (pos > 0 && !isWordChar(t[pos - 1])) --pos;
  while (pos > 0 && isWordChar(t[pos - 1])) --pos;
  return pos;
}

// Skips the rest of the word, then the blanks, to stand on the next word's start: in "ONE TWO"
// position 0 goes to 4.
size_t wordRight(const std::string& t, size_t pos) {
  while (pos < t.size() && isWordChar(t[pos])) ++pos;
  while (pos < t.size() && !isWordChar(t[pos])) ++pos;
  return pos;
}

// The text being edited, where it stands on screen and where the cursor is in it.
struct Field {
  // The caller's own string, changed with every key; Esc therefore needs the copy edit() keeps.
  std::string& text;
  int maxLength;
  int row, col, width;
  const LineEditColours& colours;
  size_t pos = 0;     // the cursor, 0..text.size()
  size_t scroll = 0;  // the character in the field's first column
};

void draw(Screen& screen, Field& f, bool insertMode) {
  // The cursor may stand one past the last character; keep it inside the field.
  if (f.pos < f.scroll) f.scroll = f.pos;
  // Scrolls just far enough to put the cursor in the last column: with width 5 and pos 8, scroll
  // becomes 4 and the cursor stands in the fifth column.
  if (static_cast<int>(f.pos - f.scroll) >= f.width)
    f.scroll = f.pos - static_cast<size_t>(f.width) + 1;
  for (int i = 0; i < f.width; ++i) {
    size_t k = f.scroll + static_cast<size_t>(i);
    if (k < f.text.size()) {
      uint8_t ch = static_cast<uint8_t>(f.text[k]);
      // Shown as a letter, byte 2 as 'B' (66); the control colour tells it from a typed B.
      if (ch < 32) screen.put(f.row, f.col + i, static_cast<uint8_t>(ch + 64), f.colours.control);
      else screen.put(f.row, f.col + i, ch, f.colours.text);
    } else {
      // Blanks wipe characters left on screen by a longer text.
      screen.put(f.row, f.col + i, ' ', f.colours.text);
    }
  }
  if (insertMode) screen.setCursorShape(6, 7);
  else screen.setCursorShape(3, 10);
  screen.setCursor(f.row, f.col + static_cast<int>(f.pos - f.scroll));
}

// At the maximum length a new character is dropped and the cursor stays. Overwriting inside the
// text still works then, as the length does not change.
void insertChar(Field& f, char c, bool insertMode) {
  if (insertMode || f.pos >= f.text.size()) {
    if (static_cast<int>(f.text.size()) >= f.maxLength) return;
    f.text.insert(f.pos, 1, c);
  } else {
    f.text[f.pos] = c;
  }
  ++f.pos;
}

// The keys that move the cursor or take characters out; false for any other key.
bool moveOrErase(Field& f, uint16_t key, bool& insertMode) {
  std::string& text = f.text;
  size_t& pos = f.pos;
  // A key with nothing to do, such as Left at the start, still counts as handled and is not tried
  // as a typed character.
  switch (key) {
    case keys::Left:
      if (pos > 0) --pos;
      return true;
    case keys::Right:
      if (pos < text.size()) ++pos;
      return true;
    case keys::Home: pos = 0; return true;
    case keys::End: pos = text.size(); return true;
    case keys::CtrlLeft: pos = wordLeft(text, pos); return true;
    case keys::CtrlRight: pos = wordRight(text, pos); return true;
    case keys::Del:
      if (pos < text.size()) text.erase(pos, 1);
      return true;
    case keys::Ins: insertMode = !insertMode; return true;
    default: break;
  }
  if (keys::charOf(key) == 8) {  // Backspace, Ctrl-H
    if (pos > 0) text.erase(--pos, 1);
    return true;
  }
  if (key == keys::CtrlBackspace) {  // the word left of the cursor
    size_t from = wordLeft(text, pos);
    text.erase(from, pos - from);
    pos = from;
    return true;
  }
  if (key == keys::ctrl('Y')) {
    text.clear();
    pos = 0;
    return true;
  }
  return false;
}

}  // namespace

// Enter, Esc, a user command or an exit key (and the buttons where they count) end the edit.
bool LineEditor::ends(uint16_t key) {
  const uint8_t ch = keys::charOf(key);
  if (mouseButtons && key == keys::MouseLeft) return true;
  if (ch == keys::EnterChar) return true;
  if (ch == keys::EscChar || (mouseButtons && key == keys::MouseRight)) {
    escaped = true;
    return true;
  }
  // Searched before exitKeys, so a key in both lists counts as a command. Numbers start at 1,
  // leaving 0 for no command.
  auto cmd = std::find(userCommands.begin(), userCommands.end(), key);
  if (cmd != userCommands.end()) {
    lastCommand = static_cast<int>(cmd - userCommands.begin()) + 1;
    return true;
  }
  return std::find(exitKeys.begin(), exitKeys.end(), key) != exitKeys.end();
}

uint16_t LineEditor::edit(std::string& text, int row, int col, std::string_view prompt,
                          int maxLength, const LineEditColours& colours) {
  Platform& p = kit_.platform();
  Screen& screen = p.screen;
  escaped = false;
  lastCommand = 0;
  lastKey = 0;
  if (maxLength < 0) maxLength = 0;
  if (static_cast<int>(text.size()) > maxLength) text.resize(static_cast<size_t>(maxLength));
  // Copied after the cut, so Esc gives back the shortened text: "ABCDEF" with maximum 3 returns as
  // "ABC".
  const std::string original = text;

  const int savedRow = screen.cursorRow(), savedCol = screen.cursorCol();
  const uint8_t savedStart = screen.cursorStart(), savedEnd = screen.cursorEnd();

  screen.write(row, col, prompt, colours.prompt);
  const int fieldCol = col + static_cast<int>(prompt.size());
  int width = fieldWidth > 0 ? fieldWidth : std::max(1, maxLength);
  // Ends the field at the screen edge: on 80 columns a field starting at 75 gets at most 6. At
  // least one column remains for the cursor.
  width = std::max(1, std::min(width, screen.columns() - fieldCol + 1));
  Field f{text, maxLength, row, fieldCol, width, colours};
  f.pos = text.size();

  bool firstKey = true;
  bool literalNext = false;
  uint16_t key = 0;
  for (;;) {
    draw(screen, f, insertMode);
    key = mouseButtons ? p.readKeyOrButton() : p.keyboard.readKey();
    const uint8_t ch = keys::charOf(key);
    // Any key uses this up, so Home followed by a digit edits the old text instead of replacing
    // it.
    const bool first = firstKey;
    firstKey = false;

    // Tested before ends(), so Enter or Esc after Ctrl-P goes in as a character. A key without a
    // character inserts nothing but still uses up the Ctrl-P.
    if (literalNext) {
      literalNext = false;
      if (ch != 0) insertChar(f, static_cast<char>(ch), insertMode);
      continue;
    }
    if (ends(key)) break;
    if (kit_.helpKey(key)) continue;
    if (moveOrErase(f, key, insertMode)) continue;
    if (key == keys::ctrl('P')) {
      literalNext = true;
      continue;
    }
    if (ch >= 32) {
      if (first && firstKeyReplaces) {
        text.clear();
        f.pos = 0;
      }
      insertChar(f, static_cast<char>(ch), insertMode);
    }
  }
  if (escaped) text = original;
  lastKey = key;
  // Shows the final text from its start, which after Esc is the restored one.
  f.scroll = 0;
  f.pos = 0;
  draw(screen, f, insertMode);
  // Follows the last draw(), which sets the cursor itself.
  screen.setCursorShape(savedStart, savedEnd);
  screen.setCursor(savedRow, savedCol);
  return key;
}

}  // namespace kit
