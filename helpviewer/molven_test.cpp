/*
 * Runs the whole help viewer against a headless screen and compares what it draws, prints and
 * returns with fixed expectations. A test builds a help file in a scratch directory, queues keys,
 * clicks and check callbacks on the backend, and then calls run, which plays that queue inside
 * runMolven. The queue must therefore be complete before run, and a check sees the screen as the
 * steps queued before it left it. Text goes to a string stream, so messages are compared exactly.
 * The later tests change the working directory and PATH, feed in damaged files, and force
 * repaints.
 */
#include "helpviewer/molven.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "helpviewer/help_file.h"
#include "helpviewer/help_pages.h"
#include "helpviewer/help_test_files.h"
#include "helpviewer/molven_state.h"
#include "platform/headless/headless_backend.h"
#include "platform/keys.h"
#include "platform/platform.h"

using namespace helptest;

namespace {

// Comes to 57, so the five cells read from here are columns 57 to 61, just short of the right
// corner at column 64 (5 + 60 - 1).
constexpr int kMarkCol = 5 + 60 - 8;  // page mark of a 60-column window

// Topics: 1 "Start" links to 2 and 3 and the index; 2 "Keys" has three pages; 3 "Files"
// links to 4; 4 "Deep" links back to 1 and to the missing topic 9; 5 "Late" has 20 links
// on one page.
FileSpec sampleSpec() {
  // A topic's number is its position in this list, counted from 1, and ref(n, ...) targets that
  // number. Inserting a topic in the middle renumbers the later ones and breaks the links and the
  // tests that ask for topics by number.
  FileSpec s;
  s.topics = {
      {"Start",
       withEnd("Welcome.\r" + ref(2, "Keys") + "  " + ref(3, "Files") + "\r" + ref(0, "Index"))},
      {"Keys", withEnd(lines(16, "k") + lines(16, "m") + "last page " + ref(1, "Back"))},
      {"Files", withEnd("Files go " + ref(4, "deeper") + " here")},
      {"Deep", withEnd(ref(1, "Top") + " " + ref(9, "Nowhere") + " " + ref(6, "Chain"))},
      {"Late", withEnd("late")},
      {"Chain", withEnd(ref(6, "again"))},
  };
  // These three take numbers 7, 8 and 9, whatever their titles say. Tests that ask for 8 or follow
  // the link to 9 expect "Unable to display help", so the false flag must stay.
  s.topics.push_back({"Nine", withEnd("x"), false});
  s.topics.push_back({"Eight", withEnd("x"), false});
  s.topics.push_back({"Nine", withEnd("x"), false});
  // The index shows these from screen row 6 downwards, so Start is on row 6, Keys on row 7 and
  // Files on row 8. Tests rely on this order for Down, End and mouse clicks.
  s.index = {1, 2, 3};
  return s;
}

// One viewer run with its own screen, input script and output. The backend must be declared before
// the platform, because members are initialised in declaration order and the platform is
// constructed from the backend.
struct Viewer {
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  bool exhausted = false;
  Screen& screen() { return platform.screen; }
  std::string at(int row, int col, int n) { return platform.screen.read(row, col, n); }
  uint8_t attr(int row, int col) { return platform.screen.cell(row, col).attr; }
  // Queues fn as a step of the script instead of calling it now, so its expectations run in the
  // middle of runMolven. The queued closure holds this object's address, so the Viewer must stay
  // where it is until the run is over. Returning the object allows chaining.
  Viewer& check(std::function<void(Viewer&)> fn) {
    backend.call([this, fn] { fn(*this); });
    return *this;
  }
  // The backend throws when the viewer asks for input and the script has run out. That becomes
  // exhausted plus -1, a value distinct from the exit codes 0, 1 and 2 that the tests expect.
  // Checking that exhausted is false thus proves the viewer ended by itself and was not cut off
  // while waiting.
  int run(const std::vector<std::string>& args) {
    try {
      return runMolven(platform, args, out);
    } catch (const HeadlessInputExhausted&) {
      exhausted = true;
      return -1;
    }
  }
};

// GoogleTest makes a new fixture object for each test, so each one starts with a freshly written
// SAMPLE.HLP and may add its own files to dir.
struct MolvenTest : ::testing::Test {
  ScratchDir dir;
  std::string hlp;
  void SetUp() override {
    dir.write("SAMPLE.HLP", build(sampleSpec()));
    hlp = dir.file("SAMPLE.HLP");
  }
};

TEST_F(MolvenTest, IndexFirstThenTopicThenEscTwiceEnds) {
  Viewer r;
  r.check([](Viewer& v) {
    EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos);
    EXPECT_EQ(v.at(6, 6, 6), " Start");
    EXPECT_EQ(v.attr(6, 6), 0x2E);  // first item highlighted
    EXPECT_EQ(v.at(7, 6, 5), " Keys");
  });
  // The index opens with its first item, Start, highlighted. Down moves to Keys and Enter opens
  // it.
  r.backend.key(keys::Down).key(keys::Enter);
  r.check([](Viewer& v) {
    EXPECT_NE(v.at(5, 5, 60).find(" Keys "), std::string::npos);
    EXPECT_EQ(v.at(6, 7, 2), "k1");
    EXPECT_EQ(v.screen().cell(5, 5).ch, 0x04);  // corner mark with a mouse
  });
  r.backend.key(keys::Esc);
  r.check([](Viewer& v) {
    EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos);
    EXPECT_EQ(v.attr(7, 6), 0x2E);  // the item chosen last time
  });
  r.backend.key(keys::Esc);
  EXPECT_EQ(r.run({"TRUE", "1", hlp}), 0);
  EXPECT_FALSE(r.exhausted);
  // An exit code of 0 alone would also fit a viewer that left too early. This shows that the
  // queued steps, checks included, were really reached.
  EXPECT_TRUE(r.backend.scriptDone());
  EXPECT_EQ(r.out.str(), "");
  EXPECT_FALSE(r.screen().cursorHidden());
  EXPECT_EQ(r.screen().rowText(5), std::string(80, ' '));  // what the viewer covered is back
}

