/*
 * Builds the two key tables from shared binding lists. kMoves and kEnds serve both windows, so a
 * change there affects the topic window and the index alike. Lists are appended in argument order
 * through bindKeys, and that order is part of the result: the table tests compare the bytes
 * exactly.
 */
#include "helpviewer/help_key_tables.h"

#include "platform/keys.h"

namespace {
// With a count of 1, key2 is a 0 filler; with 2 it is the second key of the sequence.
struct Binding {
  uint8_t command;
  int count;
  uint16_t key1, key2;
};

// The keys both windows share, in the order their tables hold them: moving between
// cross-references, paging, leaving and following.
constexpr Binding kMoves[] = {
    {help_cmd::XrefUp, 1, keys::Up, 0},          {help_cmd::XrefUp, 1, keys::ctrl('E'), 0},
    {help_cmd::XrefUp, 1, keys::ctrl('W'), 0},   {help_cmd::XrefDown, 1, keys::Down, 0},
    {help_cmd::XrefDown, 1, keys::ctrl('X'), 0}, {help_cmd::XrefDown, 1, keys::ctrl('Z'), 0},
    {help_cmd::PageUp, 1, keys::PgUp, 0},        {help_cmd::PageUp, 1, keys::ctrl('R'), 0},
    {help_cmd::PageDown, 1, keys::PgDn, 0},      {help_cmd::PageDown, 1, keys::ctrl('C'), 0},
    {help_cmd::XrefLeft, 1, keys::Left, 0},      {help_cmd::XrefLeft, 1, keys::ctrl('S'), 0},
    {help_cmd::XrefRight, 1, keys::Right, 0},    {help_cmd::XrefRight, 1, keys::ctrl('D'), 0},
    {help_cmd::Escape, 1, keys::Esc, 0},         {help_cmd::Escape, 1, keys::MouseRight, 0},
    {help_cmd::Follow, 1, keys::Enter, 0},
};

// The first and last page, by Home/End and ^Q ^R / ^Q ^C.
constexpr Binding kEnds[] = {
    {help_cmd::FirstPage, 1, keys::Home, 0},
    {help_cmd::FirstPage, 2, keys::ctrl('Q'), keys::ctrl('R')},
    {help_cmd::LastPage, 1, keys::End, 0},
    {help_cmd::LastPage, 2, keys::ctrl('Q'), keys::ctrl('C')},
};

// The comma fold runs left to right, so the first list passed is bound first.
template <typename... Lists>
KeyTable build(const Lists&... lists) {
  KeyTable t;
  auto add = [&t](const auto& list) {
    for (const Binding& b : list) bindKeys(t, b.command, b.count, b.key1, b.key2);
  };
  (add(lists), ...);
  return t;
}
}  // namespace

KeyTable topicWindowKeyTable() {
  using namespace help_cmd;
  // Kept apart from the rest because its binding belongs between kMoves and kEnds in the table.
  const Binding history[] = {{HistoryBack, 1, keys::AltF1, 0}};
  const Binding rest[] = {
      {Index, 1, keys::F1, 0},
      {Index, 1, keys::MouseBoth, 0},
      {Click, 1, keys::MouseLeft, 0},
      {XrefNext, 1, keys::Tab, 0},
      {XrefPrevious, 1, keys::ShiftTab, 0},
  };
  return build(kMoves, history, kEnds, rest);
}

// F1, Tab, Shift-Tab, Alt-F1 and both mouse buttons together get no binding here.
KeyTable indexKeyTable() {
  const Binding click[] = {{help_cmd::Click, 1, keys::MouseLeft, 0}};
  return build(kMoves, kEnds, click);
}
