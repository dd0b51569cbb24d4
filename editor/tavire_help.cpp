/*
 * Builds the editor's key list as lines of equal width and shows them in a framed window that
 * pages through them. A static table feeds tavireHelpLines, which drops the rows that do not fit
 * the mode, wraps long meanings and pads the result. showHelpWindow knows nothing of the table: it
 * takes finished lines, redraws the whole window before each key it reads, and returns when a
 * closing key comes. It does not restore the rows it covered.
 */
#include "editor/tavire_help.h"

#include <algorithm>
#include <string_view>

#include "platform/keys.h"
#include "platform/platform.h"

namespace {

struct KeyHelp {
  const char* keys;
  const char* meaning;
  // True drops the row from the view-only list.
  bool changesText;
};

// The rows are shown in this order. tavireHelpLines finds "^K^E" and "Esc  Ctrl-Break" by their
// exact text, two blanks included, so a change to either has to be made there too. A key text over
// 36 characters would be cut; the longest here has 35.
const KeyHelp kKeys[] = {
    {"Left  ^S  /  Right  ^D", "character left / right", false},
    {"Up  ^E  /  Down  ^X", "line up / down", false},
    {"Ctrl-Left  ^A  /  Ctrl-Right  ^F", "word left / right", false},
    {"Home  ^Q^S  /  End  ^Q^D", "start / end of line", false},
    {"^W  /  ^Z", "scroll the view one line up / down", false},
    {"PgUp  ^R  /  PgDn  ^C", "page up / down", false},
    {"Ctrl-Home  ^Q^E  /  Ctrl-End  ^Q^X", "top / bottom of the window", false},
    {"Ctrl-PgUp  ^Q^R  /  Ctrl-PgDn  ^Q^C", "start / end of the text", false},
    {"^Q^I", "go to line (asks the number)", false},
    {"^Q^F", "find (options: B back, U any case, W words, G whole text, n-th)", false},
    {"^L", "find again", false},
    {"^Q^A", "replace (options as find, N: without asking)", true},
    {"Enter", "new line", true},
    {"Tab  ^I", "to the next tab stop (blanks in insert mode)", false},
    {"Backspace  ^H  /  Ctrl-Backspace", "delete the character on the left", true},
    {"Del  ^G", "delete the character under the cursor", true},
    {"^T", "delete the word on the right", true},
    {"^Q^Y", "delete to the end of the line", true},
    {"^Y", "delete the line", true},
    {"^Q^L", "restore the line as it was when the cursor came", true},
    {"^P, then a key", "type that key's control character", true},
    {"^U", "undo the last change (again and again)", true},
    {"^Q^U", "redo what undo took back", true},
    {"^K^B  /  ^K^K", "mark the begin / end of a block", false},
    {"^K^C  /  ^K^V", "copy / move the block to the cursor", true},
    {"^K^Y", "delete the block", true},
    {"^K^H", "hide / show the block", false},
    {"^Q^B  /  ^Q^K", "go to the begin / end of the block", false},
    {"^K^W", "write the block to a file", false},
    {"^K^R", "read a file in at the cursor", true},
    {"Ins  ^V", "insert / overwrite", false},
    {"^O^I", "automatic indent on / off", false},
    {"^O^W", "word wrap on / off", false},
    {"^B", "reformat the paragraph (word wrap on)", false},
    {"Alt-R", "reformat the whole text (word wrap on)", false},
    {"F2  ^K^S", "save and go on", true},
    {"F1  ^K^X", "save and exit", true},
    {"F4  ^K^Q", "quit (asks when the text changed)", true},
    {"Esc  Ctrl-Break", "quit (asks when the text changed)", false},
    {"^J  Alt-H", "this help", false},
    {"^N", "repaint the whole screen (^L is find again)", false},
    {"^K^E", "edit a file that opened read-only (asks first)", false},
    {"left mouse button", "cursor to the click", false},
    {"right mouse button", "quit", false},
};

// Gives exactly n characters: a shorter string is filled with blanks, a longer one is cut.
std::string padTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  else s.resize(n);
  return s;
}

}  // namespace

