// The designer's command line: files it opens as the main menu would, what it refuses, and
// its end by SIGHUP or SIGTERM (the emergency file, the work files).
#include <csignal>

#include "common/layout_file.h"
#include "designer/start_files.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

constexpr uint64_t kPause = 5000;  // longer than any message the step before may show

// Two fields, so tests that read the second screen row find CITY there, which shows that the whole
// list was read and laid out.
const char* kFields =
    "CUST->NAME C 20 0\r\n"
    "CUST->CITY C 15 0\r\n";

// Runs the whole designer against a scripted backend. Keys and calls are queued first, then run()
// plays them until the designer ends, so a test has to set up its steps before calling it. The
// platform is built on the backend and must stay declared after it, because members are
// initialised in that order.
struct StartRun : ::testing::Test {
  ScratchDir dir;
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  std::vector<std::string> messages;
  // Stays -1 when runKovar throws and returns no code, so such an end cannot pass for a normal
  // exit.
  int exitCode = -1;

  HeadlessBackend& pause() { return backend.after(kPause); }
  void run(std::vector<std::string> args) {
    // The callback receives the designer, which gives the fixture its chance to install the hook
    // that collects each message text.
    exitCode = runKovar(platform, args, out, [this](Designer& d) {
      d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
    });
  }
  bool saw(const std::string& m) const {
    // Compares whole messages, so a test has to give the exact text.
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  void quitFromEditMenu() {
    // Two Esc and two Q, with a pause before each so that a message still on screen does not
    // swallow the key.
    pause().key(keys::Esc).after(kPause).key(keys::Esc).after(kPause).type("Q").after(kPause).type(
        "Q");
  }
  // The end by a signal at the next wait; the line the designer told.
  std::string endBySignal(std::vector<std::string> args, int sig = SIGTERM) {
    // The signal is raised from inside the script. The key queued behind it may not be reached,
    // which is why unreached steps are allowed.
    backend.call([this, sig] { backend.endSignal = sig; }).after(kPause).key(keys::Right);
    backend.allowUnreachedSteps();
    try {
      // The signal leaves run() as an exception, so the expected way out is the catch below;
      // returning normally is a failure.
      run(std::move(args));
    } catch (const HeadlessEndedBySignal& e) {
      EXPECT_EQ(e.signal, sig);
      return e.message;
    }
    ADD_FAILURE() << "the designer did not end by the signal";
    return {};
  }
};

// The files NOTES.LST and m exist, which decides their cases: the first has an extension and
// becomes a file, the second has none and stays an option. The other names need not exist, as
// their extensions are enough.
TEST_F(StartRun, WhichParametersAreFiles) {
  writeFile(dir.file("NOTES.LST"), "x");
  writeFile(dir.file("m"), "x");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> files, options;
    std::string problem;
  } cases[] = {
      {{"m"}, {}, {"m"}, ""},
      {{"m", "FORM.SLF"}, {"FORM.SLF"}, {"m"}, ""},  // "FORM" holds an M: still a file
      {{"a.dbf", "B.DBF"}, {"a.dbf", "B.DBF"}, {}, ""},
      {{"NOTES.LST"}, {"NOTES.LST"}, {}, ""},          // an existing file of another extension
      {{"m", "NOTES.LST"}, {"NOTES.LST"}, {"m"}, ""},  // "m" stays the option, file or not
      {{"X.SLF.save"}, {"X.SLF.save"}, {}, ""},
      {{"A.SLF", "B.SLF"}, {"A.SLF", "B.SLF"}, {}, "only one layout file can be opened"},
      {{"A.SLF", "B.DBF"},
       {"A.SLF", "B.DBF"},
       {},
       "a layout, a field list and DBF files cannot be opened together"},
      {{"data/A.DBF", "B.DBF"},
       {"data/A.DBF", "B.DBF"},
       {},
       "the DBF files must be in one directory"},
  };
  // The lists are compared together with the problem, since the files are reported even when they
  // cannot be opened together.
  for (const Case& c : cases) {
    const StartArguments a = readStartArguments(platform.dos, c.args);
    EXPECT_EQ(a.files, c.files) << c.args[0];
    EXPECT_EQ(a.options, c.options) << c.args[0];
    EXPECT_EQ(a.problem, c.problem) << c.args[0];
  }
}

