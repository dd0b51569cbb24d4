// Whole runs of the designer on the headless machine: scripted keys with the menus' hot
// letters, a virtual clock, the screen and the files it leaves.
#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/setup_file.h"
#include "designer/field_list_parser.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

constexpr uint64_t kPause = 5000;  // longer than any message the step before may show

// A test first queues its keys and its looks at the screen on backend; run() then plays the whole
// script in one call. Locals captured by the queued lambdas are filled during run(), so they have
// to live until it returns, and the expectations on them come after it.
struct Run : ::testing::Test {
  ScratchDir dir;
  HeadlessBackend backend;
  // Takes a reference to backend, so backend has to be declared above it: members are built in the
  // order of their declaration.
  Platform platform{backend};
  std::ostringstream out;
  // The texts shown, in order, filled by the messageShown hook. A test that calls runKovar itself
  // has to set that hook too, or saw() finds nothing.
  std::vector<std::string> messages;
  std::vector<Cell> before;
  // -1 until a run has returned, so expectRestored() fails if a test calls runKovar itself and
  // drops its result.
  int exitCode = -1;

  Run() {
    // What the terminal showed before the designer started.
    platform.screen.clear(0x07);
    platform.screen.write(3, 1, "C:\\> kovar", 0x07);
    // A position of its own, so that expectRestored() can tell a cursor put back at 4,1 from one
    // left elsewhere.
    platform.screen.setCursor(4, 1);
    before = platform.screen.snapshot();
  }
  // Queues a wait on the virtual clock and returns the backend, so that the keys after the wait
  // can be chained to it.
  HeadlessBackend& pause() { return backend.after(kPause); }
  void run(std::vector<std::string> args = {}) {
    exitCode = runKovar(platform, args, out, [this](Designer& d) {
      d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
    });
  }
  // Compares the whole text, blanks included: " Line too long " is found with its outer blanks and
  // not without them.
  bool saw(const std::string& m) const {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  // The place of the first message with this text, or -1. A missing message therefore sorts before
  // the others, so a test of order has to check first that the earlier message was shown at all.
  int indexOf(const std::string& m) const {
    auto it = std::find(messages.begin(), messages.end(), m);
    return it == messages.end() ? -1 : static_cast<int>(it - messages.begin());
  }
  // What the end of a run owes the terminal: 25 lines again even after 43 or 50, each cell as it
  // was before the start, and the cursor back. The exit code is 0 also for the runs that a bad
  // field list ends.
  void expectRestored() {
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(platform.screen.lines(), 25);
    EXPECT_TRUE(platform.screen.snapshot() == before) << "screen not given back";
    EXPECT_EQ(platform.screen.cursorRow(), 4);
    EXPECT_EQ(platform.screen.cursorCol(), 1);
  }
  // Opens a field list file from the main menu.
  void openFieldList(const std::string& name) {
    // Queues the keys without waiting after Enter, so whatever follows in the script has to start
    // with a pause of its own.
    pause().type("F");
    backend.after(kPause).type(name).key(keys::Enter);
  }
  // For a script that stands in the edit menu. The first Esc takes the menu's bar off row 1, the
  // second brings it back, then Q asks to leave and the last Q is the answer. NewLayoutStartsOver
  // gives N as that answer and lands on the main menu instead.
  void quitFromEditMenu() {
    pause().key(keys::Esc).after(kPause).key(keys::Esc).after(kPause).type("Q").after(kPause).type(
        "Q");
  }
  std::string screenRow(int r) const { return rowText(platform.screen, r); }
};

// Two screens: NAME, CITY and AMOUNT on rows 1 to 3 of the first, NUMBER and DUE on rows 1 and 2
// of the second. The line with the star gives no field, and the 12 before AMOUNT does not show up
// in its prompt.
const char* kCustomer =
    "* customer file\r\n"
    "CUST->NAME C 20 0\r\n"
    "CUST->CITY C 15 0\r\n"
    "12 AMOUNT N 8 2\r\n"
    "#SCREEN 2\r\n"
    "ORD->NUMBER N 6 0\r\n"
    "ORD->DUE D 8 0\r\n";

}  // namespace