// The mouse is off because with a mouse the top left corner shows the mark 0x04 in place of the
// frame character 0xD5. The window is 60 columns wide from column 5, so its right edge is at 5 +
// 60 - 1 = 64.
TEST_F(MolvenTest, TopicWindowFrameTitleAndHints) {
  Viewer r;
  r.backend.mouseOn = false;
  r.check([](Viewer& v) {
    const Screen& s = v.screen();
    EXPECT_EQ(s.cell(5, 5).ch, 0xD5);
    EXPECT_EQ(s.cell(5, 64).ch, 0xB8);
    EXPECT_EQ(s.cell(22, 5).ch, 0xD4);
    EXPECT_EQ(s.cell(22, 64).ch, 0xBE);
    EXPECT_EQ(s.cell(10, 5).ch, 0xB3);
    EXPECT_EQ(s.cell(5, 6).ch, 0xCD);
    EXPECT_EQ(s.cell(5, 5).attr, 0x5E);
    EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos);
    EXPECT_EQ(v.at(22, 9, 13), " Esc to exit ");
    EXPECT_EQ(v.at(22, 25, 10), " F1 index ");
    EXPECT_EQ(v.at(22, 38, 13), std::string(13, char(0xCD)));  // first topic: no "prev"
    EXPECT_EQ(v.attr(22, 25), 0x4F);
    EXPECT_EQ(v.at(6, 7, 8), "Welcome.");
    EXPECT_EQ(v.attr(6, 7), 0x70);
    EXPECT_EQ(v.at(22, kMarkCol, 5), std::string(5, char(0xCD)));  // one page: no mark
    EXPECT_TRUE(v.screen().cursorHidden());
  });
  r.backend.key(keys::Enter);  // follow "Keys"
  r.check([](Viewer& v) { EXPECT_EQ(v.at(22, 38, 13), " Alt F1 prev "); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({"FALSE", "1", hlp});
  EXPECT_FALSE(r.exhausted);
}

// The window has 16 text rows (22 - 5 - 1), so the 16 "k" lines fill page 1, the 16 "m" lines fill
// page 2, and "last page" begins page 3. The mark names the directions left to go: down on page 1,
// both on page 2, up on page 3.
TEST_F(MolvenTest, PagesAndPageMarks) {
  Viewer r;
  r.backend.mouseOn = false;
  auto mark = [](Viewer& v) { return v.at(22, kMarkCol, 5); };
  r.check([&](Viewer& v) {
    EXPECT_EQ(mark(v), std::string("PgDn") + char(0x19));
    EXPECT_EQ(v.at(21, 7, 3), "k16");
  });
  r.backend.key(keys::PgDn);
  r.check([&](Viewer& v) {
    EXPECT_EQ(mark(v), std::string("Pg") + char(0x18) + char(0x19) + char(0xCD));
    EXPECT_EQ(v.at(6, 7, 2), "m1");
  });
  // Ctrl-C acts as a second page-down key here, moving from page 2 to page 3.
  r.backend.key(keys::ctrl('C'));
  r.check([&](Viewer& v) {
    EXPECT_EQ(mark(v), std::string("PgUp") + char(0x18));
    EXPECT_EQ(v.at(6, 7, 9), "last page");
    // "last page " takes ten cells from column 7, which puts the reference "Back" at column 17.
    EXPECT_EQ(v.attr(6, 17), 0x2E);  // the page's first reference is current
  });
  r.backend.key(keys::PgDn);  // nothing after the last page
  r.check([&](Viewer& v) { EXPECT_EQ(v.at(6, 7, 9), "last page"); });
  r.backend.key(keys::Home);
  r.check([&](Viewer& v) { EXPECT_EQ(v.at(6, 7, 2), "k1"); });
  r.backend.key(keys::End);
  r.check([&](Viewer& v) { EXPECT_EQ(v.at(6, 7, 9), "last page"); });
  r.backend.key(keys::ctrl('Q')).key(keys::charKey('r'));  // ^Q R: first page
  r.check([&](Viewer& v) { EXPECT_EQ(v.at(6, 7, 2), "k1"); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({"FALSE", "2", hlp});
  EXPECT_FALSE(r.exhausted);
}

// The helper takes row and column inside the text, counted from 1, and adds 5 and 6 to reach the
// screen. "Files" at text row 2, column 7 is therefore screen cell (7, 13), the same cell read
// directly with attr.
TEST_F(MolvenTest, CrossReferenceSelectionAndColours) {
  Viewer r;
  r.backend.mouseOn = false;
  // Topic 1: row 2 holds Keys (col 1) and Files (col 7); row 3 holds Index.
  auto current = [](Viewer& v, int row, int col) { return v.attr(5 + row, 6 + col) == 0x2E; };
  r.check([&](Viewer& v) {
    EXPECT_TRUE(current(v, 2, 1));
    EXPECT_EQ(v.attr(7, 13), 0x13);  // other references
  });
  r.backend.key(keys::Right);
  r.check([&](Viewer& v) {
    EXPECT_TRUE(current(v, 2, 7));
    EXPECT_FALSE(current(v, 2, 1));
  });
  r.backend.key(keys::Down);
  r.check([&](Viewer& v) { EXPECT_TRUE(current(v, 3, 1)); });
  // Up goes by row and not by reference order: from Index it lands on Keys in column 1, although
  // Files is the reference just before Index.
  r.backend.key(keys::Up);
  r.check([&](Viewer& v) { EXPECT_TRUE(current(v, 2, 1)); });
  // Keys is the first reference on the page, so going backwards wraps to the last one. Tab then
  // wraps forwards again, and Left wraps in the same way as Shift-Tab.
  r.backend.key(keys::ShiftTab);
  r.check([&](Viewer& v) { EXPECT_TRUE(current(v, 3, 1)); });
  r.backend.key(keys::Tab);
  r.check([&](Viewer& v) { EXPECT_TRUE(current(v, 2, 1)); });
  r.backend.key(keys::Left);
  r.check([&](Viewer& v) { EXPECT_TRUE(current(v, 3, 1)); });
  r.backend.key(keys::Enter);  // target 0: the index
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  r.backend.key(keys::Esc);
  r.run({"FALSE", "1", hlp});
  EXPECT_FALSE(r.exhausted);
}

TEST_F(MolvenTest, HistoryRestoresTopicPageAndReference) {
  Viewer r;
  r.backend.mouseOn = false;
  r.backend.key(keys::Right).key(keys::Enter);  // 1 -> 3 (Files)
  r.backend.key(keys::Enter);                   // 3 -> 4 (Deep)
  r.backend.key(keys::Enter);                   // 4 -> 1 (Top)
  r.check([](Viewer& v) {
    EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos);
    EXPECT_EQ(v.at(22, 38, 13), std::string(13, char(0xCD)));  // the start topic again
  });
  // The frame shows no "prev" hint on the start topic, yet the history still holds three entries
  // here and Alt-F1 goes on working through them.
  r.backend.key(keys::AltF1);
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Deep "), std::string::npos); });
  r.backend.key(keys::AltF1);
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Files "), std::string::npos); });
  r.backend.key(keys::AltF1);
  r.check([](Viewer& v) {
    EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos);
    EXPECT_EQ(v.attr(7, 13), 0x2E);  // "Files" was the current reference
  });
  r.backend.key(keys::AltF1);  // history empty: nothing
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({"FALSE", "1", hlp});
  EXPECT_FALSE(r.exhausted);
}

TEST_F(MolvenTest, HistoryRestoresThePage) {
  Viewer r;
  r.backend.mouseOn = false;
  // Topic 2 is the start. End shows its third page, where "Back" is the current reference, so
  // Enter follows it without selecting anything first.
  r.backend.key(keys::End).key(keys::Enter);  // last page of Keys, follow "Back" to 1
  r.backend.key(keys::AltF1);
  r.check([](Viewer& v) { EXPECT_EQ(v.at(6, 7, 9), "last page"); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({"FALSE", "2", hlp});
  EXPECT_FALSE(r.exhausted);
}

// Twenty jumps save topics 1 to 20, and with room for 19 the oldest, topic 1, is dropped. Nineteen
// steps back from topic 21 then reach topic 2, and a twentieth has nothing to return to and leaves
// topic 2 on the screen.
TEST_F(MolvenTest, OnlyThe19MostRecentHistoryEntriesRemain) {
  FileSpec chain;
  for (int n = 1; n <= 22; ++n)
    chain.topics.push_back({"T" + std::to_string(n), withEnd(ref(n + 1, "next"))});
  dir.write("CHAIN.HLP", build(chain));
  Viewer r;
  r.backend.mouseOn = false;
  for (int i = 0; i < 20; ++i) r.backend.key(keys::Enter);  // 1 -> 21, saving 1..20
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" T21 "), std::string::npos); });
  for (int i = 0; i < 19; ++i) r.backend.key(keys::AltF1);
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" T2 "), std::string::npos); });
  r.backend.key(keys::AltF1);  // topic 1 fell out of the history
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" T2 "), std::string::npos); });
  r.backend.key(keys::Esc);
  r.run({"NOESC", "1", dir.file("CHAIN.HLP")});
  EXPECT_FALSE(r.exhausted);
}