// The conflict goes to standard error with exit code 2. No keys are queued, since the designer has
// to end before it waits for any.
TEST_F(StartRun, FilesThatCannotGoTogetherEndAtOnce) {
  testing::internal::CaptureStderr();
  run({"A.SLF", "B.SLF"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kovar: only one layout file can be opened\n");
  EXPECT_EQ(exitCode, 2);
  // No settings file has been left behind by the refused start.
  EXPECT_FALSE(fileExists(dir.file("SETNAME.NAM")));
}

TEST_F(StartRun, AFieldListOpensAsMenuFWould) {
  writeFile(dir.file("CUST.TXT"), kFields);
  std::string row2;
  // The row is read after the first pause and before the keys that leave, while the canvas is
  // still on screen.
  pause().call([&] { row2 = rowText(platform.screen, 2); });
  quitFromEditMenu();
  run({"CUST.TXT"});
  EXPECT_EQ(row2, "CITY  XXXXXXXXXXXXXXX");
  EXPECT_TRUE(saw("Reading Input from Text File"));
  EXPECT_EQ(exitCode, 0);
}

TEST_F(StartRun, DbfFilesOpenAsMenuDWould) {
  writeFile(dir.file("CUSTOMER.DBF"), dbfBytes({{"NAME", 'C', 20, 0}, {"BALANCE", 'N', 10, 2}}));
  std::string row2;
  pause().call([&] { row2 = rowText(platform.screen, 2); });
  quitFromEditMenu();
  run({"CUSTOMER.DBF"});
  // On the canvas the width of 10 counts the digits before the point, so N 10 2 takes 10 + 1 + 2 =
  // 13 columns.
  EXPECT_EQ(row2, "BALANCE  ##########.##");
  // The headers were turned into a field list on disk, and the temporary file used on the way is
  // gone.
  EXPECT_NE(readFile(dir.file("DBFIELDS.TXT")).find("BALANCE"), std::string::npos);
  EXPECT_FALSE(fileExists(dir.file("DBFTMP.TMP")));
}

// The emergency file of a layout opens as a layout (menu L), and opening the layout it stands
// for says it is there.
// As the DBF dialog does, an existing DBFIELDS.TXT is replaced only when the user says so.
TEST_F(StartRun, DbfFilesAskBeforeReplacingTheFieldList) {
  writeFile(dir.file("CUSTOMER.DBF"), dbfBytes({{"NAME", 'C', 20, 0}}));
  writeFile(dir.file("DBFIELDS.TXT"), "MINE\r\n");
  std::string menu;
  // N answers the question about replacing the list. The designer then stands in the main menu,
  // where a single Q is enough to leave.
  pause().type("N").after(kPause).call([&] { menu = rowText(platform.screen, 7); }).type("Q");
  run({"CUSTOMER.DBF"});
  EXPECT_EQ(readFile(dir.file("DBFIELDS.TXT")), "MINE\r\n");
  EXPECT_NE(menu.find("Screen Designer"), std::string::npos) << menu;
}

TEST_F(StartRun, ALayoutAndItsEmergencyFileOpenAsMenuLWould) {
  writeFile(dir.file("CUST.TXT"), kFields);
  // Adds the title HELLO, so that the layout has a change worth saving when the signal comes.
  pause()
      .key(keys::Esc)
      .after(kPause)
      .key(keys::F4)
      .after(kPause)
      .type("HELLO")
      .key(keys::Enter)
      .after(kPause)
      .key(keys::Enter);
  // An ASSERT, because the rest of the test reads the file this step has to write.
  ASSERT_EQ(endBySignal({"CUST.TXT"}), "kovar: unsaved layout written to CUST.SLF.save");
  std::string copy = readFile(dir.file("CUST.SLF.save"));
  // The same bytes under the ordinary name. Both files now exist, which is what makes the designer
  // mention the emergency file when CUST.SLF is opened.
  writeFile(dir.file("CUST.SLF"), copy);
  for (const char* name : {"CUST.SLF.save", "CUST.SLF"}) {
    // Each name gets its own backend and platform, so no keys or screen contents carry over from
    // the run before.
    HeadlessBackend b;
    Platform p{b};
    std::vector<std::string> said;
    std::string row2;
    b.after(kPause).call([&] { row2 = rowText(p.screen, 2); });
    b.after(kPause)
        .key(keys::Esc)
        .after(kPause)
        .key(keys::Esc)
        .after(kPause)
        .type("Q")
        .after(kPause)
        .type("Q");
    b.allowUnreachedSteps();  // a message more or less on the way
    std::ostringstream o;
    runKovar(p, {name}, o, [&](Designer& d) {
      d.hooks.messageShown = [&](std::string_view t) { said.emplace_back(t); };
    });
    auto told = [&](const std::string& m) {
      return std::find(said.begin(), said.end(), m) != said.end();
    };
    EXPECT_TRUE(told("Reading Input from Screen Layout File")) << name;
    EXPECT_EQ(row2, "CITY  XXXXXXXXXXXXXXX") << name;
    // Two truth values are compared: the message must appear for CUST.SLF and must be absent when
    // the emergency file itself is opened.
    EXPECT_EQ(told("CUST.SLF.save holds an unsaved layout of an earlier session"),
              std::string(name) == "CUST.SLF")
        << name;
  }
}

TEST_F(StartRun, AMissingFileIsSaidAndTheMainMenuFollows) {
  std::string menu;
  // One Q suffices, because after the failed open the designer shows the main menu and no canvas.
  pause().call([&] { menu = rowText(platform.screen, 7); }).type("Q");
  run({"NOPE.SLF"});
  EXPECT_TRUE(saw("Cannot find NOPE.SLF"));
  EXPECT_NE(menu.find("Screen Designer"), std::string::npos) << menu;
  // A missing file is not fatal: the run ends normally with 0, unlike a conflict between the
  // names, which gives 2.
  EXPECT_EQ(exitCode, 0);
}

TEST_F(StartRun, AnUnsavedLayoutGoesToItsEmergencyFile) {
  writeFile(dir.file("CUST.TXT"), kFields);
  // F4 adds a title: typed, Enter, Enter puts it where it stands.
  pause()
      .key(keys::Esc)
      .after(kPause)
      .key(keys::F4)
      .after(kPause)
      .type("HELLO")
      .key(keys::Enter)
      .after(kPause)
      .key(keys::Enter);
  const std::string told = endBySignal({"CUST.TXT"});
  EXPECT_EQ(told, "kovar: unsaved layout written to CUST.SLF.save");
  // The unsaved work goes to the emergency name alone; the ordinary layout file is not created on
  // the user's behalf.
  EXPECT_FALSE(fileExists(dir.file("CUST.SLF")));
  EXPECT_FALSE(fileExists(dir.file("DBFiles.tmp")));
  const std::string saved = readFile(dir.file("CUST.SLF.save"));
  EXPECT_NE(saved.find("HELLO"), std::string::npos);
  // The cast matters where char is signed: there the byte 0xEE would read as -18 and not equal
  // 0xEE.
  EXPECT_EQ(static_cast<uint8_t>(saved[0]), 0xEE);  // a version 2 layout
}

// Opening a field list without touching it is not unsaved work, so the signal brings no message
// and no emergency file. SIGHUP is used here where the other tests use SIGTERM, which covers both
// signals.
TEST_F(StartRun, NothingUnsavedLeavesNoEmergencyFileButTheWorkFilesGo) {
  writeFile(dir.file("CUST.TXT"), kFields);
  EXPECT_EQ(endBySignal({"CUST.TXT"}, SIGHUP), "");
  EXPECT_FALSE(fileExists(dir.file("CUST.SLF.save")));
  EXPECT_FALSE(fileExists(dir.file("DBFiles.tmp")));
}

}  // namespace
