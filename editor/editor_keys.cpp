/*
 * Builds the editor's key tables from lists that pair key names with command codes. The default
 * table is packed byte by byte from its own list, while the program's further keys go through
 * bindKeys and bindKeysAfter into an engine's two tables. bindTavireKeys works on the engine's
 * KeyTable as it finds it, then fills extraKeys with that table at hand, so the exit keys have to
 * be bound before the rest.
 */
#include "editor/editor_keys.h"

#include <algorithm>
#include <vector>

#include "editor/command_codes.h"
#include "editor/memo_engine.h"
#include "editor/tavire_program.h"
#include "platform/keys.h"

using keys::ctrl;

// Entries follow one another without gaps, so an entry's place is the sum of the sizes before it.
// Moving a line of the list, or giving it another key count, shifts the entries after it and
// changes the resulting bytes.
KeyTable defaultEditorKeyTable() {
  struct Binding {
    // key2 is 0 in one-key entries and is read only when count is 2.
    uint16_t key1, key2;
    int count;
    uint8_t command;
  };
  using namespace keys;
  // Entries are packed as they stand (never through bindKeys, which refuses a prefix): the
  // bytes are the table's file form.
  const Binding bindings[] = {
      {CtrlBreak, 0, 1, cmd::Quit},
      {alt('R'), 0, 1, cmd::ReformatAll},
      {F1, 0, 1, cmd::Help},
      {Home, 0, 1, cmd::LineStart},
      {Up, 0, 1, cmd::Up},
      {PgUp, 0, 1, cmd::PageUp},
      {Left, 0, 1, cmd::Left},
      {Right, 0, 1, cmd::Right},
      {End, 0, 1, cmd::LineEnd},
      {Down, 0, 1, cmd::Down},
      {PgDn, 0, 1, cmd::PageDown},
      {Ins, 0, 1, cmd::ToggleInsert},
      {Del, 0, 1, cmd::DeleteChar},
      {CtrlLeft, 0, 1, cmd::WordLeft},
      {CtrlRight, 0, 1, cmd::WordRight},
      {CtrlEnd, 0, 1, cmd::WindowBottom},
      {CtrlPgDn, 0, 1, cmd::TextEnd},
      {CtrlHome, 0, 1, cmd::WindowTop},
      {CtrlPgUp, 0, 1, cmd::TextStart},
      {ctrl('A'), 0, 1, cmd::WordLeft},
      {ctrl('B'), 0, 1, cmd::ReformatParagraph},
      {ctrl('C'), 0, 1, cmd::PageDown},
      {ctrl('D'), 0, 1, cmd::Right},
      {ctrl('E'), 0, 1, cmd::Up},
      {ctrl('F'), 0, 1, cmd::WordRight},
      {ctrl('G'), 0, 1, cmd::DeleteChar},
      {Backspace, 0, 1, cmd::DeleteLeft},  // ^H
      {Tab, 0, 1, cmd::Tab},               // ^I
      {Enter, 0, 1, cmd::NewLine},         // ^M
      {ctrl('P'), 0, 1, cmd::Literal},
      {ctrl('R'), 0, 1, cmd::PageUp},
      {ctrl('S'), 0, 1, cmd::Left},
      {ctrl('T'), 0, 1, cmd::DeleteWord},
      {ctrl('V'), 0, 1, cmd::ToggleInsert},
      {ctrl('W'), 0, 1, cmd::ViewUp},
      {ctrl('X'), 0, 1, cmd::Down},
      {ctrl('Y'), 0, 1, cmd::DeleteLine},
      {ctrl('Z'), 0, 1, cmd::ViewDown},
      {Esc, 0, 1, cmd::Quit},                  // ^[
      {CtrlBackspace, 0, 1, cmd::DeleteLeft},  // DEL
      {ctrl('O'), ctrl('I'), 2, cmd::ToggleIndent},
      {ctrl('O'), ctrl('W'), 2, cmd::ToggleWrap},
      {ctrl('Q'), ctrl('C'), 2, cmd::TextEnd},
      {ctrl('Q'), ctrl('D'), 2, cmd::LineEnd},
      {ctrl('Q'), ctrl('E'), 2, cmd::WindowTop},
      {ctrl('Q'), ctrl('L'), 2, cmd::RestoreLine},
      {ctrl('Q'), ctrl('R'), 2, cmd::TextStart},
      {ctrl('Q'), ctrl('S'), 2, cmd::LineStart},
      {ctrl('Q'), ctrl('X'), 2, cmd::WindowBottom},
      {ctrl('Q'), ctrl('Y'), 2, cmd::DeleteToEnd},
      {MouseLeft, 0, 1, cmd::MouseClick},
      {MouseRight, 0, 1, cmd::Quit},
      {MouseBoth, 0, 1, cmd::Help},
  };
  KeyTable table;
  size_t at = 0;
  for (const Binding& b : bindings) {
    // The flag given to keyBytes is false for the first key of a sequence and true for the second.
    // A key may yield more than one byte, so the sizes below come from seq and not from count.
    std::vector<uint8_t> seq = keyBytes(b.key1, false);
    if (b.count == 2) {
      std::vector<uint8_t> second = keyBytes(b.key2, true);
      seq.insert(seq.end(), second.begin(), second.end());
    }
    // The leading byte counts the key bytes and the command, but not itself. ^Q ^C has two key
    // bytes, so its entry is 3, the two bytes, then the command: four bytes in all, which is how
    // far the position moves.
    table.bytes[at] = static_cast<uint8_t>(seq.size() + 1);
    std::copy(seq.begin(), seq.end(), table.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
    table.bytes[at + seq.size() + 1] = b.command;
    at += seq.size() + 2;
  }
  return table;
}

// The field order here is command first, the reverse of the list above, to match the arguments of
// the two bind calls.
void bindTavireKeys(MemoEngine& e) {
  struct Binding {
    uint8_t command;
    int count;
    uint16_t key1, key2;
  };
  const uint16_t K = ctrl('K'), Q = ctrl('Q');
  // Save and go on, save and leave, leave: bound into the default table, as a program that
  // embeds the editor adds its exit commands.
  const Binding exits[] = {
      {tavire_cmd::SaveContinue, 2, K, ctrl('S')}, {tavire_cmd::SaveContinue, 1, keys::F2, 0},
      {tavire_cmd::SaveExit, 2, K, ctrl('X')},     {tavire_cmd::SaveExit, 1, keys::F1, 0},
      {tavire_cmd::Quit, 2, K, ctrl('Q')},         {tavire_cmd::Quit, 1, keys::F4, 0},
  };
  // F1 already has an entry, so only its command changes. The three ^K pairs, F2 and F4 take four
  // bytes each, which brings the used size from 191 to 211.
  for (const Binding& b : exits) bindKeys(e.KeyTable, b.command, b.count, b.key1, b.key2);
  const Binding bindings[] = {
      {tavire_cmd::Find, 2, Q, ctrl('F')},
      {tavire_cmd::FindAgain, 1, ctrl('L'), 0},
      {tavire_cmd::Replace, 2, Q, ctrl('A')},
      {cmd::BlockBegin, 2, K, ctrl('B')},
      {cmd::BlockEnd, 2, K, ctrl('K')},
      {cmd::BlockCopy, 2, K, ctrl('C')},
      {cmd::BlockMove, 2, K, ctrl('V')},
      {cmd::BlockDelete, 2, K, ctrl('Y')},
      {cmd::BlockHide, 2, K, ctrl('H')},
      // Where Backspace sends DEL, Ctrl-H comes as Ctrl-Backspace.
      {cmd::BlockHide, 2, K, keys::CtrlBackspace},
      {tavire_cmd::BlockWrite, 2, K, ctrl('W')},
      {tavire_cmd::BlockRead, 2, K, ctrl('R')},
      {cmd::GoBlockBegin, 2, Q, ctrl('B')},
      {cmd::GoBlockEnd, 2, Q, ctrl('K')},
      {cmd::Undo, 1, ctrl('U'), 0},
      {cmd::Redo, 2, Q, ctrl('U')},
      {tavire_cmd::Help, 1, ctrl('J'), 0},
      {tavire_cmd::Help, 1, keys::alt('H'), 0},
      {tavire_cmd::GoToLine, 2, Q, ctrl('I')},
      {tavire_cmd::EditAnyway, 2, K, ctrl('E')},
      // A character without a CP437 byte is typed too: the file's set may have it.
      {cmd::Character, 1, keys::Unmapped, 0},
  };
  // These go to extraKeys, and the default table is passed along because it is read first. Running
  // this before the loop over exits would hand over a table without the exit keys.
  for (const Binding& b : bindings)
    bindKeysAfter(e.extraKeys, e.KeyTable, b.command, b.count, b.key1, b.key2);
}