// A single Esc ends the run, with no index in between. The word is given in lower case here and in
// capitals elsewhere, so its case must not matter.
TEST_F(MolvenTest, NoEscEndsAtOnce) {
  Viewer r;
  r.backend.key(keys::Esc);
  EXPECT_EQ(r.run({"noesc", "3", hlp}), 0);
  EXPECT_FALSE(r.exhausted);
  EXPECT_TRUE(r.backend.scriptDone());
}

TEST_F(MolvenTest, FollowingAMissingTopicEndsWithItsMessage) {
  Viewer r;
  // Topic 4 starts with "Top" as the current reference. Right moves to "Nowhere", which points to
  // topic 9.
  r.backend.key(keys::Right).key(keys::Enter);
  r.run({"FALSE", "4", hlp});
  EXPECT_FALSE(r.exhausted);
  EXPECT_EQ(r.out.str(), "Unable to display help for topic 9\n");
  EXPECT_EQ(r.backend.suspends(), 1);  // off the full-screen display before the message
}

// A name without an extension that is not found gives the fixed "does not exist" text even with
// SILENT, while a missing name ending in .HLP is quoted in the message and can be silenced. For a
// bare name whose file has a wrong mark, the message shows the name with .HLP added.
TEST_F(MolvenTest, MessagesForFilesAndTopics) {
  Bytes good = build(sampleSpec());
  Bytes badMark = good;
  badMark[0] = 'X';
  dir.write("BAD.HLP", badMark);
  // Twenty bytes end inside the header, which leads to the "Unexpected end of file" message
  // instead of the one for a bad mark.
  dir.write("SHORT.HLP", Bytes(good.begin(), good.begin() + 20));
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"FALSE", "1", dir.file("NOPE")}, "Help file does not exist\n"},
      {{"FALSE", "1", dir.file("NOPE"), "SILENT"}, "Help file does not exist\n"},
      {{"FALSE", "1", dir.file("NOPE.HLP")}, "Help file " + dir.file("NOPE.HLP") + " not found\n"},
      {{"FALSE", "1", dir.file("NOPE.HLP"), "SILENT"}, ""},
      {{"FALSE", "1", dir.file("BAD")}, dir.file("BAD") + ".HLP is not a valid help file\n"},
      {{"FALSE", "1", dir.file("BAD"), "silent"}, ""},
      {{"FALSE", "1", dir.file("SHORT.HLP")},
       "Unexpected end of file reading " + dir.file("SHORT.HLP") + "\n"},
      {{"FALSE", "8", dir.file("SAMPLE")}, "Unable to display help for topic 8\n"},
      {{"FALSE", "0", dir.file("SAMPLE")}, "Unable to display help for topic 0\n"},
      {{"FALSE", "9999", dir.file("SAMPLE"), "SILENT"}, ""},
      {{"/?"},
       "MOLVEN  <showindex> <topicno> <helpfile>\n\n        showindex = true/false/noesc\n"
       "        topicno   = 1 +\nOr:\nMOLVEN  <helpfile>\n"},
  };
  for (const Case& c : cases) {
    Viewer r;
    // Every case but the usage failed to show what was asked, SILENT or not.
    EXPECT_EQ(r.run(c.args), c.args[0] == "/?" ? 0 : 1)
        << c.args[0] << " " << (c.args.size() > 2 ? c.args[2] : "");
    // No keys were queued, so this also proves that the viewer does not wait for input after a
    // failure or after the usage text.
    EXPECT_FALSE(r.exhausted);
    EXPECT_EQ(r.out.str(), c.out) << c.args[0] << " " << (c.args.size() > 2 ? c.args[2] : "");
  }
}

