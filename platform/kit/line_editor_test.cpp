/*
 * Runs the line editor on scripted keys and checks the text, the way the edit ended and the cells
 * on screen. The script is queued before edit() is called, because edit() returns only at a key or
 * button that ends it. A table covers the single keys; the tests after it cover drawing, the
 * cursor and the editor's options.
 */
#include "platform/kit/line_editor.h"

#include <gtest/gtest.h>

#include "platform/kit/kit_test_support.h"

namespace kit {
namespace {

// One row of the table. The defaults describe an edit ended by Enter, so a row names the last
// three fields only when it ends otherwise.
struct EditCase {
  const char* name;
  std::string start;
  std::vector<uint16_t> keys;
  int maxLength;
  std::string text;  // after the edit
  bool escaped = false;
  int command = 0;
  uint16_t exitKey = keys::Enter;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr uint16_t k(char c) {
  return static_cast<uint16_t>(c);
}  // plain character (scan code not needed)

class LineEditorCases : public KitFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorCases, Edits) {
  const EditCase& c = GetParam();
  for (uint16_t key : c.keys) backend.key(key);
  LineEditor ed(kit);
  std::string text = c.start;
  // The return value and lastKey are both compared below, since callers may use either.
  uint16_t exit = ed.edit(text, 5, 3, "Name: ", c.maxLength, LineEditColours{0x1E, 0x3F, 0x4F});
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(ed.escaped, c.escaped);
  EXPECT_EQ(ed.lastCommand, c.command);
  EXPECT_EQ(exit, c.exitKey);
  EXPECT_EQ(ed.lastKey, c.exitKey);
  // Fails if the edit ended early and left scripted keys unread.
  EXPECT_TRUE(backend.scriptDone());
}

using namespace keys;
// The cursor starts behind the text, so rows that work at the front begin with Home. CtrlLeftWord
// moves from 7 to 4 in "ONE TWO" and puts the X before the T. EscRestores goes ABC, ABCD, ABC, AB
// and then back to ABC. LiteralControl stores byte 1 itself, because Ctrl-P takes the next key as
// text.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorCases,
    ::testing::Values(
        EditCase{"TypeAppends", "AB", {k('C'), Enter}, 10, "ABC"},
        EditCase{"HomeInserts", "BC", {Home, k('A'), Enter}, 10, "ABC"},
        EditCase{"LeftRight", "AC", {Left, k('B'), Right, k('D'), Enter}, 10, "ABCD"},
        EditCase{"Backspace", "ABC", {Backspace, Backspace, Enter}, 10, "A"},
        EditCase{"BackspaceAtStart", "ABC", {Home, Backspace, Enter}, 10, "ABC"},
        EditCase{"Delete", "ABC", {Home, Del, Enter}, 10, "BC"},
        EditCase{"DeleteAtEnd", "ABC", {Del, Enter}, 10, "ABC"},
        EditCase{"Overwrite", "ABC", {Home, Ins, k('X'), k('Y'), Enter}, 10, "XYC"},
        EditCase{"OverwritePastEndAppends", "AB", {Ins, k('C'), Enter}, 10, "ABC"},
        EditCase{"MaxLengthStopsTyping", "ABC", {k('D'), k('E'), Enter}, 4, "ABCD"},
        EditCase{"StartCutToMax", "ABCDEF", {Enter}, 3, "ABC"},
        EditCase{"CtrlYClears", "ABC", {ctrl('Y'), k('Z'), Enter}, 10, "Z"},
        EditCase{"EndKey", "ABC", {Home, End, k('D'), Enter}, 10, "ABCD"},
        EditCase{"CtrlLeftWord", "ONE TWO", {CtrlLeft, k('X'), Enter}, 20, "ONE XTWO"},
        EditCase{"CtrlRightWord", "ONE TWO", {Home, CtrlRight, k('X'), Enter}, 20, "ONE XTWO"},
        EditCase{"CtrlBackspaceWord", "ONE TWO", {CtrlBackspace, Enter}, 20, "ONE "},
        EditCase{
            "EscRestores", "ABC", {k('D'), Backspace, Backspace, Esc}, 10, "ABC", true, 0, Esc},
        EditCase{"F3IsCommandOne", "", {k('A'), F3}, 10, "A", false, 1, F3},
        EditCase{"LiteralControl", "", {ctrl('P'), ctrl('A'), Enter}, 10, "\x01"},
        EditCase{"ExtendedKeysAreNotTyped", "A", {F5, Up, Enter}, 10, "A"}),
    [](const auto& test) { return std::string(test.param.name); });

using LineEditorTest = KitFixture;

// The prompt fills columns 3 to 8 and the field starts at 9. With a maximum of 5 it ends at column
// 13, so column 14 must keep the screen's own attribute.
TEST_F(LineEditorTest, DrawsPromptTextAndControlCharacters) {
  backend.key(keys::Enter);
  LineEditor ed(kit);
  std::string text = "A\x02";
  ed.edit(text, 5, 3, "Name: ", 5, LineEditColours{0x1E, 0x3F, 0x4F});
  EXPECT_EQ(screen().read(5, 3, 6), "Name: ");
  EXPECT_EQ(screen().cell(5, 3).attr, 0x1E);
  EXPECT_EQ(screen().cell(5, 9), (Cell{'A', 0x3F}));
  EXPECT_EQ(screen().cell(5, 10),
            (Cell{'B', 0x4F}));  // ^B shown as its letter in the control colour
  EXPECT_EQ(screen().cell(5, 11), (Cell{' ', 0x3F}));  // the field runs to the maximum length
  EXPECT_EQ(screen().cell(5, 13), (Cell{' ', 0x3F}));
  EXPECT_EQ(screen().cell(5, 14).attr, 0x07);
}

TEST_F(LineEditorTest, CursorFollowsTheTextAndIsPutBack) {
  screen().setCursor(1, 1);
  LineEditor ed(kit);
  int seenCol = 0;
  uint8_t seenStart = 0;
  // Each call step stands behind the key whose effect it looks at: the column after Left, the
  // cursor shape after Ins. After the edit both would be lost, as the editor puts the old cursor
  // back.
  backend.key(keys::Left).call([&] { seenCol = screen().cursorCol(); }).key(keys::Ins).call([&] {
    seenStart = screen().cursorStart();
  });
  backend.key(keys::Enter);
  std::string text = "ABC";
  ed.edit(text, 5, 3, "Name: ", 10, {});
  // The call steps run when the program polls next, i.e. after the key was handled and drawn.
  EXPECT_EQ(seenCol, 9 + 2);
  EXPECT_EQ(seenStart, 3);  // overwrite: tall cursor
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorCol(), 1);
  EXPECT_FALSE(ed.insertMode);  // kept for the next edit
}

