// The key table reader and binder, over the editor's default table and its bytes.
#include "common/command_table.h"

#include <gtest/gtest.h>

#include "editor/editor_keys.h"

#include <deque>

namespace {

// Feeds a fixed list of key codes; counts how many were read.
struct ScriptedKeys {
  // Each word holds the character in its low byte and the scan code in its high byte, as in 0x1E61
  // for 'a'.
  std::deque<uint16_t> keys;
  int reads = 0;
  // The returned reader keeps a pointer to this object, so the object must outlive it. Once the
  // script is used up it gives 0xFFFF and still counts the read, so a ReadCommand that asks for
  // too many keys shows up in reads instead of waiting.
  KeyReader reader() {
    return [this] {
      ++reads;
      if (keys.empty()) return uint16_t{0xFFFF};
      uint16_t k = keys.front();
      keys.pop_front();
      return k;
    };
  }
};

// Runs one ReadCommand over a fresh script. The two pointers are optional outputs: the last key
// word seen and the number of words asked for.
uint8_t read(const KeyTable& t, std::initializer_list<uint16_t> keys, uint16_t* last = nullptr,
             int* reads = nullptr) {
  ScriptedKeys s;
  s.keys.assign(keys);
  uint16_t lastKey = 0;
  uint8_t cmd = ReadCommand(t, s.reader(), lastKey);
  if (last) *last = lastKey;
  if (reads) *reads = s.reads;
  return cmd;
}

// Takes upper-case letters: 'Q' is 0x51, less '@' (0x40) gives 0x11. A lower-case letter would not
// give a control code.
constexpr uint16_t ctl(char c) {
  return static_cast<uint16_t>(c - '@');
}

}  // namespace

TEST(defaultEditorKeyTable, HoldsTheExactBytes) {
  // An entry is a count byte, then the key bytes, then the command, and the count covers both the
  // key bytes and the command. So 2, 0x01, 20 binds ^A to command 20 in three bytes, and 3, 0x00,
  // 0x3B, 33 binds an extended key, written as 0 and its scan code, in four.
  const uint8_t expected[] = {
      3,    0x00, 0x00, 4,    3,    0x00, 0x13, 32,   3,    0x00, 0x3B, 33,   3,    0x00, 0x47,
      6,    3,    0x00, 0x48, 10,   3,    0x00, 0x49, 14,   3,    0x00, 0x4B, 8,    3,    0x00,
      0x4D, 9,    3,    0x00, 0x4F, 7,    3,    0x00, 0x50, 11,   3,    0x00, 0x51, 15,   3,
      0x00, 0x52, 28,   3,    0x00, 0x53, 23,   3,    0x00, 0x73, 20,   3,    0x00, 0x74, 21,
      3,    0x00, 0x75, 17,   3,    0x00, 0x76, 19,   3,    0x00, 0x77, 16,   3,    0x00, 0x84,
      18,   2,    0x01, 20,   2,    0x02, 31,   2,    0x03, 15,   2,    0x04, 9,    2,    0x05,
      10,   2,    0x06, 21,   2,    0x07, 23,   2,    0x08, 22,   2,    0x09, 27,   2,    0x0D,
      3,    2,    0x10, 2,    2,    0x12, 14,   2,    0x13, 8,    2,    0x14, 26,   2,    0x16,
      28,   2,    0x17, 12,   2,    0x18, 11,   2,    0x19, 25,   2,    0x1A, 13,   2,    0x1B,
      4,    2,    0x7F, 22,   3,    0x0F, 0x09, 29,   3,    0x0F, 0x17, 30,   3,    0x11, 0x03,
      19,   3,    0x11, 0x04, 7,    3,    0x11, 0x05, 16,   3,    0x11, 0x0C, 5,    3,    0x11,
      0x12, 18,   3,    0x11, 0x13, 6,    3,    0x11, 0x18, 17,   3,    0x11, 0x19, 24,   3,
      0x00, 0xEF, 34,   3,    0x00, 0xEE, 4,    3,    0x00, 0xED, 33,
  };
  static_assert(sizeof(expected) == 191);
  KeyTable t = defaultEditorKeyTable();
  // The used size leaves out the closing 0: 32 entries of four bytes and 21 of three make 191.
  EXPECT_EQ(keyTableUsed(t), 191u);
  EXPECT_EQ(keyTableEntries(t), 53);
  for (size_t i = 0; i < sizeof(expected); ++i) EXPECT_EQ(t.bytes[i], expected[i]) << "byte " << i;
  // The first of these zeros ends the table; a count byte of 0 there stops the walk.
  for (size_t i = sizeof(expected); i < KeyTable::kCapacity; ++i)
    EXPECT_EQ(t.bytes[i], 0) << "byte " << i;
}