TEST_F(Run, FirstStartInAnEmptyDirectory) {
  std::string menuTitle;
  // Three rows are joined, so the title may stand on any one of them.
  pause().call([&] { menuTitle = backend.row(6) + backend.row(7) + backend.row(8); }).type("Q");
  run();
  EXPECT_NE(menuTitle.find("Screen Designer 2.01"), std::string::npos);
  std::string setName = readFile(dir.file("SETNAME.NAM"));
  // One length byte, then room for 12 characters: "SETUPS.SET" is 10 long, so byte 0 is 10 and two
  // bytes are left over. The size has to hold before the bytes are looked at, since substr(1)
  // throws on an empty string.
  ASSERT_EQ(setName.size(), 13u);
  EXPECT_EQ(setName[0], 10);
  EXPECT_EQ(setName.substr(1, 10), "SETUPS.SET");
  expectRestored();
  // back() on an empty list is undefined, hence the ASSERT. The tone looked at is the last one of
  // the whole run.
  ASSERT_FALSE(platform.sound.played.empty());
  EXPECT_EQ(platform.sound.played.back().frequency, 300);
  EXPECT_EQ(platform.sound.played.back().ms, 100);
}

TEST_F(Run, EscapeOnTheMainMenuQuitsAndWorkFilesGo) {
  // Work files as an earlier run may have left them: the three go, while a file that is not one of
  // them stays.
  writeFile(dir.file("DBFTMP.TMP"), "X.DBF\r\n");
  writeFile(dir.file("dbfiles.TMP"), "A\r\n");
  writeFile(dir.file("SETTINGS.$$$"), "");
  writeFile(dir.file("KEEP.TXT"), "");
  pause().key(keys::Esc);
  run();
  EXPECT_FALSE(fileExists(dir.file("DBFTMP.TMP")));
  EXPECT_FALSE(fileExists(dir.file("dbfiles.TMP")));
  EXPECT_FALSE(fileExists(dir.file("SETTINGS.$$$")));
  EXPECT_TRUE(fileExists(dir.file("KEEP.TXT")));
  expectRestored();
}

TEST_F(Run, SetNameFileIsReadAndKept) {
  // Length 9, the nine letters of the name, then three zero bytes. The whole record is compared
  // afterwards, so the bytes past the name have to survive as well. No OTHER.SET exists in the
  // directory, and the name is kept all the same.
  std::string record(13, '\0');
  record[0] = 9;
  record.replace(1, 9, "OTHER.SET");
  writeFile(dir.file("SETNAME.NAM"), record);
  pause().type("Q");
  run();
  EXPECT_EQ(readFile(dir.file("SETNAME.NAM")), record);
  expectRestored();
}

TEST_F(Run, InvalidFilenameIsSaid) {
  pause().type("F");
  backend.after(kPause).type("SUB/").key(keys::Enter);  // a directory, where a name is asked
  pause().key(keys::Esc).after(kPause).type("Q");
  run();
  EXPECT_TRUE(saw("Invalid filename"));
  expectRestored();
}

TEST_F(Run, FieldListGivesItsScreens) {
  writeFile(dir.file("CUST.TXT"), kCustomer);
  std::string row2, row3, row1Screen2, aliasesWhileRunning, bar;
  bool dbfilesWhileRunning = false;
  openFieldList("CUST.TXT");
  pause().call([&] {
    // The edit menu's bar covers row 1, where NAME stands, so the fields are read from rows 2 and
    // 3.
    bar = screenRow(1);
    row2 = screenRow(2);
    row3 = screenRow(3);
    // The alias file is there while the designer runs and gone after it, so it has to be looked at
    // from inside the script.
    dbfilesWhileRunning = fileExists(dir.file("DBFiles.tmp"));
    aliasesWhileRunning = readFile(dir.file("DBFiles.tmp"));
  });
  backend.type("S").after(kPause).type("N");
  // Row 2 of the second screen, below the bar: the place of DUE, the second field after #SCREEN 2.
  pause().call([&] { row1Screen2 = screenRow(2); });
  quitFromEditMenu();
  run();
  EXPECT_NE(bar.find("Screen 1/2"), std::string::npos) << bar;
  EXPECT_EQ(row2, "CITY  XXXXXXXXXXXXXXX");
  // N 8 2 gives eight places before the point and two after it, so the field takes 11 cells, not
  // 8.
  EXPECT_EQ(row3, "AMOUNT  ########.##");
  // A date of width 8: two cells for "@D" and six filler cells.
  EXPECT_EQ(row1Screen2, "DUE  @D" + std::string(6, '\xFA'));  // the date's columns past "@D"
  EXPECT_TRUE(dbfilesWhileRunning);
  // One line for each alias in the order they first appear; CUST is used by two fields and listed
  // once.
  EXPECT_EQ(aliasesWhileRunning, "CUST\r\nORD\r\n");
  EXPECT_FALSE(fileExists(dir.file("DBFiles.tmp")));
  int reading = indexOf("Reading Input from Text File");
  int running = indexOf("Running Screen Edit Menu");
  // Without this a missing first message, at -1, would let the comparison of the order below pass.
  ASSERT_GE(reading, 0);
  EXPECT_GT(running, reading);
  EXPECT_TRUE(saw("Running Screen Edit Menu on New Screen"));
  expectRestored();
}

