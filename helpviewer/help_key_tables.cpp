#include "helpviewer/help_key_tables.h"

#include "platform/keys.h"

namespace {
struct Binding {
  uint8_t command;
  int count;
  uint16_t key1, key2;
};

KeyTable build(std::initializer_list<Binding> bindings) {
  KeyTable t;
  for (const Binding& b : bindings) bindKeys(t, b.command, b.count, b.key1, b.key2);
  return t;
}
}  // namespace

KeyTable topicWindowKeyTable() {
  using namespace help_cmd;
  return build({
      {XrefUp, 1, keys::Up, 0},
      {XrefUp, 1, keys::ctrl('E'), 0},
      {XrefUp, 1, keys::ctrl('W'), 0},
      {XrefDown, 1, keys::Down, 0},
      {XrefDown, 1, keys::ctrl('X'), 0},
      {XrefDown, 1, keys::ctrl('Z'), 0},
      {PageUp, 1, keys::PgUp, 0},
      {PageUp, 1, keys::ctrl('R'), 0},
      {PageDown, 1, keys::PgDn, 0},
      {PageDown, 1, keys::ctrl('C'), 0},
      {XrefLeft, 1, keys::Left, 0},
      {XrefLeft, 1, keys::ctrl('S'), 0},
      {XrefRight, 1, keys::Right, 0},
      {XrefRight, 1, keys::ctrl('D'), 0},
      {Escape, 1, keys::Esc, 0},
      {Escape, 1, keys::MouseRight, 0},
      {Follow, 1, keys::Enter, 0},
      {HistoryBack, 1, keys::AltF1, 0},
      {FirstPage, 1, keys::Home, 0},
      {FirstPage, 2, keys::ctrl('Q'), keys::ctrl('R')},
      {LastPage, 1, keys::End, 0},
      {LastPage, 2, keys::ctrl('Q'), keys::ctrl('C')},
      {Index, 1, keys::F1, 0},
      {Index, 1, keys::MouseBoth, 0},
      {Click, 1, keys::MouseLeft, 0},
      {XrefNext, 1, keys::Tab, 0},
      {XrefPrevious, 1, keys::ShiftTab, 0},
  });
}

KeyTable indexKeyTable() {
  using namespace help_cmd;
  return build({
      {XrefUp, 1, keys::Up, 0},
      {XrefUp, 1, keys::ctrl('E'), 0},
      {XrefUp, 1, keys::ctrl('W'), 0},
      {XrefDown, 1, keys::Down, 0},
      {XrefDown, 1, keys::ctrl('X'), 0},
      {XrefDown, 1, keys::ctrl('Z'), 0},
      {PageUp, 1, keys::PgUp, 0},
      {PageUp, 1, keys::ctrl('R'), 0},
      {PageDown, 1, keys::PgDn, 0},
      {PageDown, 1, keys::ctrl('C'), 0},
      {XrefLeft, 1, keys::Left, 0},
      {XrefLeft, 1, keys::ctrl('S'), 0},
      {XrefRight, 1, keys::Right, 0},
      {XrefRight, 1, keys::ctrl('D'), 0},
      {Escape, 1, keys::Esc, 0},
      {Escape, 1, keys::MouseRight, 0},
      {Follow, 1, keys::Enter, 0},
      {FirstPage, 1, keys::Home, 0},
      {FirstPage, 2, keys::ctrl('Q'), keys::ctrl('R')},
      {LastPage, 1, keys::End, 0},
      {LastPage, 2, keys::ctrl('Q'), keys::ctrl('C')},
      {Click, 1, keys::MouseLeft, 0},
  });
}