TEST(ReadCommand, DecidesOnTheTable) {
  KeyTable t = defaultEditorKeyTable();
  struct Case {
    const char* what;
    std::initializer_list<uint16_t> keys;
    uint8_t command;
    // The reads matter as much as the command: a single key must be decided without waiting for
    // another, and a failed second key must be swallowed with its prefix.
    int reads;
  };
  // A word with low byte 0 is looked up as two bytes, so 0x1300 matches 0x00, 0x13 and gives 32.
  // Otherwise the low byte alone counts, so 0x1E01 matches 0x01 and gives 20.
  const Case cases[] = {
      {"Ctrl-Break", {0x0000}, 4, 1},
      {"Esc", {0x011B}, 4, 1},
      {"Enter", {0x1C0D}, 3, 1},
      {"Backspace", {0x0E08}, 22, 1},
      {"Ctrl-Backspace is delete left, not a character", {0x0E7F}, 22, 1},
      {"Alt-R", {0x1300}, 32, 1},
      {"Alt-X is unbound", {0x2D00}, 0, 1},
      {"Ctrl-PgUp", {0x8400}, 18, 1},
      {"right button", {0xEE00}, 4, 1},
      {"both buttons", {0xED00}, 33, 1},
      {"middle button is unbound", {0xEC00}, 0, 1},
      {"unbound control character", {ctl('K')}, 0, 1},
      {"^Q ^S", {ctl('Q'), ctl('S')}, 6, 2},
      {"^Q s folds to ^Q ^S", {ctl('Q'), 's'}, 6, 2},
      {"^Q S folds to ^Q ^S", {ctl('Q'), 'S'}, 6, 2},
      {"^O w", {ctl('O'), 'w'}, 30, 2},
      {"^O i", {ctl('O'), 'i'}, 29, 2},
      {"^Q then an unbound key consumes both", {ctl('Q'), 'z'}, 0, 2},
      {"^Q then an extended key consumes both", {ctl('Q'), 0x4800}, 0, 2},
      {"^Q then a printable character is not typed", {ctl('Q'), '1'}, 0, 2},
      {"scan code is ignored for ordinary keys", {0x1E01}, 20, 1},
  };
  for (const Case& c : cases) {
    int reads = 0;
    EXPECT_EQ(read(t, c.keys, nullptr, &reads), c.command) << c.what;
    EXPECT_EQ(reads, c.reads) << c.what;
  }
}

TEST(ReadCommand, ReportsCharactersWithTheLastKey) {
  KeyTable t = defaultEditorKeyTable();
  uint16_t last = 0;
  EXPECT_EQ(read(t, {0x1E61}, &last), 1);
  // The whole word comes back, scan code included, since command 1 says only that a character was
  // typed.
  EXPECT_EQ(last, 0x1E61);
  EXPECT_EQ(read(t, {0x0020}, &last), 1);
  EXPECT_EQ(read(t, {0x00FF}, &last), 1);  // CP437 0xFF is a character
  EXPECT_EQ(read(t, {0x0082}, &last), 1);
  EXPECT_EQ(read(t, {ctl('Q'), 'x'}, &last), 17);
  // Folding is for the comparison alone: 'x' matches 0x18 in the table, but the last key stays as
  // it was typed.
  EXPECT_EQ(last, 'x');
}

// Letters are upper-cased first, then codes 65 to 95 lose 0x40: 's' is 0x73, becomes 0x53 and ends
// as 0x13. Codes outside that range keep their upper-cased value.
TEST(FoldLaterKey, UpperCasesAndMakesControlCodes) {
  EXPECT_EQ(foldLaterKey('s'), 0x13);
  EXPECT_EQ(foldLaterKey('S'), 0x13);
  EXPECT_EQ(foldLaterKey(0x13), 0x13);
  EXPECT_EQ(foldLaterKey('@'), '@');  // 64 is below the folded range
  EXPECT_EQ(foldLaterKey('_'), 0x1F);
  EXPECT_EQ(foldLaterKey('['), 0x1B);
  EXPECT_EQ(foldLaterKey('`'), '`');
  EXPECT_EQ(foldLaterKey('1'), '1');
  EXPECT_EQ(foldLaterKey(0x81), 0x9A);  // national letters are upper-cased, not controls
  EXPECT_EQ(foldLaterKey(0xE1), 0xE1);
}