// Exit code 2 means the arguments were refused, and 1 means that a valid request could not be
// shown. 65535 is the last accepted number: it gives 1 and a topic message, while 65536 gives 2
// and the usage.
TEST_F(MolvenTest, TopicNumbersOutOfRangeShowTheUsage) {
  // The limit is the help compiler's highest topic number.
  for (std::string n : {"65536", "-1", "99999999"}) {
    Viewer r;
    EXPECT_EQ(r.run({"FALSE", n, hlp}), 2) << n;
    // Forty characters are exactly the first line of the usage, so its remaining text is not
    // compared here.
    EXPECT_EQ(r.out.str().substr(0, 40), "MOLVEN  <showindex> <topicno> <helpfile>") << n;
    Viewer silent;
    EXPECT_EQ(silent.run({"FALSE", n, hlp, "SILENT"}), 2) << n;
    // SILENT removes the usage text but leaves the exit code, which is then the one sign a calling
    // program gets.
    EXPECT_EQ(silent.out.str(), "") << n;
  }
  for (std::string n : {"10001", "65535"}) {  // within the range, not in the file
    Viewer r;
    EXPECT_EQ(r.run({"FALSE", n, hlp}), 1) << n;
    EXPECT_EQ(r.out.str(), "Unable to display help for topic " + n + "\n") << n;
  }
  Viewer r;  // not a number: topic 1
  r.backend.key(keys::Esc);
  r.run({"NOESC", "abc", hlp});
  EXPECT_EQ(r.out.str(), "");
  EXPECT_FALSE(r.exhausted);
}