TEST_F(Run, AliasWithoutEqualsEndsWithItsLinesAfterTheScreenIsBack) {
  writeFile(dir.file("BAD.TXT"), "A->X C 5 0\r\n#ALIAS CUST CUSTOMER\r\n");
  openFieldList("BAD.TXT");
  // No keys to quit are queued: the bad command itself ends the run.
  run();
  EXPECT_EQ(
      out.str(),
      "Error: Incorrect arguments in ALIAS command\n\nSyntax:   #ALIAS Alias_Name = Filename\n");
  EXPECT_EQ(backend.suspends(), 1);  // the terminal is handed back before the lines are written
  expectRestored();
}

TEST_F(Run, BadScreenCommandEnds) {
  writeFile(dir.file("BAD.TXT"), "#SCREEN 0\r\nA C 5 0\r\n");
  openFieldList("BAD.TXT");
  run();
  EXPECT_TRUE(saw("Error: Incorrect argument in SCREEN command"));
  EXPECT_TRUE(saw("Syntax:   #SCREEN  <number>"));
  // Unlike the ALIAS error above, this one is told by messages on the designer's screen, and
  // nothing is written to the output stream.
  EXPECT_EQ(out.str(), "");
  expectRestored();
}

// A field too wide for a line is left out and named; the others load and are edited.
TEST_F(Run, AFieldTooWideIsLeftOutAndTheOthersLoad) {
  // NAME takes 4 cells, the gap 2 and the data 70 + 1 + 5 = 76, together 82 on a line of 80. The
  // fields before and after it are there to show that reading goes on past the bad one.
  writeFile(dir.file("WIDE.TXT"), "A C 5 0\r\nNAME N 70 5\r\nB C 5 0\r\n");
  openFieldList("WIDE.TXT");
  std::string rows, report;
  // The report of the read stays until Esc.
  backend.after(20000)
      .call([&] { report = screenRow(2) + "|" + screenRow(3) + "|" + screenRow(4); })
      .key(keys::Esc);
  // The three rows are joined, so the check holds whichever of them B lands on.
  backend.after(20000).call([&] { rows = screenRow(1) + screenRow(2) + screenRow(3); });
  quitFromEditMenu();
  run();
  EXPECT_TRUE(saw(" Line too long "));
  EXPECT_TRUE(saw("Left out: line 2 NAME"));
  EXPECT_NE(report.find("1 line(s) of WIDE.TXT to check"), std::string::npos) << report;
  EXPECT_NE(report.find("Line 2   NAME N 70 5"), std::string::npos) << report;
  EXPECT_NE(report.find("left out: prompt and data area are wider"), std::string::npos) << report;
  EXPECT_NE(report.find("than a screen line"), std::string::npos) << report;
  EXPECT_FALSE(saw("Check Input File"));
  EXPECT_TRUE(saw("Running Screen Edit Menu"));
  EXPECT_NE(rows.find("B  XXXXX"), std::string::npos) << rows;
  expectRestored();
}

TEST_F(Run, NoFieldsIsSaid) {
  writeFile(dir.file("EMPTY.TXT"), "* nothing here\r\n");
  openFieldList("EMPTY.TXT");
  // With no fields the edit menu is not entered: the script is still on the main menu, where a
  // single Q quits.
  pause().type("Q");
  run();
  EXPECT_TRUE(saw("No data fields to display"));
  expectRestored();
}

