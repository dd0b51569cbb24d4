// A whole design on the headless machine, from a field list file to a saved layout: boxes,
// titles, a menu with options, a field moved, two screens; the saved bytes; reading the file
// back shows the same screens; generated code; help and the editor giving the screen back.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "common/layout_file.h"
#include "common/layout_file_v1.h"
#include "common/little_endian.h"
#include "common/setup_file.h"
#include "designer/field_list_parser.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;
namespace k = keys;

namespace {

const char* kFields =
    "CUST->NAME C 20 0\r\n"
    "CUST->CITY C 15 0\r\n"
    "CUST->BALANCE N 10 2\r\n"
    "#SCREEN 2\r\n"
    "ORD->NUMBER N 6 0\r\n"
    "ORD->DUE D 8 0\r\n";

struct WholeRun : ::testing::Test {
  ScratchDir dir;
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  std::vector<std::string> messages;

  WholeRun() { writeFile(dir.file("FIELDS.TXT"), kFields); }
  void run(const std::function<void(Designer&)>& more = {}) {
    try {
      runKovar(platform, {}, out, [&](Designer& d) {
        d.settings.messageTime = 0;  // no message box takes a scripted key
        // Child programs only from here: a test never starts a real viewer or editor.
        d.platform.dos.setProgramDirectory(dir.path());
        d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
        if (more) more(d);
      });
    } catch (const HeadlessInputExhausted&) {
      std::string dump;
      for (const auto& r : rows()) dump += r + "\n";
      for (const auto& m : messages) dump += "message: " + m + "\n";
      ADD_FAILURE() << "the script ran out; the screen:\n" << dump;
    }
  }
  bool saw(const std::string& m) const {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> r;
    for (int i = 1; i <= 25; ++i) r.push_back(rowText(platform.screen, i));
    return r;
  }
};

// Where the field list parser puts field f of kFields.
LayoutItem parsedItem(int item) {
  ScratchDir dir;
  writeFile(dir.file("F.TXT"), kFields);
  Bench b;
  b.d.settings.messageTime = 0;
  EXPECT_TRUE(readFieldList(b.d, dir.file("F.TXT")));
  LayoutItem it;
  const LayoutItem& src = b.d.layout.items[item];
  it.left = src.left;
  it.right = src.right;
  it.top = src.top;
  it.bottom = src.bottom;
  return it;
}

uint16_t u16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

TEST_F(WholeRun, AWholeDesignSavedAndReadBack) {
  const LayoutItem city = parsedItem(Layout::dataItem(2));
  std::vector<uint8_t> imageAtSave;
  std::vector<std::string> screenOne;
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  // The edit menu opens at once. A box on screen 1 from 41,13 to 50,16.
  backend.type("ba").key(k::Enter);
  for (int i = 0; i < 9; ++i) backend.key(k::Right);
  backend.keys({k::Down, k::Down, k::Down}).key(k::Enter);
  // A title on row 2.
  backend.type("ta").type("Customer entry").key(k::Enter).key(k::PgUp).key(k::Down).key(k::Enter);
  // A menu with two options on row 20.
  backend.type("mn").type("Save").key(k::Enter);
  for (int i = 0; i < 7; ++i) backend.key(k::Down);
  backend.key(k::Enter);
  backend.type("ma").type("Quit").key(k::Enter);
  for (int i = 0; i < 7; ++i) backend.key(k::Down);
  for (int i = 0; i < 10; ++i) backend.key(k::Right);
  backend.key(k::Enter);
  // To the canvas; drag CITY's data area three rows down.
  backend.key(k::Esc)
      .mouse(city.left, city.top, 1)
      .after(1000)
      .mouse(city.left, city.top + 3, 1)
      .after(50)
      .mouse(city.left, city.top + 3, 0)
      .after(1000);
  backend.call([&] { screenOne = rows(); });
  // Screen 2 and a box on it (F3 from the canvas).
  backend.key(k::alt('S'))
      .type("n")
      .key(k::Esc)
      .key(k::F3)
      .key(k::Enter)
      .keys({k::Right, k::Right, k::Down, k::Down});
  backend.key(k::Enter);
  // Save as DESIGN.SLF; the name is proposed from the field list file.
  backend.type("fa").key(k::ctrl('Y')).type("DESIGN.SLF").key(k::Enter);
  Designer* seen = nullptr;
  backend.call([&] {
    imageAtSave = buildLayoutFileBytes(seen->layout, seen->settings, seen->display.dosMajor);
  });
  // Quit without a question: nothing changed since the save. Then the main menu's Quit.
  backend.key(k::Esc).type("qq").type("q");
  run([&](Designer& d) { seen = &d; });

  EXPECT_TRUE(saw("Screen saved to SLF"));
  std::string file = readFile(dir.file("DESIGN.SLF"));
  ASSERT_EQ(file.size(), 504u + 109u * (5 + 3 + 2));
  EXPECT_TRUE(std::vector<uint8_t>(file.begin(), file.end()) == imageAtSave);
  EXPECT_EQ(u16(file, 0), 0xFFEE);
  EXPECT_EQ(u16(file, 2), 200);
  EXPECT_EQ(u16(file, 198), 5);                   // fields
  EXPECT_EQ(static_cast<uint8_t>(file[200]), 2);  // boxes
  EXPECT_EQ(static_cast<uint8_t>(file[201]), 3);  // titles and options
  EXPECT_EQ(static_cast<uint8_t>(file[202]), 2);  // screens
  EXPECT_EQ(static_cast<uint8_t>(file[203]), 1);  // menus
  EXPECT_EQ(static_cast<uint8_t>(file[204]), 1);  // menu 1 stands on screen 1
  EXPECT_EQ(file.substr(498, 4), "END$");
  auto record = [&](int n) { return file.substr(504 + 109 * static_cast<size_t>(n - 1), 109); };
  // Field 2 (CITY) moved three rows down, prompt and data area together.
  std::string cityRec = record(2);
  EXPECT_EQ(cityRec.substr(4, 4), "CITY");
  EXPECT_EQ(static_cast<uint8_t>(cityRec[97]), city.top + 3);
  EXPECT_EQ(static_cast<uint8_t>(cityRec[101]), city.top + 3);
  // Title 1, options 2 and 3 of menu 1.
  std::string title = record(6), save = record(7), quit = record(8);
  EXPECT_EQ(title[93], 'T');
  EXPECT_EQ(title.substr(15, 14), "Customer entry");
  EXPECT_EQ(static_cast<uint8_t>(title[97]), 2);
  EXPECT_EQ(static_cast<uint8_t>(title[94]), 14);
  EXPECT_EQ(save[93], 'Y');
  EXPECT_EQ(static_cast<uint8_t>(save[105]), 1);
  EXPECT_EQ(static_cast<uint8_t>(save[97]), 20);
  EXPECT_EQ(quit.substr(15, 4), "Quit");
  EXPECT_EQ(static_cast<uint8_t>(quit[96]), 51);
  // Box 1 on screen 1, box 2 on screen 2.
  std::string box1 = record(9), box2 = record(10);
  EXPECT_EQ(box1[93], 'X');
  EXPECT_EQ(static_cast<uint8_t>(box1[96]), 41);
  EXPECT_EQ(static_cast<uint8_t>(box1[97]), 13);
  EXPECT_EQ(static_cast<uint8_t>(box1[98]), 50);
  EXPECT_EQ(static_cast<uint8_t>(box1[99]), 16);
  EXPECT_EQ(static_cast<uint8_t>(box1[104]), 1);
  EXPECT_EQ(static_cast<uint8_t>(box2[104]), 2);

  // The layout input of the main menu shows the same first screen.
  HeadlessBackend again;
  Platform p2{again};
  std::vector<std::string> shown;
  again.type("l").type("DESIGN.SLF").key(k::Enter).after(1000);  // when the menu waits
  again.call([&] {
    for (int i = 1; i <= 25; ++i) shown.push_back(rowText(p2.screen, i));
  });
  again.type("qq").type("q");  // the edit menu is open at once
  std::ostringstream out2;
  std::vector<std::string> messages2;
  runKovar(p2, {}, out2, [&](Designer& d) {
    d.settings.messageTime = 0;
    d.platform.dos.setProgramDirectory(dir.path());
    d.hooks.messageShown = [&](std::string_view t) { messages2.emplace_back(t); };
  });
  for (const auto& m : messages2) EXPECT_NE(m, "Error reading from SLF file");
  ASSERT_EQ(shown.size(), 25u);
  for (int i = 2; i <= 24; ++i)
    EXPECT_EQ(shown[static_cast<size_t>(i - 1)], screenOne[static_cast<size_t>(i - 1)])
        << "row " << i;
}

// The backup is made once per run: the layout as it was before the designer started.
TEST_F(WholeRun, SavingAgainKeepsTheFileAsItWasBeforeTheRun) {
  writeFile(dir.file("OLD.SLF"), "previous");
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("fa").key(k::ctrl('Y')).type("OLD.SLF").key(k::Enter);
  std::string question;
  backend.call([&] { question = backend.row(12) + backend.row(13); })
      .type("y");  // another file: asked first
  backend.key(k::Esc).type("ta").type("T").key(k::Enter).key(k::Enter);
  backend.type("fs");  // saves to the name given before
  backend.key(k::Esc).type("qq").type("q");
  run();
  EXPECT_NE(question.find("Replace OLD.SLF (Y/N)?"), std::string::npos) << question;
  EXPECT_EQ(readFile(dir.file("OLD.BAK")), "previous");
  EXPECT_EQ(readFile(dir.file("OLD.SLF")).size(), 504u + 109u * 6);
}

// Save as onto another existing file asks; a no leaves it untouched and saves nothing.
TEST_F(WholeRun, SaveAsOntoAnotherFileAsksAndNoKeepsIt) {
  writeFile(dir.file("OTHER.SLF"), "someone else's layout");
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("fa").key(k::ctrl('Y')).type("OTHER.SLF").key(k::Enter).type("n");
  backend.key(k::Esc).type("qq").type("q");
  run();
  EXPECT_EQ(readFile(dir.file("OTHER.SLF")), "someone else's layout");
  EXPECT_FALSE(fileExists(dir.file("OTHER.BAK")));
}

TEST_F(WholeRun, QuittingWithUnsavedChangesAsks) {
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("ta").type("T").key(k::Enter).key(k::Enter);
  std::string question;
  backend.type("qq").call([&] { question = backend.row(12) + backend.row(13); }).type("n");  // stay
  bool stillEditing = false;
  backend.call([&] { stillEditing = backend.row(1).find("Quit") != std::string::npos; });
  backend.type("q").type("y");  // the Quit pulldown is still open: Quit, yes
  backend.type("q");            // the main menu's Quit
  run();
  EXPECT_NE(question.find("Layout not saved. Quit anyway (Y/N)?"), std::string::npos) << question;
  EXPECT_TRUE(stillEditing);
  EXPECT_TRUE(backend.scriptDone());
}

TEST_F(WholeRun, GeneratedProceduresAndScreenCode) {
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  // Each File command goes back to the canvas; Esc opens the menu again.
  backend.type("fg").key(k::ctrl('Y')).type("VARS.PRG").key(k::Enter);
  backend.key(k::Esc).type("fc").key(k::ctrl('Y')).type("SCREENS.PRG").key(k::Enter);
  backend.key(k::Esc).type("qq").type("q");
  run();
  std::string procs = readFile(dir.file("VARS.PRG"));
  EXPECT_NE(procs.find("\r\n PROCEDURE DECVARS1\r\n    PUBLIC aNAME\r\n    PUBLIC aCITY\r\n    "
                       "PUBLIC aBALANCE\r\n"
                       " RETURN\r\n\r\n\r\n PROCEDURE DECVARS2\r\n    PUBLIC bNUMBER\r\n    PUBLIC "
                       "bDUE\r\n RETURN\r\n"),
            std::string::npos)
      << procs;
  EXPECT_NE(procs.find("   bDUE = CTOD(\"\")\r\n"), std::string::npos);
  EXPECT_NE(procs.find("    REPLACE a->BALANCE WITH aBALANCE\r\n"), std::string::npos);
  EXPECT_LT(procs.find("RELVARS1"), std::string::npos);
  EXPECT_LT(procs.find("REPLVARS2"), procs.find("RELVARS1"));
  std::vector<std::string> code = readLines(dir.file("SCREENS.PRG"));
  EXPECT_NE(std::find(code.begin(), code.end(), "FUNCTION SCREEN2()"), code.end());
  EXPECT_TRUE(saw("Procedures written to VARS.PRG"));
}

// A stand-in program beside the designer: records its arguments and ends.
void writeProgram(const std::string& path, const std::string& marker) {
  writeFile(path, "#!/bin/sh\necho \"$@\" > '" + marker + "'\n");
  chmod(path.c_str(), 0755);
}

TEST_F(WholeRun, HelpAndTheEditorGiveTheScreenBackIntact) {
  writeProgram(dir.file("molven"), dir.file("help-ran"));
  writeProgram(dir.file("tavire"), dir.file("editor-ran"));
  writeFile(dir.file("NOTES.TXT"), "x");
  std::vector<std::string> before, afterHelp, afterEditor;
  backend.type("f").type("FIELDS.TXT").key(k::Enter).key(k::Esc);
  backend.call([&] { before = rows(); });
  backend.key(k::F1);
  backend.call([&] { afterHelp = rows(); });
  backend.key(k::Esc).type("fe").type("NOTES.TXT").key(k::Enter);
  backend.call([&] { afterEditor = rows(); });
  backend.key(k::Esc).type("qq").type("q");
  run([&](Designer& d) { d.platform.dos.setProgramDirectory(dir.path()); });
  EXPECT_EQ(readFile(dir.file("help-ran")), "NOESC 7 MOLVEN SILENT\n");  // F1 on the canvas
  EXPECT_NE(readFile(dir.file("editor-ran")).find("NOTES.TXT"), std::string::npos);
  EXPECT_EQ(backend.suspends(), 2) << "the terminal handed over for each child";
  EXPECT_EQ(afterHelp, before);
  EXPECT_EQ(afterEditor, before);
}

TEST_F(WholeRun, AMissingHelpViewerStillGivesTheScreenBack) {
  std::vector<std::string> before, after;
  backend.type("f").type("FIELDS.TXT").key(k::Enter).key(k::Esc);
  backend.call([&] { before = rows(); });
  backend.key(k::F1);
  backend.call([&] { after = rows(); });
  backend.key(k::Esc).type("qq").type("q");
  run([&](Designer& d) { d.platform.dos.setProgramDirectory(dir.path()); });
  EXPECT_EQ(after, before);
  EXPECT_EQ(after[24], "") << "the help line is gone again";
  EXPECT_TRUE(saw("Help viewer not found: molven"));
  EXPECT_EQ(backend.suspends(), 0);
}

TEST_F(WholeRun, AMissingEditorIsNamedAndNothingRuns) {
  std::vector<std::string> before, after;
  backend.type("f").type("FIELDS.TXT").key(k::Enter).key(k::Esc);
  Designer* seen = nullptr;
  backend.call([&] {
    before = rows();
    seen->settings.editorCommand = "NOSUCHED.EXE /X";
  });
  backend.key(k::Esc).type("fe");
  backend.call([&] { after = rows(); });
  backend.key(k::Esc).type("qq").type("q");
  run([&](Designer& d) {
    seen = &d;
    d.platform.dos.setProgramDirectory(dir.path());
  });
  EXPECT_TRUE(saw("Editor not found: nosuched"));
  EXPECT_EQ(after, before);
}

TEST_F(WholeRun, SaveAsksForANameTheFirstTimeAndVersionOneIsReadable) {
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("ba").key(k::Enter).keys({k::Right, k::Right, k::Down, k::Down}).key(k::Enter);
  backend.type("fs").key(k::Enter);  // the proposed name: FIELDS.SLF
  backend.key(k::Esc).type("fv").key(
      k::Enter);  // the proposed name: FIELDSV1.SLF, as quendir wants
  backend.key(k::Esc).type("qq").type("q");
  run();
  EXPECT_EQ(readFile(dir.file("FIELDS.SLF")).size(), 504u + 109u * 6);
  std::string v1 = readFile(dir.file("FIELDSV1.SLF"));
  ASSERT_FALSE(v1.empty());
  Layout L;
  DesignerSettings settings;
  EXPECT_EQ(
      parseLayoutFileV1Bytes(reinterpret_cast<const uint8_t*>(v1.data()), v1.size(), L, settings),
      LayoutReadV1::Read);
  EXPECT_EQ(L.fieldCount, 5);
  EXPECT_EQ(L.boxCount, 1);
  EXPECT_EQ(L.boxes[1].left, 41);
  EXPECT_EQ(L.boxes[1].bottom, 15);
}

}  // namespace