TEST(BindKeys, ReplacesAnExistingBindingInPlace) {
  KeyTable t = defaultEditorKeyTable();
  ASSERT_TRUE(BindKeys(t, 250, 36, 1, 0x3B00));
  EXPECT_EQ(keyTableUsed(t), 191u);
  // The third entry starts at offset 8: its count is there, its key bytes are at 9 and 10, and its
  // command is at 11.
  EXPECT_EQ(t.bytes[8 + 3], 36);
  EXPECT_EQ(read(t, {0x3B00}), 36);
}

TEST(BindKeys, AddsNewEntriesAtTheEnd) {
  KeyTable t = defaultEditorKeyTable();
  ASSERT_TRUE(BindKeys(t, 250, 35, 2, ctl('K'), ctl('S')));
  EXPECT_EQ(keyTableUsed(t), 195u);
  const uint8_t entry[] = {3, 0x0B, 0x13, 35};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.bytes[191 + i], entry[i]);
  EXPECT_EQ(t.bytes[195], 0);
  EXPECT_EQ(read(t, {ctl('K'), 's'}), 35);
  EXPECT_EQ(read(t, {ctl('K'), 'S'}), 35);
  EXPECT_EQ(read(t, {ctl('K'), ctl('S')}), 35);
  EXPECT_EQ(read(t, {ctl('K'), ctl('X')}), 0);
  // The second key of a binding is folded like the reader folds it.
  ASSERT_TRUE(BindKeys(t, 250, 36, 2, ctl('K'), 'x'));
  EXPECT_EQ(read(t, {ctl('K'), ctl('X')}), 36);
  // Both 'x' and 'X' fold to 0x18, so this finds the entry made just above and changes its
  // command.
  EXPECT_TRUE(BindKeys(t, 250, 37, 2, ctl('K'), 'X'));  // same sequence: replaced
  EXPECT_EQ(read(t, {ctl('K'), 'x'}), 37);
}

// No bound sequence may be the start of another. ReadCommand decides at the first full match, so
// the longer one could never be reached. A refused call must leave the table byte for byte as it
// was.
TEST(BindKeys, RefusesPrefixesAndBadCounts) {
  KeyTable t = defaultEditorKeyTable();
  KeyTable before = t;
  EXPECT_FALSE(BindKeys(t, 250, 40, 1, ctl('Q')));        // starts ^Q ^S and others
  EXPECT_FALSE(BindKeys(t, 250, 40, 2, ctl('S'), 'a'));   // ^S is bound alone
  EXPECT_FALSE(BindKeys(t, 250, 40, 2, 0x4700, 0x4800));  // Home is bound alone
  EXPECT_FALSE(BindKeys(t, 250, 40, 0, ctl('K')));
  EXPECT_FALSE(BindKeys(t, 250, 40, 3, ctl('K'), 'a'));
  EXPECT_EQ(t.bytes, before.bytes);
}

TEST(BindKeys, DisablesAndReusesSlots) {
  KeyTable t = defaultEditorKeyTable();
  ASSERT_TRUE(BindKeys(t, 250, 0, 1, ctl('B')));
  // ^B was entry 21 at offset 76 + 3: its slot stays, key byte 0xFF, command 0.
  EXPECT_EQ(t.bytes[79], 2);
  // The 19 extended entries take 76 bytes and ^A takes three, which puts the slot at 79. Keeping
  // its count byte lets a walk step over it to the entries behind.
  EXPECT_EQ(t.bytes[80], 0xFF);
  EXPECT_EQ(t.bytes[81], 0);
  EXPECT_EQ(keyTableUsed(t), 191u);
  EXPECT_EQ(read(t, {ctl('B')}), 0);
  EXPECT_EQ(read(t, {0x00FF}), 1);  // a disabled slot does not catch the 0xFF character
  // A new single-byte binding takes the disabled slot; a longer one goes to the end.
  ASSERT_TRUE(BindKeys(t, 250, 41, 2, ctl('K'), 'b'));
  EXPECT_EQ(keyTableUsed(t), 195u);
  ASSERT_TRUE(BindKeys(t, 250, 42, 1, ctl('N')));
  EXPECT_EQ(t.bytes[80], 0x0E);
  EXPECT_EQ(t.bytes[81], 42);
  EXPECT_EQ(keyTableUsed(t), 195u);
  EXPECT_EQ(read(t, {ctl('N')}), 42);
}