TEST_F(Run, SixHundredFieldsOnFiftyLines) {
  std::string text;
  // 600 fields against a limit of 512, which leaves the 88 lines that the report names.
  for (int i = 1; i <= 600; ++i) text += "F" + std::to_string(i) + " C 1 0\r\n";
  writeFile(dir.file("MANY.TXT"), text);
  int lines = 0;
  std::string lastRow;
  // Options: screen lines 25 -> 43 -> 50, fields per screen 50.
  pause().type("O");
  backend.after(kPause).type("L").after(kPause).type("L").after(kPause).type("F");
  backend.after(kPause)
      .key(keys::ctrl('Y'))
      .type("50")
      .key(keys::Enter)
      .after(kPause)
      .key(keys::Esc);
  openFieldList("MANY.TXT");
  backend.after(20000).key(keys::Esc);  // the report of the 88 lines left out
  pause().call([&] {
    lines = platform.screen.lines();
    // With 50 fields to a screen and one on each row, row 50 holds F50. Were the screen still at
    // 43 lines, there would be no such row.
    lastRow = screenRow(50);
  });
  quitFromEditMenu();
  run();
  EXPECT_EQ(lines, 50);
  EXPECT_EQ(lastRow, "F50  X");
  EXPECT_TRUE(saw("Too many fields: only the first 512 are read"));
  expectRestored();
}

// Options, Save settings: a failed write says which file and why; a good one where it went.
TEST_F(Run, SaveSettingsSaysWhatFailedAndWhy) {
  pause().type("O");
  backend.after(kPause).call([&] {
    // Set from inside the script, so that the files the designer writes at its start still
    // succeed. Creating and writing fail from here on, every other operation goes through.
    platform.dos.fault = [](DosOp op, const std::string&) {
      return op == DosOp::Create || op == DosOp::Write ? DosResult::AccessDenied : DosResult::Ok;
    };
  });
  // With the fault lifted, the same key on the same menu has to succeed: a failed save must leave
  // the options menu usable.
  backend.type("S").after(kPause).call([&] { platform.dos.fault = nullptr; });
  backend.type("S").after(kPause).key(keys::Esc).after(kPause).type("Q");
  run();
  EXPECT_TRUE(saw("Error writing the setup file: SETUPS.SET: Permission denied"));
  EXPECT_TRUE(saw("Settings saved to SETUPS.SET"));
  // Both messages are known to be there from the two checks above, so neither index can be -1
  // here.
  EXPECT_LT(indexOf("Error writing the setup file: SETUPS.SET: Permission denied"),
            indexOf("Settings saved to SETUPS.SET"));
  expectRestored();
}

TEST_F(Run, FortyThreeLines) {
  writeFile(dir.file("CUST.TXT"), kCustomer);
  int lines = 0;
  pause().type("O");
  backend.after(kPause).type("L").after(kPause).key(keys::Esc);
  openFieldList("CUST.TXT");
  pause().call([&] { lines = platform.screen.lines(); });
  quitFromEditMenu();
  run();
  EXPECT_EQ(lines, 43);
  expectRestored();
}

TEST_F(Run, DbfFilesThroughTheLister) {
  writeFile(dir.file("CUSTOMER.DBF"), dbfBytes({{"NAME", 'C', 20, 0}, {"BALANCE", 'N', 10, 2}}));
  std::string row1, row2;
  bool listWhileRunning = false;
  pause().type("D");
  backend.after(kPause).key(keys::Enter).after(kPause).type("Y");  // no directory: the current one
  backend.after(kPause).key(keys::Enter);                          // the one DBF file
  backend.after(kPause).key(keys::Enter);                          // DBFIELDS.TXT as proposed
  pause().call([&] {
    row2 = screenRow(2);
    listWhileRunning = fileExists(dir.file("DBFTMP.TMP"));
  });
  quitFromEditMenu();
  run();
  // The 10 of the DBF field is taken as places before the point, just as in a field list: ten, the
  // point, two more.
  EXPECT_EQ(row2, "BALANCE  ##########.##");
  EXPECT_TRUE(listWhileRunning);
  EXPECT_FALSE(fileExists(dir.file("DBFTMP.TMP")));
  std::string listed = readFile(dir.file("DBFIELDS.TXT"));
  EXPECT_NE(listed.find("NAME"), std::string::npos);
  EXPECT_NE(listed.find("BALANCE"), std::string::npos);
  expectRestored();
}