// "molven FILE TOPIC" opens at the topic; Esc there goes to the index.
TEST_F(MolvenTest, SecondFormWithATopicOpensAtIt) {
  Viewer r;
  // The check runs when the viewer first asks for input, so it shows that the index did not come
  // up before the topic.
  r.check([](Viewer& v) { EXPECT_EQ(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  r.backend.key(keys::Esc);
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  r.backend.key(keys::Esc);
  EXPECT_EQ(r.run({dir.file("SAMPLE"), "2"}), 0);
  EXPECT_FALSE(r.exhausted);
  Viewer missing;
  EXPECT_EQ(missing.run({dir.file("SAMPLE"), "8"}), 1);
  EXPECT_EQ(missing.out.str(), "Unable to display help for topic 8\n");
}

TEST_F(MolvenTest, SecondFormNamesTheFileAndShowsTheIndex) {
  Viewer r;
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  // End highlights the last index item, which is Files because the sample index lists topics 1, 2
  // and 3.
  r.backend.key(keys::End).key(keys::Enter);
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Files "), std::string::npos); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({dir.file("SAMPLE")});
  EXPECT_FALSE(r.exhausted);
}

// The last argument holds decimal fields of three digits: 031 gives 31 for the frame, 112 the text
// and 046 the selected reference. The unselected reference is expected in 0x13, as it is when no
// colours are passed.
TEST_F(MolvenTest, ColourParameter) {
  Viewer r;
  r.backend.mouseOn = false;
  r.check([](Viewer& v) {
    EXPECT_EQ(v.attr(5, 5), 31);   // frame: field 1
    EXPECT_EQ(v.attr(6, 7), 112);  // text: field 2
    EXPECT_EQ(v.attr(7, 7), 46);   // selected reference: field 4
    EXPECT_EQ(v.attr(7, 13), 0x13);
  });
  r.backend.key(keys::Esc);
  r.run({"NOESC", "1", hlp, "SILENT", "031112113046"});
  EXPECT_FALSE(r.exhausted);
}

// Topic 2 has three pages, which is why a scroll bar appears in the right border. Its arrows sit
// on rows 6 and 21, leaving rows 7 to 20 for the thumb: page 1 is at 7, page 3 at 20, and page 2
// at 14, next to the midpoint of 13.5.
TEST_F(MolvenTest, MouseScrollBarCornerAndReferences) {
  Viewer r;
  const int bar = 64;
  r.check([&](Viewer& v) {
    EXPECT_EQ(v.screen().cell(6, bar).ch, 0x18);
    EXPECT_EQ(v.screen().cell(21, bar).ch, 0x19);
    EXPECT_EQ(v.screen().cell(7, bar).ch, 0xB2);
    EXPECT_EQ(v.backend.presentedMouse().ch, 0x04);
  });
  // click takes the column first and the row second, the reverse of at, attr and cell.
  r.backend.click(bar, 21);  // next page
  r.check([&](Viewer& v) {
    EXPECT_EQ(v.at(6, 7, 2), "m1");
    EXPECT_EQ(v.screen().cell(14, bar).ch, 0xB2);  // page 2 of 3: the middle of the bar
    EXPECT_EQ(v.screen().cell(7, bar).ch, 0xB3);
  });
  r.backend.click(bar, 20);  // thumb row of the last page
  r.check([&](Viewer& v) {
    EXPECT_EQ(v.at(6, 7, 9), "last page");
    EXPECT_EQ(v.screen().cell(20, bar).ch, 0xB2);
  });
  r.backend.click(bar, 6);  // previous page
  r.check([](Viewer& v) { EXPECT_EQ(v.at(6, 7, 2), "m1"); });
  // "Back" is already current as the page's first reference, so one click follows it. "Files"
  // below is not current and needs two clicks, one to select it and one to follow it.
  r.backend.click(bar, 20).click(17, 6);  // last page, then its reference "Back"
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos); });
  r.backend.click(13, 7);  // "Files" becomes current
  r.check([](Viewer& v) {
    EXPECT_EQ(v.attr(7, 13), 0x2E);
    EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos);
  });
  r.backend.click(13, 7);  // and is followed
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Files "), std::string::npos); });
  r.backend.click(5, 5);  // corner: back
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos); });
  // The jumps were Keys to Start to Files, so the second return reaches Keys and must also restore
  // the page that was left, page 3.
  r.backend.click(5, 5);  // back again: to Keys, last page
  r.check([](Viewer& v) { EXPECT_EQ(v.at(6, 7, 9), "last page"); });
  r.backend.click(40, 15).click(40, 15, 2);  // nothing; then the right button: the index
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  // In the index a single click opens the item, with no selecting click before it.
  r.backend.click(8, 8);  // third item: Files
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Files "), std::string::npos); });
  r.backend.key(keys::Esc).key(keys::Esc);
  r.run({"FALSE", "2", hlp});
  EXPECT_FALSE(r.exhausted);
}