TEST(BindKeys, StopsAtTheCapacity) {
  KeyTable t = defaultEditorKeyTable();
  // 191 used; every two-keystroke entry takes 4 bytes and the closing 0 must stay inside.
  int added = 0;
  // The 26 second keys fold to different codes, so none of the calls can replace an earlier entry.
  // The first 14 fit and the rest are refused.
  for (char c = 'A'; c <= 'Z'; ++c)
    if (BindKeys(t, 250, 50, 2, ctl('K'), static_cast<uint16_t>(c))) ++added;
  EXPECT_EQ(added, 14);  // 191 + 14 * 4 = 247; a 15th would leave no room for the 0
  EXPECT_EQ(keyTableUsed(t), 247u);
  EXPECT_EQ(t.bytes[247], 0);
  KeyTable small = defaultEditorKeyTable();
  // The capacity argument is the limit, not the array size. Four more bytes end at 195, past 194;
  // the three-byte entry below ends at 194 and leaves byte 194 for the closing 0.
  EXPECT_FALSE(BindKeys(small, 194, 50, 2, ctl('K'), 'A'));
  EXPECT_TRUE(BindKeys(small, 195, 50, 1, ctl('K')));
}

TEST(BindKeys, BuildsATableFromNothing) {
  KeyTable t;
  ASSERT_TRUE(BindKeys(t, 250, 7, 1, 0x011B));
  ASSERT_TRUE(BindKeys(t, 250, 8, 2, ctl('K'), 0x4800));
  // Esc takes 2, 0x1B, 7. The other entry takes 4, 0x0B, 0x00, 0x48, 8, because an extended second
  // key also needs two bytes.
  EXPECT_EQ(keyTableUsed(t), 3u + 5u);
  EXPECT_EQ(read(t, {0x011B}), 7);
  EXPECT_EQ(read(t, {ctl('K'), 0x4800}), 8);
  EXPECT_EQ(read(t, {ctl('K'), 'k'}), 0);
}

TEST(ReadCommand, SecondTableReadsAsTheFirstOnesContinuation) {
  KeyTable first = defaultEditorKeyTable();
  ASSERT_TRUE(BindKeys(first, KeyTable::kCapacity, 35, 2, ctl('K'), ctl('S')));
  const KeyTable before = first;
  KeyTable more;
  // The prefix ^K is already in the first table through ^K ^S, so the reader has to follow a
  // prefix through both tables before it gives up.
  EXPECT_TRUE(bindKeysAfter(more, first, 60, 2, ctl('K'), ctl('B')));
  EXPECT_TRUE(bindKeysAfter(more, first, 61, 2, ctl('Q'), ctl('F')));
  EXPECT_TRUE(bindKeysAfter(more, first, 62, 1, ctl('L')));
  EXPECT_TRUE(bindKeysAfter(more, first, 63, 1, 0x2300));  // Alt-H
  // What the first table holds, or what would hide one of its keys, is refused.
  EXPECT_FALSE(bindKeysAfter(more, first, 64, 2, ctl('K'), ctl('S')));
  EXPECT_FALSE(bindKeysAfter(more, first, 64, 1, ctl('Q')));
  // ^A alone is a command in the first table, so a sequence that starts with it could never
  // complete.
  EXPECT_FALSE(bindKeysAfter(more, first, 64, 2, ctl('A'), ctl('A')));
  EXPECT_EQ(first.bytes, before.bytes);

  struct Case {
    std::initializer_list<uint16_t> keys;
    uint8_t command;
  } cases[] = {
      {{ctl('K'), 'b'}, 60},
      {{ctl('K'), ctl('S')}, 35},
      {{ctl('Q'), 'F'}, 61},
      {{ctl('Q'), ctl('S')}, 6},
      {{ctl('L')}, 62},
      {{0x2300}, 63},
      {{'a'}, 1},
      {{ctl('K'), 'z'}, 0},
  };
  for (const Case& c : cases) {
    ScriptedKeys s;
    s.keys.assign(c.keys);
    uint16_t last = 0;
    EXPECT_EQ(ReadCommand(first, &more, s.reader(), last), c.command);
    // An empty script shows that no key was left over to be taken as the next command.
    EXPECT_TRUE(s.keys.empty());
  }
}