// More than 20 marked DBF files: said, and the list comes back with the marks; one unmarked,
// Enter takes the 20, and the list's line of keys is shown.
TEST_F(Run, MoreThanTwentyMarkedDbfFilesKeepTheirMarks) {
  for (int i = 1; i <= 22; ++i) {
    char name[16];
    // Two digits keep the order of the names that of the numbers: T02 comes before T10, where T2
    // would come after it.
    std::snprintf(name, sizeof name, "T%02d.DBF", i);
    writeFile(dir.file(name), dbfBytes({{"F" + std::to_string(i), 'C', 5, 0}}));
  }
  std::string hint, marksBack;
  pause().type("D");
  backend.after(kPause).key(keys::Enter).after(kPause).type("Y");
  backend.after(kPause).call([&] { hint = screenRow(18); });
  // F2 marks a file and moves to the next one, so 21 presses mark T01 to T21, one more than can be
  // taken, and leave T22 unmarked.
  for (int i = 0; i < 21; ++i) backend.key(keys::F2);
  backend.key(keys::Enter);
  // The one cell that holds the mark of T01, the first file of the list.
  backend.after(20000).call([&] { marksBack = platform.screen.read(6, 31, 1); });
  backend.key(keys::Home).key(keys::F2).key(keys::Enter);  // T01 unmarked: 20 left
  backend.after(kPause).key(keys::Enter);                  // DBFIELDS.TXT as proposed
  pause();
  quitFromEditMenu();
  run();
  EXPECT_TRUE(saw("At most 20 DBF files can be taken"));
  EXPECT_NE(hint.find("F2/F3 mark"), std::string::npos) << hint;
  EXPECT_EQ(marksBack, "\xFB") << "T01 still marked";
  std::string listed = readFile(dir.file("DBFIELDS.TXT"));
  // The blank after F1 matters: without it the search would hit F10 to F19, which are rightly
  // listed.
  EXPECT_EQ(listed.find("F1 "), std::string::npos) << listed;
  EXPECT_NE(listed.find("F21"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("F22"), std::string::npos) << listed;
  expectRestored();
}

TEST_F(Run, LayoutFileIsRead) {
  {
    // The layout file is made by a designer of its own, which the end of this block destroys
    // before the run starts.
    Bench b;
    writeFile(dir.file("CUST.TXT"), kCustomer);
    ASSERT_TRUE(readFieldList(b.d, "CUST.TXT"));
    // Titles count from 1: the first one is titles[1], and a titleCount of 1 covers it.
    LayoutTitle& t = b.d.layout.titles[1];
    t.screen = 1;
    t.left = 40;
    // Both ends belong to the title: columns 40 to 46 are the seven letters of "Welcome".
    t.right = 46;
    t.row = 12;
    t.text = std::make_unique<TitleText>("Welcome");
    b.d.layout.titleCount = 1;
    LayoutFileContext ctx{b.d.layout,           b.d.settings,   b.d.display.dosMajor,
                          b.d.edit.boxEditFlag, b.platform.dos, nullptr};
    ASSERT_TRUE(WriteLayoutFile(ctx, "CUST.SLF", true));
  }
  std::string row12;
  pause().type("L");
  backend.after(kPause).type("CUST.SLF").key(keys::Enter);
  pause().call([&] { row12 = screenRow(12); });
  quitFromEditMenu();
  run();
  EXPECT_TRUE(saw("Reading Input from Screen Layout File"));
  // Column 40 of the screen is index 39 of the string.
  EXPECT_EQ(row12.substr(39), "Welcome");
  expectRestored();
}

// Main menu L reads version 2 only; a version 1 layout is refused with the way to convert it.
TEST_F(Run, AVersion1LayoutNamesItsConverter) {
  {
    Bench b;
    writeFile(dir.file("CUST.TXT"), kCustomer);
    ASSERT_TRUE(readFieldList(b.d, "CUST.TXT"));
    LayoutFileContext ctx{b.d.layout,           b.d.settings,   b.d.display.dosMajor,
                          b.d.edit.boxEditFlag, b.platform.dos, nullptr};
    ASSERT_TRUE(WriteLayoutFileV1(ctx, "OLD.SLF"));
  }
  writeFile(dir.file("JUNK.SLF"), "not a layout at all");
  pause().type("L");
  backend.after(kPause).type("OLD.SLF").key(keys::Enter);
  // The failed read is back on the main menu once its messages have passed, so L can be chosen
  // again at once.
  backend.after(20000).type("L");
  backend.after(kPause).type("JUNK.SLF").key(keys::Enter);
  backend.after(20000).type("Q");
  run();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Error reading from SLF file"), 2);
  // Both files fail with the general message, but the advice to convert comes once: a file that is
  // no layout at all must not be taken for version 1.
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "A version 1 layout: convert it with quendir OLD.SLF"),
            1);
  expectRestored();
}