TEST_F(MolvenTest, EmptyIndexShowsNothingAndEnds) {
  FileSpec s = sampleSpec();
  s.index.clear();
  dir.write("NOINDEX.HLP", build(s));
  Viewer r;
  // No input was queued, so the viewer has to return before it first waits for a key. An empty
  // index counts as success: the code is 0 and nothing is printed.
  EXPECT_EQ(r.run({"TRUE", "1", dir.file("NOINDEX.HLP")}), 0);
  EXPECT_FALSE(r.exhausted);
  EXPECT_EQ(r.out.str(), "");
  // From a topic F1 does nothing; Esc and the right button, with no index to open, end the
  // viewer instead of leaving the user no way out.
  for (bool mouse : {false, true}) {
    Viewer t;
    t.backend.key(keys::F1);
    t.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos); });
    if (mouse) t.backend.click(40, 15, 2);
    else t.backend.key(keys::Esc);
    EXPECT_EQ(t.run({"FALSE", "1", dir.file("NOINDEX.HLP")}), 0);
    EXPECT_FALSE(t.exhausted) << (mouse ? "right button" : "Esc");
    // Confirms that F1 and the check after it were consumed too, and so that F1 did not end the
    // viewer.
    EXPECT_TRUE(t.backend.scriptDone());
    EXPECT_EQ(t.out.str(), "");
  }
}

TEST_F(MolvenTest, BrokenFilesNeverCrash) {
  // Each of these files is damaged in one way; the viewer must end with a message.
  FileSpec small = sampleSpec();
  small.biggest = 4;
  dir.write("SMALLBUF.HLP", build(small));
  Bytes huge = build(sampleSpec());
  huge[4] = huge[5] = 0xFF;
  dir.write("HUGE.HLP", huge);
  FileSpec cut = sampleSpec();
  // The bytes are written by hand, without withEnd, so that the text keeps its damaged ending.
  cut.topics[0].text = Bytes{'a', 4, 2, 0, 5, 'o', 0};
  dir.write("CUTREF.HLP", build(cut));
  for (const char* name : {"SMALLBUF.HLP", "HUGE.HLP", "CUTREF.HLP"}) {
    Viewer r;
    r.run({"FALSE", "1", dir.file(name)});
    EXPECT_FALSE(r.exhausted) << name;
    EXPECT_EQ(r.out.str(), "Unable to display help for topic 1\n") << name;
  }
  // The same file fails at an earlier stage when the index is asked for first, so the message
  // names the file and not a topic.
  Viewer idx;
  idx.run({"TRUE", "1", dir.file("HUGE.HLP")});
  EXPECT_EQ(idx.out.str(), dir.file("HUGE.HLP") + " is not a valid help file\n");
}

