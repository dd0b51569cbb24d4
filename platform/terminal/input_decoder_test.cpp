/*
 * Checks the decoder from the outside, by feeding bytes with made-up times and comparing the
 * events that come out. Most key sequences sit in one table, which a parameterised test runs
 * through decode and keyWords, with a fresh decoder for each row. The tests after it cover what a
 * row cannot express: options, delays, console modifiers and the mouse. Where one decoder is kept
 * over several steps, the expected values depend on the steps before.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/keys.h"

namespace {

// All bytes arrive at 1000 ms, as in one read, and the tick at 100000 is far beyond both the Esc
// delay and the sequence delay. A lone Esc therefore comes out as a key and a cut-off sequence as
// nothing.
std::vector<InputEvent> decode(std::string_view bytes, DecoderOptions opts = {},
                               uint8_t console = 0) {
  InputDecoder d(opts);
  std::vector<InputEvent> out;
  d.feed(bytes, 1000, out, console);
  d.tick(100000, out);
  return out;
}

// Characters outside CP437 are skipped, so an empty result means no key word, not necessarily no
// event: the euro sign gives an Unmapped event and still matches {}. A mouse event is a failure,
// but the loop goes on, since EXPECT_EQ does not stop the test.
std::vector<uint16_t> keyWords(const std::vector<InputEvent>& evs) {
  std::vector<uint16_t> k;
  for (const auto& e : evs) {
    if (e.kind == InputEvent::Kind::Unmapped)
      continue;  // no key word: see CountsTypedCharacters...
    EXPECT_EQ(e.kind, InputEvent::Kind::Key);
    k.push_back(e.key);
  }
  return k;
}

struct KeyCase {
  const char* name;
  // A std::string rather than a C string, because the Ctrl-Break case is a single zero byte.
  std::string bytes;
  std::vector<uint16_t> words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace; it
// puts the case's name in reports instead of a dump of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, DecodeToBiosWords) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(keyWords(decode(c.bytes)), c.words) << c.name;
}

// Words have the scan code above the character: 'a' is 0x1E61, scan code 0x1E and character 0x61.
// Some literals are split after the Esc byte because a hex escape takes in all hex digits that
// follow, so a b, 1 or 8 written straight after it would become part of the escape. An empty list
// marks input that must give no key word.
const KeyCase kKeyCases[] = {
    // Plain bytes.
    {"letter", "a", {0x1E61}},
    {"capital", "Q", {0x1051}},
    {"digit", "7", {0x0837}},
    {"zero", "0", {0x0B30}},
    {"space", " ", {0x3920}},
    {"punctuation keeps its character", ";", {0x003B}},
    {"enter", "\r", {keys::Enter}},
    {"ctrl-j", "\n", {0x240A}},
    {"tab", "\t", {keys::Tab}},
    {"del is backspace", "\x7f", {keys::Backspace}},
    {"^H is ctrl-backspace", "\x08", {keys::CtrlBackspace}},
    {"nul is ctrl-break", std::string(1, '\0'), {keys::CtrlBreak}},
    {"ctrl-a", "\x01", {keys::ctrl('A')}},
    {"ctrl-c", "\x03", {keys::ctrl('C')}},
    {"ctrl-q", "\x11", {keys::ctrl('Q')}},
    {"ctrl-s", "\x13", {keys::ctrl('S')}},
    {"ctrl-z", "\x1a", {keys::ctrl('Z')}},
    {"ctrl-backslash", "\x1c", {0x2B1C}},
    {"ctrl-close-bracket", "\x1d", {0x1B1D}},
    {"ctrl-caret", "\x1e", {0x071E}},
    {"ctrl-underscore", "\x1f", {0x0C1F}},
    {"lone esc after the delay", "\x1b", {keys::Esc}},
    // Function keys in every family.
    {"F1 ss3", "\x1bOP", {keys::F1}},
    {"F4 ss3", "\x1bOS", {keys::F4}},
    {"F1 vt", "\x1b[11~", {keys::F1}},
    {"F5 vt", "\x1b[15~", {keys::F5}},
    {"F6", "\x1b[17~", {keys::F6}},
    {"F10", "\x1b[21~", {keys::F10}},
    {"F11", "\x1b[23~", {keys::F11}},
    {"F12", "\x1b[24~", {keys::F12}},
    {"F1 linux", "\x1b[[A", {keys::F1}},
    {"F5 linux", "\x1b[[E", {keys::F5}},
    {"F1 csi", "\x1b[P", {keys::F1}},
    {"shift-F1", "\x1b[1;2P", {keys::ShiftF1}},
    {"ctrl-F3", "\x1b[1;5R", {0x6000}},
    {"alt-F1", "\x1b[1;3P", {keys::AltF1}},
    {"alt-F8", "\x1b[19;3~", {keys::AltF8}},
    {"alt-F10", "\x1b[21;3~", {0x7100}},
    {"shift-F10", "\x1b[21;2~", {0x5D00}},
    {"ctrl-F10", "\x1b[21;5~", {0x6700}},
    {"ctrl-F5", "\x1b[15;5~", {0x6200}},
    {"old xterm ss3 modifier", "\x1bO5P", {keys::CtrlF1}},
    {"ss3 with 1;m", "\x1bO1;3Q", {0x6900}},
    {"rxvt shift-F3 as F13", "\x1b[25~", {0x5600}},
    {"rxvt shift-F10 as F20", "\x1b[34~", {0x5D00}},
    {"rxvt shift-home", "\x1b[7$", {keys::Home}},
    {"rxvt ctrl-F1", "\x1b[11^", {keys::CtrlF1}},
    {"rxvt ctrl-del", "\x1b[3^", {keys::CtrlDel}},
    // Cursor and editing keys.
    {"up csi", "\x1b[A", {keys::Up}},
    {"down ss3", "\x1bOB", {keys::Down}},
    {"right", "\x1b[C", {keys::Right}},
    {"left", "\x1bOD", {keys::Left}},
    {"home csi H", "\x1b[H", {keys::Home}},
    {"end ss3 F", "\x1bOF", {keys::End}},
    {"home 1~", "\x1b[1~", {keys::Home}},
    {"end 4~", "\x1b[4~", {keys::End}},
    {"home 7~", "\x1b[7~", {keys::Home}},
    {"end 8~", "\x1b[8~", {keys::End}},
    {"ins", "\x1b[2~", {keys::Ins}},
    {"del", "\x1b[3~", {keys::Del}},
    {"pgup", "\x1b[5~", {keys::PgUp}},
    {"pgdn", "\x1b[6~", {keys::PgDn}},
    {"ctrl-left", "\x1b[1;5D", {keys::CtrlLeft}},
    {"ctrl-right", "\x1b[1;5C", {keys::CtrlRight}},
    {"ctrl-up", "\x1b[1;5A", {keys::CtrlUp}},
    {"ctrl-down", "\x1b[1;5B", {keys::CtrlDown}},
    {"ctrl-home", "\x1b[1;5H", {keys::CtrlHome}},
    {"ctrl-end", "\x1b[1;5F", {keys::CtrlEnd}},
    {"ctrl-pgup", "\x1b[5;5~", {keys::CtrlPgUp}},
    {"ctrl-pgdn", "\x1b[6;5~", {keys::CtrlPgDn}},
    {"shift-up is up", "\x1b[1;2A", {keys::Up}},
    {"alt-up", "\x1b[1;3A", {keys::AltUp}},
    {"meta counts as alt", "\x1b[1;9A", {keys::AltUp}},
    {"esc esc arrow is alt", "\x1b\x1b[D", {keys::AltLeft}},
    {"rxvt ctrl-left", "\x1bOd", {keys::CtrlLeft}},
    {"rxvt shift-left", "\x1b[d", {keys::Left}},
    {"shift-tab", "\x1b[Z", {keys::ShiftTab}},
    {"keypad enter", "\x1bOM", {keys::Enter}},
    {"keypad digit", "\x1bOr", {0x0332}},
    {"keypad star", "\x1bOj", {0x002A}},
    // Esc prefix.
    {"alt-x", "\x1bx", {keys::alt('X')}},
    {"alt-shift-x", "\x1bX", {keys::alt('X')}},
    {"alt-b",
     "\x1b"
     "b",
     {0x3000}},
    {"esc 1 is F1",
     "\x1b"
     "1",
     {keys::F1}},
    {"esc 9 is F9",
     "\x1b"
     "9",
     {keys::F9}},
    {"esc 0 is F10",
     "\x1b"
     "0",
     {keys::F10}},
    {"alt-backspace", "\x1b\x7f", {keys::AltBackspace}},
    {"alt-enter", "\x1b\r", {keys::AltEnter}},
    {"alt-minus", "\x1b-", {0x8200}},
    {"esc then ctrl key", "\x1b\x01", {keys::Esc, keys::ctrl('A')}},
    {"esc esc", "\x1b\x1b", {keys::Esc, keys::Esc}},
    {"esc esc letter", "\x1b\x1bq", {keys::Esc, keys::alt('Q')}},
    {"esc esc 8 is alt-F8",
     "\x1b\x1b"
     "8",
     {keys::AltF8}},
    {"esc esc 1 is alt-F1",
     "\x1b\x1b"
     "1",
     {keys::AltF1}},
    {"esc [ alone is alt-[", "\x1b[", {0x1A00}},
    {"esc O alone is alt-O", "\x1bO", {keys::alt('O')}},
    // modifyOtherKeys and kitty.
    {"mok ctrl-a", "\x1b[27;5;97~", {keys::ctrl('A')}},
    {"mok ctrl-backspace", "\x1b[27;5;127~", {keys::CtrlBackspace}},
    {"mok ctrl-h as backspace key", "\x1b[27;5;8~", {keys::CtrlBackspace}},
    {"mok ctrl-enter", "\x1b[27;5;13~", {keys::CtrlEnter}},
    {"mok shift-tab", "\x1b[27;2;9~", {keys::ShiftTab}},
    {"mok alt-digit is F-key", "\x1b[27;3;50~", {keys::F2}},
    {"mok ctrl-space", "\x1b[27;5;32~", {keys::CtrlBreak}},
    {"mok alt-letter", "\x1b[27;3;116~", {keys::alt('T')}},
    {"mok shifted char", "\x1b[27;2;33~", {0x0021}},
    {"kitty ctrl-backspace", "\x1b[127;5u", {keys::CtrlBackspace}},
    {"kitty esc", "\x1b[27u", {keys::Esc}},
    {"kitty enter", "\x1b[13u", {keys::Enter}},
    {"kitty shift-a", "\x1b[97;2u", {0x1E41}},
    {"kitty ctrl-c", "\x1b[99;5u", {keys::ctrl('C')}},
    {"kitty alt-r", "\x1b[114;3u", {0x1300}},
    {"kitty press event", "\x1b[99;5:1u", {keys::ctrl('C')}},
    {"kitty release dropped", "\x1b[99;5:3u", {}},
    {"kitty private-use key dropped", "\x1b[57399u", {}},
    {"kitty e-acute", "\x1b[233u", {0x0082}},
    // UTF-8.
    {"e acute", "\xc3\xa9", {0x0082}},
    {"box drawing", "\xe2\x95\x94", {0x00C9}},
    {"pound", "\xc2\xa3", {0x009C}},
    {"beta as sharp s", "\xce\xb2", {0x00E1}},
    {"not in cp437 dropped", "\xe2\x82\xac", {}},
    {"smiley not a ctrl key", "\xe2\x98\xba", {}},
    {"emoji dropped", "\xf0\x9f\x98\x80", {}},
    {"overlong dropped", "\xc0\xaf", {}},
    {"overlong 3-byte dropped", "\xe0\x80\xaf", {}},
    {"surrogate dropped", "\xed\xa0\x80", {}},
    {"beyond unicode dropped", "\xf4\x90\x80\x80", {}},
    {"stray continuation dropped",
     "\x80"
     "a",
     {0x1E61}},
    {"broken sequence keeps next byte",
     "\xc3"
     "a",
     {0x1E61}},
    {"cut-off utf8 dropped", "\xe2\x95", {}},
    {"latin-1 byte dropped", "\xe9", {}},
    // Unknown and malformed sequences are dropped whole.
    {"unknown csi final", "\x1b[5z", {}},
    {"unknown tilde number", "\x1b[99~", {}},
    {"bad modifier", "\x1b[1;99A", {}},
    {"private marker", "\x1b[?1;2c", {}},
    {"intermediate byte", "\x1b[1 q", {}},
    {"focus event", "\x1b[I", {}},
    {"bracketed paste marker", "\x1b[200~x\x1b[201~", {0x2D78}},
    {"overlong params dropped whole", "\x1b[" + std::string(100, '1') + "~a", {0x1E61}},
    {"cut-off csi dropped", "\x1b[1;5", {}},
    {"new esc cuts sequence", "\x1b[1\x1b[A", {keys::Up}},
    {"control byte aborts csi", "\x1b[1\x01", {keys::ctrl('A')}},
    {"unknown ss3 final", "\x1bOz", {}},
    {"two keys in one read", "\x1b[A\x1b[B", {keys::Up, keys::Down}},
    {"text after sequence", "\x1bOPab", {keys::F1, 0x1E61, 0x3062}},
};

// Makes one test per row, numbered by index since no name generator is given; a new row needs no
// other change.
INSTANTIATE_TEST_SUITE_P(Decoder, KeySequences, ::testing::ValuesIn(kKeyCases));

// With the option off, 0x08 is the Backspace key itself and 0x7F still gives Backspace as well, so
// neither byte turns into Ctrl-Backspace.
TEST(InputDecoder, BackspaceSendingHMakesHBackspace) {
  DecoderOptions o;
  o.backspaceSendsDel = false;
  EXPECT_EQ(keyWords(decode("\x08\x7f", o)),
            (std::vector<uint16_t>{keys::Backspace, keys::Backspace}));
}

TEST(InputDecoder, CountsTypedCharactersWithoutACp437Place) {
  InputDecoder d;
  std::vector<InputEvent> out;
  // The last byte completes the emoji, so nothing is pending and no tick is needed. The ten bytes
  // make four characters: two keys and two unmapped ones.
  d.feed("a\xe2\x82\xac\xc3\xa9\xf0\x9f\x98\x80", 0, out);  // a, euro, e acute, emoji
  std::vector<InputEvent> keysOnly;
  std::vector<char32_t> unmapped;
  for (const InputEvent& e : out) {
    if (e.kind == InputEvent::Kind::Unmapped) unmapped.push_back(e.codePoint);
    else keysOnly.push_back(e);
  }
  EXPECT_EQ(keyWords(keysOnly), (std::vector<uint16_t>{keys::charKey(0x61), keys::charKey(0x82)}));
  EXPECT_EQ(unmapped, (std::vector<char32_t>{0x20AC, 0x1F600}));
  EXPECT_EQ(d.unmappedCharacters(), 2u);
}

TEST(InputDecoder, EscapeDelayDecidesBetweenAltAndEsc) {
  InputDecoder d;
  std::vector<InputEvent> out;
  d.feed("\x1b", 1000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.deadline(), 1050u);
  // One millisecond early, tick must leave the Esc pending, so the x at the same time can still
  // make Alt-X.
  d.tick(1049, out);
  EXPECT_TRUE(out.empty());
  d.feed("x", 1049, out);
  EXPECT_EQ(keyWords(out), (std::vector<uint16_t>{keys::alt('X')}));

  out.clear();
  d.feed("\x1b", 2000, out);
  d.feed("x", 2051, out);  // too late: Esc, then x
  EXPECT_EQ(keyWords(out), (std::vector<uint16_t>{keys::Esc, 0x2D78}));

  out.clear();
  d.feed("\x1b", 3000, out);
  // The limit itself counts as expired: 3000 + 50 is due at 3050.
  d.tick(3050, out);
  EXPECT_EQ(keyWords(out), (std::vector<uint16_t>{keys::Esc}));
  EXPECT_FALSE(d.pending());
}

TEST(InputDecoder, EscapeDelayIsSettable) {
  DecoderOptions o;
  o.escapeDelayMs = 200;
  InputDecoder d(o);
  std::vector<InputEvent> out;
  d.feed("\x1b", 0, out);
  // 150 ms would be too late with the default of 50, which would give Esc and then the digit 1.
  d.feed("1", 150, out);
  EXPECT_EQ(keyWords(out), (std::vector<uint16_t>{keys::F1}));
}

// Gaps of 60 ms exceed the 50 ms for a lone Esc but not the 200 ms for a sequence under way, and
// each read restarts the wait. ESC and '[' come together so that the decoder is already past the
// short delay.
TEST(InputDecoder, SequenceSplitAcrossReadsStillDecodes) {
  InputDecoder d;
  std::vector<InputEvent> out;
  d.feed("\x1b[", 0, out);
  d.feed("1;5", 60, out);
  d.feed("C", 120, out);
  EXPECT_EQ(keyWords(out), (std::vector<uint16_t>{keys::CtrlRight}));
}

// Keys without modifiers of their own must take on the console's state, whether they come as a CSI
// sequence, as ESC [ [ or as a single byte.
TEST(InputDecoder, LinuxConsoleModifiersApplyToPlainKeys) {
  const uint8_t ctrl = console_mods::Ctrl, shift = console_mods::Shift, alt = console_mods::Alt;
  EXPECT_EQ(keyWords(decode("\x1b[D", {}, ctrl)), (std::vector<uint16_t>{keys::CtrlLeft}));
  EXPECT_EQ(keyWords(decode("\x1b[1~", {}, ctrl)), (std::vector<uint16_t>{keys::CtrlHome}));
  EXPECT_EQ(keyWords(decode("\x1b[6~", {}, ctrl)), (std::vector<uint16_t>{keys::CtrlPgDn}));
  EXPECT_EQ(keyWords(decode("\x1b[[A", {}, alt)), (std::vector<uint16_t>{keys::AltF1}));
  EXPECT_EQ(keyWords(decode("\x1b[23~", {}, shift)), (std::vector<uint16_t>{keys::ShiftF1}));
  EXPECT_EQ(keyWords(decode("\x1b[24~", {}, shift)), (std::vector<uint16_t>{0x5500}));
  EXPECT_EQ(keyWords(decode("\x1b[23~", {}, 0)), (std::vector<uint16_t>{keys::F11}));
  EXPECT_EQ(keyWords(decode("\t", {}, shift)), (std::vector<uint16_t>{keys::ShiftTab}));
  EXPECT_EQ(keyWords(decode("\x7f", {}, ctrl)), (std::vector<uint16_t>{keys::CtrlBackspace}));
  // A sequence with its own modifiers is believed over the kernel.
  EXPECT_EQ(keyWords(decode("\x1b[1;3D", {}, ctrl)), (std::vector<uint16_t>{keys::AltLeft}));
  // Ctrl with a letter is already a control byte.
  EXPECT_EQ(keyWords(decode("\x01", {}, ctrl)), (std::vector<uint16_t>{keys::ctrl('A')}));
}

struct MouseStep {
  std::string bytes;
  int col, row;
  // The mask expected after the step, not the button it reports: releasing left while right is
  // held leaves 2.
  uint8_t buttons;
};

// The decoder is shared by all steps, so their order matters: left gives 1, right added gives 3,
// left released leaves 2. Code 32 marks motion and 16 Ctrl, and neither changes which button the
// low two bits name: 35 is 32 + 3, no button, and 16 is left.
TEST(InputDecoder, SgrMouseTracksHeldButtons) {
  InputDecoder d;
  const MouseStep steps[] = {
      {"\x1b[<0;10;5M", 10, 5, 1},                                // left down
      {"\x1b[<32;11;5M", 11, 5, 1},                               // drag
      {"\x1b[<2;11;5M", 11, 5, 3},                                // right down too
      {"\x1b[<0;11;6m", 11, 6, 2},                                // left up
      {"\x1b[<2;11;6m", 11, 6, 0},                                // right up
      {"\x1b[<1;80;25M", 80, 25, 4},                              // middle
      {"\x1b[<1;80;25m", 80, 25, 0}, {"\x1b[<35;3;4M", 3, 4, 0},  // motion, nothing held
      {"\x1b[<16;2;2M", 2, 2, 1},                                 // ctrl-click is a click
      {"\x1b[<0;2;2m", 2, 2, 0},
  };
  for (const MouseStep& s : steps) {
    std::vector<InputEvent> out;
    d.feed(s.bytes, 0, out);
    // ASSERT stops here on a wrong size, since the lines below read out[0]; substr(1) keeps the
    // raw Esc byte out of the message.
    ASSERT_EQ(out.size(), 1u) << s.bytes.substr(1);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(out[0].column, s.col);
    EXPECT_EQ(out[0].row, s.row);
    EXPECT_EQ(out[0].buttons, s.buttons) << s.bytes.substr(1);
  }
}

// Each byte is the value plus 32. Code 3 is a release that names no button, and column 200 is sent
// as 232, which must be taken as a coordinate and not as the start of a UTF-8 character.
TEST(InputDecoder, X10MouseReports) {
  InputDecoder d;
  std::vector<InputEvent> out;
  d.feed(std::string("\x1b[M") + char(32 + 0) + char(32 + 10) + char(32 + 5), 0, out);
  d.feed(std::string("\x1b[M") + char(32 + 3) + char(32 + 12) + char(32 + 5), 0, out);
  d.feed(std::string("\x1b[M") + char(32 + 2) + char(32 + 200) + char(32 + 7), 0,
         out);  // byte >= 0x80
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(out[0].column, 10);
  EXPECT_EQ(out[0].buttons, 1);
  EXPECT_EQ(out[1].column, 12);
  EXPECT_EQ(out[1].buttons, 0);
  EXPECT_EQ(out[2].column, 200);
  EXPECT_EQ(out[2].row, 7);
  EXPECT_EQ(out[2].buttons, 2);
}

TEST(InputDecoder, WheelBecomesArrowsOrNothing) {
  EXPECT_EQ(keyWords(decode("\x1b[<64;5;5M\x1b[<65;5;5M")),
            (std::vector<uint16_t>{keys::Up, keys::Down}));
  DecoderOptions o;
  o.wheelAsArrows = false;
  // With the option off the wheel gives nothing at all, not even a mouse event.
  EXPECT_TRUE(decode("\x1b[<64;5;5M\x1b[<65;5;5M", o).empty());
  EXPECT_TRUE(decode("\x1b[<66;5;5M").empty());  // sideways
}

TEST(InputDecoder, MalformedMouseDropped) {
  // In order: column 0, two numbers, four numbers, an empty row, a code with bit 128, and a report
  // without its final byte, which the late tick drops.
  const char* bad[] = {"\x1b[<0;0;5M", "\x1b[<0;5M",     "\x1b[<0;5;5;5M",
                       "\x1b[<0;5;M",  "\x1b[<128;5;5M", "\x1b[<0;5;5"};
  for (const char* b : bad) EXPECT_TRUE(decode(b).empty()) << (b + 1);
  EXPECT_TRUE(decode(std::string("\x1b[M") + char(32) + char(32) + char(40)).empty());  // column 0
}

// Random bytes never crash the decoder, and whatever it makes is a well-formed event.
TEST(InputDecoder, SurvivesRandomBytes) {
  // A fixed seed makes each run use the same bytes, so a failure can be repeated.
  std::mt19937 rng(12345);
  // Made of bytes that occur in real sequences, since evenly random ones would rarely form one; a
  // quarter of the input is still drawn from all byte values.
  const std::string alphabet =
      "\x1b[O;<0123456789~ABCDHFPQRSuMm$^@\x7f\x08\r\xc3\xa9\xe2\x95\x94\x80\xff";
  for (int round = 0; round < 2000; ++round) {
    InputDecoder d;
    std::vector<InputEvent> out;
    uint64_t t = 0;
    int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) {
      uint8_t b = (rng() % 4 == 0) ? static_cast<uint8_t>(rng())
                                   : static_cast<uint8_t>(alphabet[rng() % alphabet.size()]);
      // Steps of 0 to 79 ms fall on both sides of the 50 ms Esc delay but stay under the 200 ms
      // sequence delay, so a longer sequence is cut off only by other bytes or by the final tick.
      t += rng() % 80;
      d.feed(b, t, out);
    }
    // Later than any deadline, so the decoder must be back in Ground whatever it was in the middle
    // of.
    d.tick(t + 100000, out);
    EXPECT_FALSE(d.pending());
    for (const auto& e : out) {
      if (e.kind == InputEvent::Kind::Mouse) {
        EXPECT_GE(e.column, 1);
        EXPECT_GE(e.row, 1);
        EXPECT_LE(e.buttons, 7);
      }
    }
  }
}

}  // namespace
