// The commands the editor program carries out between edit calls: find, replace, block write
// and read, go to line, help, and editing a file that opened read-only.
#include <algorithm>
#include <cstring>

#include "editor/command_codes.h"
#include "editor/hold_check.h"
#include "editor/tavire_help.h"
#include "editor/tavire_program.h"
#include "editor/tavire_screen.h"
#include "platform/dos/replacing_file.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/text/cp437.h"

namespace {

using keys::ctrl;

constexpr int kPatternLength = 60;
constexpr int kNameLength = 79;

std::string lastComponent(const std::string& path) {
  size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Asks for the find text (and the replacement) and the options; false when the user gave up.
bool askFind(Tavire& t, TavireScreen& screen, bool replace) {
  // The prompts work on copies. The stored search changes only once each answer is in and the
  // options parse, so giving up halfway leaves the last search as it was for find again.
  std::string pattern = t.findText;
  if (!screen.askText(t.kit, "Find: ", pattern, kPatternLength) || pattern.empty()) return false;
  std::string with = t.replaceText;
  if (replace && !screen.askText(t.kit, "Replace with: ", with, kPatternLength)) return false;
  std::string options = t.optionsText;
  if (!screen.askText(t.kit, "Options: ", options, 12)) return false;
  auto parsed = parseFindOptions(options);
  if (!parsed) {
    screen.showNote(
        "Options: B backwards, U ignore case, W whole words, G whole text, N no asking, n");
    return false;
  }
  t.findText = pattern;
  // A plain find leaves the stored replacement alone, so the next replace prompt still offers it.
  if (replace) t.replaceText = with;
  t.optionsText = options;
  t.findOptions = *parsed;
  t.haveFind = true;
  t.lastWasReplace = replace;
  return true;
}

// Text typed at a prompt (CP437) in the bytes of the file's 8-bit set; a character the set
// lacks stays as typed and matches nothing of the file.
std::string inFileSet(const Tavire& t, std::string s) {
  // editFile sets cellMap only for an 8-bit text in a set other than CP437. Without it the typed
  // bytes are searched for as they are.
  if (t.engine.cellMap == nullptr) return s;
  for (char& ch : s) {
    const uint8_t b = static_cast<uint8_t>(ch);
    if (b < 0x80) continue;
    if (auto v = charsetFromUnicode(t.charset, cp437::toUnicode(b))) ch = static_cast<char>(*v);
  }
  return s;
}

// Gives the 0-based index a search starts from. With G the cursor is ignored: forwards starts at
// 0, backwards at the end of the text, so that the whole text lies ahead either way.
size_t startIndex(const std::string& text, size_t cursor, const FindOptions& o) {
  if (!o.fromStart) return cursor;
  return o.backwards ? text.size() : 0;
}

// Searches a copy of the text and moves the cursor only when the last match asked for is found.
// Engine positions count from 1 and string indexes from 0, hence the - 1 here and the + 1 at the
// end.
void find(Tavire& t, TavireScreen& screen, FindOptions o) {
  MemoEngine& e = t.engine;
  const std::string text = e.text();
  size_t from = startIndex(text, static_cast<size_t>(e.cursorPosition() - 1), o);
  std::optional<size_t> match;
  const std::string pattern = inFileSet(t, t.findText);
  // A count of 3 in "ab ab ab" finds 0, 3 and 6 and puts the cursor at position 9. Each round
  // starts past the last match, so matches do not overlap; askFind refuses an empty pattern, so
  // each round moves on. With fewer matches than asked the cursor stays put.
  for (int n = 0; n < o.count; ++n) {
    match = findMatch(text, pattern, from, o);
    if (!match) {
      screen.showNote("Not found: " + t.findText);
      return;
    }
    from = o.backwards ? *match : *match + pattern.size();
  }
  // Forwards the cursor goes after the match, backwards onto it, so the next search moves on.
  e.goToPosition(static_cast<int>(o.backwards ? *match : *match + pattern.size()) + 1);
}

// Why the text with `with` put over the match at `at` cannot be held; empty when it can.
std::string replaceRefusal(const Tavire& t, const std::string& text, size_t at, size_t length,
                           const std::string& with) {
  // Signed arithmetic, because a replacement shorter than the match makes the text shrink.
  const long grown =
      static_cast<long>(text.size()) - static_cast<long>(length) + static_cast<long>(with.size());
  // Three bytes of the buffer stay free, the same reserve readBlock keeps.
  if (grown + 3 > static_cast<long>(t.state.BufferSize)) return "the edit buffer is full";
  size_t lineStart = text.rfind('\n', at);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  size_t lineEnd = text.find('\n', at);
  if (lineEnd == std::string::npos) lineEnd = text.size();
  else if (lineEnd > lineStart && text[lineEnd - 1] == '\r') --lineEnd;
  // The length of the line the match is in, without its line end: a CR before the LF is not
  // counted.
  const long before = static_cast<long>(lineEnd - lineStart);
  const long after = before - static_cast<long>(length) + static_cast<long>(with.size());
  // A line already over the limit may still be shortened or kept at its length; only growth past
  // the limit is refused. With a limit of 127, a line of 127 characters takes "a" for "b" but not
  // "yy" for "x".
  if (after > t.engine.MaxLineLength && after > before) {
    long line =
        1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    return "line " + withThousands(line) + " would be longer than " +
           std::to_string(t.engine.MaxLineLength) + " characters";
  }
  return {};
}

// Works on its own copy of the text and hands it to the engine with setText: after each
// replacement while asking, otherwise once at the end. The loop is left only by break, so
// endChange always follows beginChange, and one undo takes back the whole run.
void replace(Tavire& t, TavireScreen& screen, FindOptions o) {
  MemoEngine& e = t.engine;
  e.beginChange();
  std::string text = e.text();
  const std::string pattern = inFileSet(t, t.findText);
  const std::string with = inFileSet(t, t.replaceText);
  size_t from = startIndex(text, static_cast<size_t>(e.cursorPosition() - 1), o);
  bool asking = !o.noAsking;
  int replaced = 0, found = 0;
  size_t cursor = static_cast<size_t>(e.cursorPosition() - 1);
  std::string stopped;
  for (;;) {
    // Only replacements made count towards the limit; matches answered with N do not use it up.
    if (o.counted && replaced >= o.count) break;
    std::optional<size_t> match = findMatch(text, pattern, from, o);
    if (!match) break;
    ++found;
    const size_t at = *match;
    if (asking) {
      // The match's index fits the engine's text too, because while questions are asked each
      // replacement has already been set there.
      e.goToPosition(static_cast<int>(at + pattern.size()) + 1);
      e.showCursor();
      uint8_t answer = screen.askChoice("Replace (Y/N/A=all/Esc)?", "YNA");
      // Esc stops here but keeps the replacements made so far.
      if (answer == 27) break;
      if (answer == 'N') {
        from = o.backwards ? at : at + pattern.size();
        continue;
      }
      if (answer == 'A') asking = false;
    }
    // Checked before the copy is touched, so a refused replacement is not made in part and the
    // earlier ones stand.
    stopped = replaceRefusal(t, text, at, pattern.size(), with);
    if (!stopped.empty()) break;
    text.replace(at, pattern.size(), with);
    ++replaced;
    cursor = at + with.size();
    // Goes on behind the new text, so replacing "a" with "aa" does not find its own result again
    // and run on without end.
    from = o.backwards ? at : at + with.size();
    // Each replacement shows before the next question.
    if (asking && !e.setText(text, static_cast<int>(cursor) + 1)) break;
  }
  // Replacements made without asking reach the engine only here.
  if (replaced > 0) e.setText(text, static_cast<int>(cursor) + 1);
  e.endChange();
  if (!stopped.empty())
    screen.showNote("Replacing stopped (" + std::to_string(replaced) + " replaced): " + stopped);
  else if (found == 0) screen.showNote("Not found: " + t.findText);
  else
    screen.showNote(std::to_string(replaced) + (replaced == 1 ? " replacement" : " replacements"));
}

void writeBlock(Tavire& t, TavireScreen& screen) {
  MemoEngine& e = t.engine;
  if (!e.blockMarked()) {
    screen.showNote("No block marked (^K^B and ^K^K mark one)");
    return;
  }
  std::string name = t.blockFileName;
  if (!screen.askText(t.kit, "Write block to file: ", name, kNameLength) || name.empty()) return;
  t.blockFileName = name;
  Dos& dos = t.platform.dos;
  if (dos.exists(name) && !screen.askYesNo(lastComponent(name) + " exists: replace it (Y/N)?"))
    return;
  const std::string text = e.text();
  // blockBegin counts from 1 and blockEnd is the position just past the block, so their difference
  // is its length.
  const std::string piece = text.substr(static_cast<size_t>(e.blockBegin - 1),
                                        static_cast<size_t>(e.blockEnd - e.blockBegin));
  // The block goes out with the line ends and encoding of the file being edited.
  const std::string bytes = fileBytesOf(piece, t.state.lineEnds, t.state.encoding, false, false);
  ReplacingFile file(dos);
  if (file.create(name) && file.write(bytes) && file.commit())
    screen.showNote("Block written to " + lastComponent(name));
  else
    screen.showNote("NOT WRITTEN: cannot write " + lastComponent(name) + " (DOS error " +
                    std::to_string(dosCode(file.result())) + ")");
}

// Loads and checks the file first; each refusal comes before beginChange, so it leaves the text
// and the undo steps alone.
void readBlock(Tavire& t, TavireScreen& screen) {
  MemoEngine& e = t.engine;
  std::string name;
  if (!screen.askText(t.kit, "Read file: ", name, kNameLength) || name.empty()) return;
  Dos& dos = t.platform.dos;
  if (!dos.exists(name)) {
    screen.showNote("Not found: " + lastComponent(name));
    return;
  }
  std::string piece;  // as long as the file, not the edit buffer's capacity
  const TextLoad r = LoadTextFile(
      dos, {.name = name, .capacity = t.state.BufferSize, .maxLineLength = e.MaxLineLength},
      piece);
  if (r.code == TextLoadCode::TooLarge) {
    screen.showNote(lastComponent(name) + " does not fit in the edit buffer");
    return;
  }
  if (!r.loaded()) {
    screen.showNote("Cannot read " + lastComponent(name));
    return;
  }
  if (!r.form.cannotHold.empty()) {
    // The reason is worded for opening a file, so its tail from ": opened" is cut off. Without
    // such a tail rfind gives npos and the whole reason stays.
    std::string why = r.form.cannotHold.substr(0, r.form.cannotHold.rfind(": opened"));
    screen.showNote("Not read: " + why);
    return;
  }
  std::string text = e.text();
  const int pos = e.cursorPosition();
  // With a BufferSize of 65,521 and 30,000 bytes of text, 35,518 more fit. The result can be
  // negative, so the message shows at least 0.
  const long room = static_cast<long>(t.state.BufferSize) - 3 - static_cast<long>(text.size());
  if (static_cast<long>(piece.size()) > room) {
    screen.showNote(lastComponent(name) +
                    " does not fit: " + withThousands(static_cast<long>(piece.size())) +
                    " bytes, room for " + withThousands(std::max(0L, room)));
    return;
  }
  e.beginChange();
  // The text goes in before the cursor's character, and the cursor keeps its position, now at the
  // start of what came in.
  text.insert(static_cast<size_t>(pos - 1), piece);
  if (!e.setText(text, pos)) {
    e.endChange();
    return;
  }
  // What came in is the block, as WordStar has it.
  e.blockBegin = pos;
  e.blockEnd = pos + static_cast<int>(piece.size());
  e.blockHidden = false;
  e.endChange();
}

void goToLine(Tavire& t, TavireScreen& screen) {
  std::string number;
  if (!screen.askText(t.kit, "Go to line: ", number, 5) || number.empty()) return;
  int n = 0;
  for (char c : number) {
    if (c < '0' || c > '9') {
      screen.showNote("Not a line number: " + number);
      return;
    }
    n = n * 10 + (c - '0');
  }
  if (n < 1) n = 1;
  t.state.CurCol = 1;
  t.engine.goToLine(std::min<int>(n, t.state.LineCount), true);
  t.engine.loadColumn = 1;
}

// Leaves the view mode that settleForm forced. When the user asked for view mode with V,
// forcedView is false and nothing happens.
void editAnyway(Tavire& t, TavireScreen& screen) {
  if (!t.forcedView) return;
  if (!screen.askYesNo(t.form.savingWill + " Edit (Y/N)?")) return;
  // The flags change together: the program's viewOnly decides about saving and the commands here,
  // the engine has its own copy.
  t.forcedView = false;
  t.viewOnly = false;
  t.engine.ViewOnly = false;
}

}  // namespace

// Called by editUntilDone between two runs of the engine. In view mode replace and block read do
// nothing; the find, block write, go to line and help commands work in both modes.
void runProgramCommand(Tavire& t, TavireScreen& screen, uint8_t command) {
  const bool editing = !t.viewOnly;
  switch (command) {
    case tavire_cmd::Find:
      if (askFind(t, screen, false)) find(t, screen, t.findOptions);
      break;
    case tavire_cmd::FindAgain: {
      if (!t.haveFind) {
        if (askFind(t, screen, false)) find(t, screen, t.findOptions);
        break;
      }
      // Again from the cursor, to the next match.
      FindOptions again = t.findOptions;
      // With G kept, each repeat would start over and find the same match.
      again.fromStart = false;
      if (t.lastWasReplace && editing) {
        replace(t, screen, again);
      } else {
        // A find for the third match goes on to the very next one when repeated, not three
        // further.
        again.count = 1;
        find(t, screen, again);
      }
      break;
    }
    case tavire_cmd::Replace:
      if (editing && askFind(t, screen, true)) replace(t, screen, t.findOptions);
      break;
    case tavire_cmd::BlockWrite: writeBlock(t, screen); break;
    case tavire_cmd::BlockRead:
      if (editing) readBlock(t, screen);
      break;
    case tavire_cmd::GoToLine: goToLine(t, screen); break;
    case tavire_cmd::Help: {
      // Over the text window, which follows the terminal's height.
      const int bottom = t.state.Y2;
      const TavireColours c = TavireColours::forDisplay(t.platform.screen.monochrome());
      showHelpWindow(t.platform,
                     tavireHelpLines(t.viewOnly, std::max(80, t.platform.screen.columns()) - 4), 3,
                     bottom, c.status, c.text);
      break;
    }
    case tavire_cmd::EditAnyway: editAnyway(t, screen); break;
    default: break;
  }
}