std::vector<std::string> tavireHelpLines(bool viewOnly, int width) {
  // The floor of 60 keeps `most` above the 36 or 38 columns of the head, so the unsigned `most -
  // head.size()` below cannot wrap round.
  const size_t most = static_cast<size_t>(std::max(width, 60));
  std::vector<std::string> lines;
  // A meaning too long for the width goes on under itself, broken at a blank.
  auto add = [&](const std::string& keysText, std::string meaning) {
    std::string head = padTo(keysText, 36);
    while (head.size() + meaning.size() > most) {
      // At width 76 there are 40 columns beside the keys. The 63 characters of the ^Q^F meaning
      // break at the blank at index 36, after "W", and the other 26 go on the next row, indented
      // by 38. A blank at index 40 would do as well, since it is not printed itself.
      size_t cut = meaning.rfind(' ', most - head.size());
      if (cut == std::string::npos || cut == 0) cut = most - head.size();
      lines.push_back(head + meaning.substr(0, cut));
      meaning = meaning.substr(std::min(meaning.size(), cut + 1));
      head = std::string(38, ' ');
    }
    lines.push_back(head + meaning);
  };
  for (const KeyHelp& k : kKeys) {
    if (viewOnly && k.changesText) continue;
    // The string_view makes this compare characters; two plain `const char*` would compare
    // addresses.
    if (!viewOnly && std::string_view(k.keys) == "^K^E") continue;
    std::string keysText = k.keys;
    // The F1 row is dropped in view mode because it saves, so F1 is named here as a way to quit.
    if (viewOnly && keysText == "Esc  Ctrl-Break") keysText = "Esc  F1  Ctrl-Break";
    add(keysText, k.meaning);
  }
  if (viewOnly) add("", "(the file is only shown: it cannot be changed)");
  for (std::string& l : lines) l = padTo(l, most);
  return lines;
}

void showHelpWindow(Platform& p, const std::vector<std::string>& lines, int top, int bottom,
                    uint8_t frameAttr, uint8_t textAttr) {
  Screen& scr = p.screen;
  const int left = 1, right = std::max(80, scr.columns());
  // With 80 columns this is 76, the default width of tavireHelpLines: the borders take columns 1
  // and 80, the blanks beside them 2 and 79.
  const size_t inner = static_cast<size_t>(right - left - 3);  // the text between "| " and " |"
  const int rows = std::max(1, bottom - top - 1);
  const int pages = std::max(1, static_cast<int>((lines.size() + static_cast<size_t>(rows) - 1) /
                                                 static_cast<size_t>(rows)));
  // The last page starts here, so it is full when there are enough lines. With 45 lines and 20
  // rows there are 3 pages and the last starts at index 25, not 40.
  const int lastFirst = std::max(0, static_cast<int>(lines.size()) - rows);
  int first = 0;
  const uint8_t savedStart = scr.cursorStart(), savedEnd = scr.cursorEnd();
  scr.setCursorShape(0x20, 0);  // hidden while the window shows
  for (;;) {
    // At the end the page number is set outright: in that example index 25 would divide to page 2
    // though the last line is showing.
    const int page = first >= lastFirst ? pages : std::min(pages, first / rows + 1);
    std::string head =
        " Keys of the editor, page " + std::to_string(page) + " of " + std::to_string(pages) + " ";
    std::string foot = " PgDn PgUp \x19\x18 to page, Esc to close ";
    scr.put(top, left, 0xDA, frameAttr);
    scr.fill(top, left + 1, top, right - 1, 0xC4, frameAttr);
    scr.put(top, right, 0xBF, frameAttr);
    scr.write(top, left + 2, head, frameAttr);
    for (int r = 0; r < rows; ++r) {
      int row = top + 1 + r;
      size_t i = static_cast<size_t>(first + r);
      scr.put(row, left, 0xB3, frameAttr);
      std::string text = i < lines.size() ? lines[i] : std::string();
      // Filling up to the full width wipes what the page before left in the row; rows past the
      // last line come out blank the same way.
      text.resize(inner, ' ');
      scr.write(row, left + 1, " " + text + " ", textAttr);
      scr.put(row, right, 0xB3, frameAttr);
    }
    scr.put(bottom, left, 0xC0, frameAttr);
    scr.fill(bottom, left + 1, bottom, right - 1, 0xC4, frameAttr);
    scr.put(bottom, right, 0xD9, frameAttr);
    scr.write(bottom, right - 1 - static_cast<int>(foot.size()), foot, frameAttr);

    uint16_t key = p.keyboard.readKey();
    uint8_t ch = keys::charOf(key);
    if (ch == 27 || ch == 13 || key == keys::CtrlBreak) break;
    // Codes 3, 18, 24 and 5 are ^C, ^R, ^X and ^E, which page and move in the text too. Each step
    // is clamped to 0..lastFirst: with 45 lines and 20 rows, PgDn goes from 0 to 20 to 25 and
    // stays. Any other key just redraws.
    if (key == keys::PgDn || ch == 3 || key == keys::Space)
      first = std::min(lastFirst, first + rows);
    else if (key == keys::PgUp || ch == 18) first = std::max(0, first - rows);
    else if (key == keys::Down || ch == 24) first = std::min(lastFirst, first + 1);
    else if (key == keys::Up || ch == 5) first = std::max(0, first - 1);
    else if (key == keys::Home || key == keys::CtrlPgUp) first = 0;
    else if (key == keys::End || key == keys::CtrlPgDn) first = lastFirst;
  }
  scr.setCursorShape(savedStart, savedEnd);
}