// A layout file name that came back with the setup file (saved there with the settings of an
// earlier design) is only proposed: the first save of a design read from a field list asks,
// and the old layout under that name is left alone.
TEST_F(WholeRun, ARememberedLayoutNameIsProposedNotOverwritten) {
  {
    Bench b;
    b.d.settings.layoutFile = "OLD.SLF";
    SetupFileContext ctx{b.d.settings, b.d.layout, b.d.display.dosMajor, false, b.platform.dos};
    ASSERT_EQ(WriteSetupFile(ctx, dir.file("SETUPS.SET")), DosResult::Ok);
  }
  writeFile(dir.file("OLD.SLF"), "an earlier design");
  std::string dialog;
  backend.type("f").type("FIELDS.TXT").key(k::Enter);
  backend.type("fs");
  backend.call([&] { dialog = rows()[9]; });
  backend.type("NEW.SLF").key(k::Enter);
  backend.key(k::Esc).type("fs");  // the second save goes to NEW.SLF without a question
  backend.key(k::Esc).type("qq");
  run();
  EXPECT_NE(dialog.find("Filename: OLD.SLF"), std::string::npos) << dialog;
  EXPECT_EQ(readFile(dir.file("OLD.SLF")), "an earlier design");
  EXPECT_EQ(readFile(dir.file("NEW.SLF")).size(), 504u + 109u * 5);
  EXPECT_FALSE(fileExists(dir.file("NEW.BAK")))
      << "a file this run made has no older version to keep";
}