// Runs from a directory without the help file; it lies beside the program or along PATH.
struct MolvenSearchTest : MolvenTest {
  ScratchDir elsewhere, pathDir;
  char oldCwd[4096] = {};
  std::string oldPath;
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called by hand or SAMPLE.HLP would not
    // be written.
    MolvenTest::SetUp();
    // These are ASSERTs because a failure must stop the setup: without the saved directory,
    // TearDown could not return to it.
    ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr);
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    const char* p = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    oldPath = p ? p : "";
  }
  void TearDown() override {
    // The working directory and PATH belong to the whole process, so later tests would inherit
    // them. TearDown also runs before the ScratchDir members are destroyed, so the process has
    // left the directory by then.
    EXPECT_EQ(chdir(oldCwd), 0);
    setenv("PATH", oldPath.c_str(), 1);
  }
};

// The program directory holds both "molven" and "MOLVEN.HLP". The bare name MOLVEN must lead to
// the help file and not to the program that shares it.
TEST_F(MolvenSearchTest, BareNameFoundInTheProgramDirectory) {
  dir.write("MOLVEN.HLP", build(sampleSpec()));
  dir.write("molven", {0x7F, 'E', 'L', 'F'});  // the viewer's own binary beside it
  Viewer r;
  r.platform.dos.setProgramDirectory(dir.path());
  r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 30).find(" Topics "), std::string::npos); });
  r.backend.key(keys::Esc);
  // The designer's own call.
  r.run({"TRUE", "1", "MOLVEN", "SILENT", ""});
  EXPECT_FALSE(r.exhausted);
  EXPECT_EQ(r.out.str(), "");
}

TEST_F(MolvenSearchTest, NamesFoundAlongPath) {
  pathDir.write("ALONG.HLP", build(sampleSpec()));
  pathDir.write("along", {0x7F, 'E', 'L', 'F'});  // a program of that name along PATH
  // The first entry does not exist, so the search has to pass over it and go on to the next. The
  // program directory set below holds only SAMPLE.HLP, which leaves PATH as the way to find ALONG.
  setenv("PATH", ("/nonexistent:" + pathDir.path()).c_str(), 1);
  for (std::string name : {"ALONG", "ALONG.HLP", "along.hlp"}) {
    Viewer r;
    r.platform.dos.setProgramDirectory(dir.path());
    r.check([](Viewer& v) { EXPECT_NE(v.at(5, 5, 60).find(" Start "), std::string::npos); });
    r.backend.key(keys::Esc);
    r.run({"NOESC", "1", name});
    EXPECT_FALSE(r.exhausted) << name;
    EXPECT_EQ(r.out.str(), "") << name;
  }
  // A help file without an extension is found where the user stands.
  elsewhere.write("PLAIN", build(sampleSpec()));
  Viewer plain;
  plain.backend.key(keys::Esc);
  plain.run({"NOESC", "1", "PLAIN"});
  EXPECT_FALSE(plain.exhausted);
  EXPECT_EQ(plain.out.str(), "");
  Viewer missing;
  missing.platform.dos.setProgramDirectory(dir.path());
  missing.run({"NOESC", "1", "ABSENT", "SILENT"});
  EXPECT_EQ(missing.out.str(), "Help file does not exist\n");
}

}  // namespace