TEST_F(Run, NewLayoutStartsOver) {
  writeFile(dir.file("CUST.TXT"), kCustomer);
  std::string menu;
  openFieldList("CUST.TXT");
  pause().key(keys::Esc).after(kPause).key(keys::Esc).after(kPause).type("Q").after(kPause).type(
      "N");
  // The main menu is recognised by its own item on row 8; from there a single Q ends the run.
  pause().call([&] { menu = backend.row(8); }).type("Q");
  run();
  EXPECT_NE(menu.find("Field list file"), std::string::npos) << menu;
  expectRestored();
}

TEST_F(Run, MonochromeOption) {
  bool mono = false;
  // The letter counts in either case and anywhere in the argument.
  for (const char* arg : {"m", "xMx"}) {
    HeadlessBackend be;
    Platform p(be);
    std::ostringstream o;
    be.after(kPause).type("Q");
    runKovar(p, {arg}, o,
             [&](Designer& d) { d.hooks.prepareHookB = [&] { mono = d.settings.monoColours; }; });
    EXPECT_TRUE(mono) << arg;
  }
  HeadlessBackend be;
  Platform p(be);
  std::ostringstream o;
  be.after(kPause).type("Q");
  // Starts from the opposite value, so that a hook that was never called cannot pass for a colour
  // setting of false.
  mono = true;
  runKovar(p, {}, o,
           [&](Designer& d) { d.hooks.prepareHookB = [&] { mono = d.settings.monoColours; }; });
  EXPECT_FALSE(mono);
}