TEST_F(LineEditorTest, FirstKeyReplacesWhenAsked) {
  LineEditor ed(kit);
  ed.firstKeyReplaces = true;
  // The 3 clears "25" and starts a new text; the 0 is no longer the first key and is appended,
  // giving "30".
  backend.type("30").key(keys::Enter);
  std::string text = "25";
  ed.edit(text, 2, 1, "Max.Fields: ", 3, {});
  EXPECT_EQ(text, "30");
  // A movement key first keeps the text.
  backend.key(keys::Home).type("1").key(keys::Enter);
  ed.edit(text, 2, 1, "Max.Fields: ", 3, {});
  EXPECT_EQ(text, "130");
}

TEST_F(LineEditorTest, MouseButtonsEndTheEditWhenAsked) {
  LineEditor ed(kit);
  ed.mouseButtons = true;
  // The third argument picks the button: 1 acts as Enter here and keeps the X, 2 acts as Esc below
  // and drops the Y.
  backend.type("X").click(1, 1, 1);
  std::string text = "A";
  EXPECT_EQ(ed.edit(text, 2, 1, "", 5, {}), keys::MouseLeft);
  EXPECT_EQ(text, "AX");
  EXPECT_FALSE(ed.escaped);
  backend.type("Y").click(1, 1, 2);
  EXPECT_EQ(ed.edit(text, 2, 1, "", 5, {}), keys::MouseRight);
  // Back to the text this second edit began with, not to the "A" from before the first.
  EXPECT_EQ(text, "AX");
  EXPECT_TRUE(ed.escaped);
}

TEST_F(LineEditorTest, ExitKeysAndFurtherUserCommands) {
  LineEditor ed(kit);
  // F4 is second in the list, hence command 2 below.
  ed.userCommands = {keys::F3, keys::F4};
  ed.exitKeys = {keys::Tab};
  std::string text;
  backend.key(keys::F4);
  EXPECT_EQ(ed.edit(text, 2, 1, "", 5, {}), keys::F4);
  EXPECT_EQ(ed.lastCommand, 2);
  backend.key(keys::Tab);
  EXPECT_EQ(ed.edit(text, 2, 1, "", 5, {}), keys::Tab);
  // The editor is the same one that just reported command 2, so this also shows that every edit
  // starts from 0.
  EXPECT_EQ(ed.lastCommand, 0);
  EXPECT_FALSE(ed.escaped);
}

// While typing, the eight letters scroll the field until the cursor behind the H stands in its
// last column. The closing draw goes back to offset 0. The prompt takes column 1, so the field
// covers columns 2 to 6 and column 7 must stay untouched.
TEST_F(LineEditorTest, LongTextScrollsInANarrowField) {
  LineEditor ed(kit);
  ed.fieldWidth = 5;
  backend.type("ABCDEFGH").key(keys::Enter);
  std::string text;
  ed.edit(text, 3, 1, ">", 20, {});
  EXPECT_EQ(text, "ABCDEFGH");
  EXPECT_EQ(screen().read(3, 2, 5), "ABCDE");  // shown from its start afterwards
  EXPECT_EQ(screen().cell(3, 7).attr, 0x07);   // nothing beyond the field
}

// Goes through the template overload, which edits a std::string copy, limits the length to the
// PString's capacity of 12 and assigns the result back.
TEST_F(LineEditorTest, PStringIsEditedInPlace) {
  LineEditor ed(kit);
  PString<12> name = "OLD.SLF";
  backend.key(keys::ctrl('Y')).type("NEW.SLF").key(keys::Enter);
  ed.edit(name, 2, 1, "Filename: ", 12, {});
  EXPECT_EQ(name.str(), "NEW.SLF");
}

}  // namespace
}  // namespace kit