namespace {

// Damaged copies of a good file: random bytes changed, cut at random lengths. The viewer
// must end on its own or wait for keys, never read or write outside its buffers (run the
// tests with SUITE_SANITIZE to have that checked).
TEST_F(MolvenTest, DamagedFilesAreHandled) {
  const Bytes good = build(sampleSpec());
  const std::string name = dir.file("DAMAGED.HLP");
  // The seed is fixed, so each run of the test makes the same damage and a round number in a
  // failure message can be reproduced.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps at 32 bits by definition, which this generator depends on. The low
    // bits of such a sequence repeat after short periods, so the lowest eight are dropped and 24
    // bits are returned.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFFF;
  };
  for (int round = 0; round < 300; ++round) {
    Bytes f = good;
    const int changes = 1 + static_cast<int>(next() % 6);
    for (int c = 0; c < changes; ++c) f[next() % f.size()] = static_cast<uint8_t>(next());
    // Every third round also shortens the file to between 0 and size - 1 bytes, so an empty file
    // is possible.
    if (round % 3 == 0) f.resize(next() % f.size());
    dir.write("DAMAGED.HLP", f);
    for (const char* mode : {"FALSE", "TRUE"}) {
      Viewer r;
      // A damaged file may end the viewer at any of these keys.
      r.backend.allowUnreachedSteps();
      r.backend.keys({keys::Tab, keys::Enter, keys::PgDn, keys::Down, keys::Enter, keys::AltF1,
                      keys::End, keys::Enter, keys::Esc, keys::Down, keys::Enter, keys::Esc,
                      keys::Esc});
      // Taken before the run and compared after it, to show that the viewer restores the screen
      // whichever way a damaged file makes it end.
      const std::vector<Cell> before = r.screen().snapshot();
      const std::string where = "round " + std::to_string(round) + " " + mode;
      const int code = r.run({mode, "1", name});
      EXPECT_FALSE(r.exhausted) << where;
      EXPECT_TRUE(r.screen().snapshot() == before) << where << ": the screen is not given back";

      // What is said follows from how far the file can be read: why it cannot be opened, that
      // its index is broken, or that a topic cannot be shown (the first one when even it fails).
      HelpFile file(r.platform.dos);
      // Opens the same damaged file again to work out which message was due. The branches below
      // follow the order in which the viewer can fail: opening, then the index, then a topic. A
      // new failure needs its branch at the matching place.
      const HelpOpen opened = file.open(name);
      const std::string told = r.out.str();
      EXPECT_EQ(code, told.empty() ? 0 : 1) << where;  // every message tells of a failure
      const bool indexFirst = std::string(mode) == "TRUE";
      if (opened == HelpOpen::ShortHeader) {
        EXPECT_EQ(told, "Unexpected end of file reading " + name + "\n") << where;
      } else if (opened == HelpOpen::BadMark) {
        EXPECT_EQ(told, name + " is not a valid help file\n") << where;
      } else if (opened == HelpOpen::NoMemory) {
        EXPECT_EQ(told, "Insufficient heap space available for help system\n") << where;
      } else if (opened != HelpOpen::Ok) {
        EXPECT_EQ(told,
                  "Help initialisation error " + std::to_string(dosCode(file.dosResult())) + "\n")
            << where;
      } else if (indexFirst && file.indexCount() <= 0) {
        EXPECT_EQ(told, "") << where;
      } else if (indexFirst && !file.loadIndex()) {
        EXPECT_EQ(told, name + " is not a valid help file\n") << where;
      } else {
        HelpText first;
        PagedTopic paged;
        // Reading the topic is not enough, since its text must also divide into pages. Both steps
        // use the window's own row count so that the result matches what the viewer could show.
        const bool firstShown =
            file.readTopic(1, first) &&
            pageTopic(first.data, first.size, first.truncated, help_place::Rows, paged);
        if (!indexFirst && !firstShown) {
          EXPECT_EQ(told, "Unable to display help for topic 1\n") << where;
        } else {
          // The keys may lead to any topic through damaged links, so the number cannot be
          // predicted and only the form is checked. The size test demands at least one digit, and
          // the search for the first non-digit must stop at the final newline, as in "topic 9\n",
          // which also rules out a second message.
          const std::string prefix = "Unable to display help for topic ";
          const bool topicLine =
              told.size() > prefix.size() + 1 && told.rfind(prefix, 0) == 0 &&
              told.back() == '\n' &&
              told.find_first_not_of("0123456789", prefix.size()) == told.size() - 1;
          EXPECT_TRUE(told.empty() || topicLine) << where << ": " << told;
        }
      }
      if (opened != HelpOpen::Ok) continue;
      // Runs from 0 to one past the highest topic, so that a number outside the range is tried at
      // both ends. The cap of 20 keeps a damaged header that claims thousands of topics from
      // slowing down the 600 runs.
      for (int n = 0; n <= std::min<int>(file.header().highestTopic + 1, 20); ++n) {
        HelpText t;
        PagedTopic p;
        // Renders the pages one by one without checking the result. The point is to touch the
        // buffers, so that a sanitizer build reports a read or write outside them.
        if (file.readTopic(n, t) && pageTopic(t.data, t.size, t.truncated, 16, p))
          for (int page = 1; page <= static_cast<int>(p.pages.size()); ++page)
            renderPage(t.data, t.size, p, page, 16, 200);
      }
      file.loadIndex();
    }
  }
}

}  // namespace

// Ctrl-L repaints the whole screen in the index and in a topic and changes nothing else.
TEST_F(MolvenTest, CtrlLRepaintsInTheIndexAndInATopic) {
  Viewer r;
  std::vector<Cell> shown;
  auto keep = [&] { r.backend.call([&] { shown = r.screen().snapshot(); }); };
  auto same = [&](const char* where) {
    r.backend.call([&, where] { EXPECT_TRUE(r.screen().snapshot() == shown) << where; });
  };
  r.backend.key(keys::Down);
  keep();
  r.backend.key(keys::ctrl('L'));
  same("index");
  r.backend.key(keys::Enter).key(keys::PgDn);
  keep();
  r.backend.key(keys::ctrl('L'));
  same("topic");
  r.backend.key(keys::Esc).key(keys::Esc);
  EXPECT_EQ(r.run({"TRUE", "1", hlp}), 0);
  EXPECT_FALSE(r.exhausted);
  // One repaint for each Ctrl-L. Equal snapshots alone would also pass if the key did nothing.
  EXPECT_EQ(r.backend.repaints(), 2);
  EXPECT_EQ(r.platform.repaintKey, 0) << "the key is the caller's again";
}