TEST_F(Run, BundledExampleGivesTwoScreens) {
  // The examples are copied into the scratch directory, so what the run writes lands there and not
  // in the source tree.
  std::filesystem::copy(
      std::string(SUITE_SOURCE_DIR) + "/examples", dir.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string bar, row10;
  openFieldList("CUSTOMER.TXT");
  pause().call([&] {
    bar = screenRow(1);
    row10 = screenRow(10);
  });
  quitFromEditMenu();
  run();
  EXPECT_NE(bar.find("Screen 1/2"), std::string::npos) << bar;
  EXPECT_EQ(row10, "NOTES");
  expectRestored();
}

TEST_F(Run, BundledDbfFilesListTogether) {
  std::filesystem::copy(
      std::string(SUITE_SOURCE_DIR) + "/examples", dir.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string bar;
  pause().type("D");
  backend.after(kPause).key(keys::Enter).after(kPause).type("Y");
  backend.after(kPause).key(keys::F2).key(keys::F2).key(keys::Enter);  // mark both
  backend.after(kPause).key(keys::Enter);
  pause().call([&] { bar = screenRow(1); });
  quitFromEditMenu();
  run();
  // The fields of both files together still fit on one screen.
  EXPECT_NE(bar.find("Screen 1/1"), std::string::npos) << bar;
  std::vector<std::string> lines = readLines(dir.file("DBFIELDS.TXT"));
  EXPECT_EQ(lines.size(), 17u);
  expectRestored();
}

// F1 opens the viewer at the topic about the place: the main menu, the options menu, its
// dialogs, the file-name dialog; the Help item keeps the index.
TEST_F(Run, F1OpensHelpAboutThePlace) {
  std::string bin = dir.file("bin");
  std::filesystem::create_directory(bin);
  writeFile(bin + "/molven", "#!/bin/sh\necho \"$@\" >> \"" + dir.file("args.txt") + "\"\n");
  std::filesystem::permissions(bin + "/molven", std::filesystem::perms::owner_all);
  platform.dos.setProgramDirectory(bin);
  pause().key(keys::F1);
  pause().type("O").after(kPause).key(keys::F1);
  pause().type("A").after(kPause).key(keys::F1).after(kPause).key(keys::Esc);
  pause().key(keys::Esc);
  pause().type("F").after(kPause).key(keys::F1).after(kPause).key(keys::Esc);
  pause().type("H");
  pause().type("Q");
  run();
  // In the order of the keys: main menu 3, options 12, its dialog 27, file name dialog 24, and
  // last the Help item with the index, topic 1. The calls made by F1 start with NOESC, the one
  // from the menu item with TRUE.
  EXPECT_EQ(readFile(dir.file("args.txt")),
            "NOESC 3 MOLVEN SILENT\nNOESC 12 MOLVEN SILENT\nNOESC 27 MOLVEN SILENT\n"
            "NOESC 24 MOLVEN SILENT\nTRUE 1 MOLVEN SILENT\n");
  expectRestored();
}

TEST_F(Run, HelpRunsTheViewerAndPutsTheScreenBack) {
  // A stand-in viewer beside the program that notes its arguments.
  std::string bin = dir.file("bin");
  std::filesystem::create_directory(bin);
  writeFile(bin + "/molven", "#!/bin/sh\necho \"$@\" > \"" + dir.file("args.txt") + "\"\n");
  std::filesystem::permissions(bin + "/molven", std::filesystem::perms::owner_all);
  platform.dos.setProgramDirectory(bin);
  std::vector<Cell> menuShown, afterHelp;
  pause().call([&] { menuShown = platform.screen.snapshot(); }).type("H");
  pause().call([&] { afterHelp = platform.screen.snapshot(); }).type("Q");
  run();
  EXPECT_EQ(readFile(dir.file("args.txt")), "TRUE 1 MOLVEN SILENT\n");
  // The terminal is handed over once, for the viewer.
  EXPECT_EQ(backend.suspends(), 1);
  // The same text everywhere (the menu's bar now stands on Help).
  ASSERT_EQ(afterHelp.size(), menuShown.size());
  for (size_t i = 0; i < menuShown.size(); ++i) EXPECT_EQ(afterHelp[i].ch, menuShown[i].ch) << i;
  expectRestored();
}

TEST_F(Run, MouseRatiosOutsideTheirRangesAreMended) {
  {
    Bench b;
    // One ratio too small and one too large, so both sides are tried: 1 comes out as 16 and 200 as
    // 32.
    b.d.settings.mouseRatioX = 1;
    b.d.settings.mouseRatioY = 200;
    SetupFileContext ctx{b.d.settings, b.d.layout, b.d.display.dosMajor, false, b.platform.dos};
    ASSERT_EQ(WriteSetupFile(ctx, "SETUPS.SET"), DosResult::Ok);
  }
  int x = 0, y = 0;
  pause().type("Q");
  // Calls runKovar itself because it needs a hook that run() does not set; exitCode has to be
  // stored by hand for expectRestored().
  exitCode = runKovar(platform, {}, out, [&](Designer& d) {
    d.hooks.prepareHookB = [&] {
      x = d.settings.mouseRatioX;
      y = d.settings.mouseRatioY;
    };
  });
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 32);
  expectRestored();
}

TEST_F(Run, AfterAFailedReadTheNextChoiceIsReadFromTheStart) {
  {
    Bench b;
    writeFile(dir.file("GOOD.TXT"), "GOODFIELD C 5 0\r\n");
    ASSERT_TRUE(readFieldList(b.d, "GOOD.TXT"));
    LayoutFileContext ctx{b.d.layout,           b.d.settings,   b.d.display.dosMajor,
                          b.d.edit.boxEditFlag, b.platform.dos, nullptr};
    ASSERT_TRUE(WriteLayoutFile(ctx, "GOOD.SLF", true));
  }
  std::string text;
  for (int i = 1; i <= 17; ++i) text += "F" + std::to_string(i) + " C 60 0\r\n";
  writeFile(dir.file("FULL.TXT"), "#SCREEN 1\r\n" + text);  // too many cells for one screen
  std::string row2;
  openFieldList("FULL.TXT");
  pause().type("L");
  backend.after(kPause).type("GOOD.SLF").key(keys::Enter);
  // Esc takes the menu's bar away first, because the layout's one field stands on row 1 under it.
  // That Esc is the first of the two in quitFromEditMenu(), so the line below queues just the rest
  // of those keys.
  pause().key(keys::Esc).after(kPause).call([&] { row2 = screenRow(1); });
  backend.after(kPause).key(keys::Esc).after(kPause).type("Q").after(kPause).type("Q");
  run();
  EXPECT_TRUE(saw("Error: too many fields this screen. Check the #SCREEN commands."));
  EXPECT_TRUE(saw("Cannot read input file"));
  EXPECT_TRUE(saw("Reading Input from Screen Layout File"));
  EXPECT_EQ(row2, "GOODFIELD  XXXXX");
  expectRestored();
}

// Help and Edit of the main menu name a missing viewer or editor in a message, as the edit
// menu does, instead of running a command whose complaint would land on the menu.
TEST_F(Run, MainMenuHelpAndEditNameAMissingProgram) {
  std::string bin = dir.file("bin");
  std::filesystem::create_directory(bin);  // nothing beside the program
  platform.dos.setProgramDirectory(bin);
  // A viewer found on the PATH would really be started, and the message this test waits for would
  // not come.
  if (!platform.dos.findProgram("MOLVEN.EXE").empty()) GTEST_SKIP() << "a molven is on PATH";
  std::vector<Cell> menuShown, afterHelp, afterEdit;
  Designer* seen = nullptr;
  pause().call([&] {
    menuShown = platform.screen.snapshot();
    // Set from the script, once the designer has started. The message is to name the program
    // alone, in small letters, without its extension or the /X. seen is filled by the callback of
    // runKovar and may be used during the run only.
    seen->settings.editorCommand = "NOSUCHED.EXE /X";
  });
  backend.type("H");
  pause().call([&] { afterHelp = platform.screen.snapshot(); }).type("E");
  pause().call([&] { afterEdit = platform.screen.snapshot(); }).type("Q");
  exitCode = runKovar(platform, {}, out, [this, &seen](Designer& d) {
    d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
    seen = &d;
  });
  EXPECT_TRUE(saw("Help viewer not found: molven"));
  EXPECT_TRUE(saw("Editor not found: nosuched"));
  EXPECT_EQ(backend.suspends(), 0) << "nothing was run";
  // The loop indexes afterHelp by the size of menuShown, so the sizes have to agree before it
  // starts.
  ASSERT_EQ(afterHelp.size(), menuShown.size());
  for (size_t i = 0; i < menuShown.size(); ++i) {
    EXPECT_EQ(afterHelp[i].ch, menuShown[i].ch) << i;
    EXPECT_EQ(afterEdit[i].ch, menuShown[i].ch) << "no file dialog left open, cell " << i;
  }
  expectRestored();
}

// A read that fails leaves no screens and the screen it stopped on; the next field list
// chosen is read as the first one of a layout is: from screen 1, one screen, and its
// procedures hold its fields.
TEST_F(Run, AfterAFailedReadTheNextFieldListStartsOnScreenOne) {
  writeFile(dir.file("GOOD.TXT"), "GOODFIELD C 5 0\r\n");
  std::string text;
  for (int i = 1; i <= 17; ++i) text += "F" + std::to_string(i) + " C 60 0\r\n";
  writeFile(dir.file("FULL.TXT"), "#SCREEN 3\r\n" + text);  // too many cells for screen 3
  std::string bar, row1;
  openFieldList("FULL.TXT");
  pause().type("F");
  // The name is cleared first, so that what the dialog may still hold from the failed choice does
  // not run into the new one.
  backend.after(kPause).key(keys::ctrl('Y')).type("GOOD.TXT").key(keys::Enter);
  pause().call([&] { bar = screenRow(1); }).key(keys::Esc).after(kPause).call([&] {
    row1 = screenRow(1);
  });
  // Esc brings the edit menu back, F and G make the procedures, and Enter takes the proposed file
  // name, GOOD.PRG.
  backend.after(kPause).key(keys::Esc).after(kPause).type("FG").after(kPause).key(keys::Enter);
  pause().key(keys::Esc).after(kPause).type("Q").after(kPause).type("Q");
  run();
  EXPECT_TRUE(saw("Cannot read input file"));
  EXPECT_NE(bar.find("Screen 1/1"), std::string::npos) << bar;
  EXPECT_EQ(row1, "GOODFIELD  XXXXX");
  std::vector<std::string> procs = readLines(dir.file("GOOD.PRG"));
  ASSERT_GE(procs.size(), 3u);
  // The number at the end is the screen's. The failed read stopped on screen 3, so a screen number
  // left over from it would show here.
  EXPECT_EQ(procs[1], " PROCEDURE DECVARS1");
  EXPECT_EQ(procs[2], "    PUBLIC aGOODFIELD");
  expectRestored();
}
