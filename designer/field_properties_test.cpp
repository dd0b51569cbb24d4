// Field properties on the headless machine: F6 on a field, a value refused, undo and redo,
// NAME.SLP written with the layout (the layout file's bytes untouched) and read with it.
#include <gtest/gtest.h>

#include "common/layout_file.h"
#include "designer/field_properties_dialog.h"
#include "designer/field_properties_file.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;
namespace k = keys;

namespace {

// Runs the whole program from a script of keys. The screen, the messages and the scratch directory
// outlive one run, so a test can queue a second script and start the program again on the files
// the first one left.
struct PropertiesRun : ::testing::Test {
  ScratchDir dir;
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  std::vector<std::string> messages;
  // Set anew at the start of each run; the tests use it only from scripted calls, while the
  // program is running.
  Designer* seen = nullptr;

  // Gives field 1 NAME (C 20) and field 2 QTY (N 5), both under the alias CUST.
  PropertiesRun() { writeFile(dir.file("FIELDS.TXT"), "CUST->NAME C 20 0\r\nCUST->QTY N 5 0\r\n"); }
  void run() {
    try {
      runKovar(platform, {}, out, [&](Designer& d) {
        seen = &d;
        d.settings.messageTime = 0;
        d.platform.dos.setProgramDirectory(dir.path());
        d.hooks.messageShown = [this](std::string_view t) { messages.emplace_back(t); };
      });
    } catch (const HeadlessInputExhausted&) {
      // A script that ends too early becomes a test failure with the last screen and the messages,
      // which show where the program was waiting.
      std::string dump;
      for (int i = 1; i <= 25; ++i) dump += rowText(platform.screen, i) + "\n";
      for (const auto& m : messages) dump += "message: " + m + "\n";
      ADD_FAILURE() << "the script ran out; the screen:\n" << dump;
    }
  }
  // Compares the whole message, not a part of it.
  bool saw(const std::string& m) const {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
  // The properties of field f as the designer holds them now.
  std::string functionsOf(int f) { return seen->properties.of(f).functions; }
};

// Two runs: the first sets, undoes, redoes and saves the properties, the second loads the layout
// and must find them again.
TEST_F(PropertiesRun, SetRefusedUndoneRedoneSavedBesideTheLayoutAndReadBack) {
  // The "?" tells a step that was never reached from a real empty value, which is what undo is
  // expected to give.
  std::string afterUndo = "?", afterRedo = "?", dialogTitle;
  std::vector<uint8_t> imageAtSave;
  backend.type("f").type("FIELDS.TXT").key(k::Enter).key(k::Esc);
  // F6 on NAME's prompt (row 1, column 1): functions, then a VALID with a bracket open.
  backend.keys({k::PgUp, k::Home, k::F6});
  backend.call([&] {
    for (int r = 1; r <= 25; ++r)
      if (rowText(platform.screen, r).find("Properties of NAME") != std::string::npos)
        dialogTitle = "shown";
  });
  // From Picture, one Down reaches Functions and a second reaches Valid. F10 checks all lines, and
  // the open bracket stops it there.
  backend.key(k::Down).type("@!").key(k::Down).type("(LEN(cNAME) > 0").key(k::F10);
  // Refused: the dialog stays on the line; the bracket closed, it is kept.
  backend.after(1000).key(k::End).type(")").key(k::F10);
  // Read after the second F10: "@!" was typed before the refusal and must have survived it.
  std::string afterKeep = "?";
  backend.call([&] { afterKeep = functionsOf(1); });
  backend.key(k::ctrl('Z')).call([&] { afterUndo = functionsOf(1); });
  backend.key(k::ctrl('Y')).call([&] { afterRedo = functionsOf(1); });
  backend.key(k::Esc).type("fa").key(k::ctrl('Y')).type("DESIGN.SLF").key(k::Enter);
  backend.call([&] {
    // The expected bytes are built from the layout and settings alone; the properties are not
    // passed in, so equal files show that none leaked into the layout file.
    imageAtSave = buildLayoutFileBytes(seen->layout, seen->settings, seen->display.dosMajor);
  });
  backend.key(k::Esc).type("qq").type("q");
  run();
  EXPECT_EQ(dialogTitle, "shown");
  // The dialog's text is the trimmed label, a colon and the problem.
  EXPECT_TRUE(saw("Valid: unbalanced (")) << "the refusal is named";
  EXPECT_EQ(afterKeep, "@!");
  EXPECT_EQ(afterUndo, "");
  EXPECT_EQ(afterRedo, "@!");
  // No picture appears, because the proposed one was left alone and so is no property. Field 2 has
  // nothing set and gets no line.
  EXPECT_EQ(readFile(dir.file("DESIGN.SLP")),
            "* Kovar field properties: one field a line, beside the layout of the same name.\r\n"
            "area 1 CUST \"CUST.DBF\"\r\n"
            "field 1 NAME function=\"@!\" valid=\"(LEN(cNAME) > 0)\"\r\n");
  const std::string slf = readFile(dir.file("DESIGN.SLF"));
  EXPECT_TRUE(std::vector<uint8_t>(slf.begin(), slf.end()) == imageAtSave);
  EXPECT_EQ(slf.find("LEN("), std::string::npos);

  // Read back with the layout: the dialog shows the values, and Esc keeps them as they are.
  messages.clear();
  // From here on a second script is queued for the same machine.
  std::string validShown;
  backend.type("l").type("DESIGN.SLF").key(k::Enter).key(k::Esc).keys({k::PgUp, k::Home, k::F6});
  backend.call([&] {
    for (int r = 1; r <= 25; ++r)
      if (rowText(platform.screen, r).find("(LEN(cNAME) > 0)") != std::string::npos)
        validShown = "shown";
  });
  // Esc drops the dialog, so the value read next is the one loaded from the file.
  backend.key(k::Esc);
  std::string functions = "?";
  backend.call([&] { functions = functionsOf(1); });
  backend.key(k::Esc).type("qq").type("q");
  run();
  EXPECT_EQ(validShown, "shown");
  EXPECT_EQ(functions, "@!");
}

// A property lives outside the layout, yet changing one must still bring up the question about
// unsaved work on quitting.
TEST_F(PropertiesRun, AChangedPropertyIsAnUnsavedLayout) {
  std::string asked;
  backend.type("f").type("FIELDS.TXT").key(k::Enter).key(k::Esc);
  backend.keys({k::PgUp, k::Home, k::F6})
      .keys({k::Down, k::Down, k::Down, k::Down, k::Down, k::Down, k::Down});
  backend.type("Your name").key(k::Enter);  // Enter on the last line keeps
  backend.key(k::Esc).type("qq").call([&] {
    for (int r = 1; r <= 25; ++r)
      if (rowText(platform.screen, r).find("Layout not saved. Quit anyway (Y/N)?") !=
          std::string::npos)
        asked = "asked";
  });
  backend.type("y").type("q");
  run();
  EXPECT_EQ(asked, "asked");
  // The user quit without saving, so keeping the dialog alone must not have written the companion.
  EXPECT_FALSE(fileExists(dir.file("FIELDS.SLP")));
}

// Follows one companion through its states: not created, created, emptied, then replaced by hand
// with lines that do not all fit the layout.
TEST(FieldPropertiesFile, NoFileWithoutPropertiesAnEmptiedOneIsRewrittenAndStrangeLinesAreNamed) {
  ScratchDir dir;
  Bench b;
  Layout& L = b.d.layout;
  L.fieldCount = 2;
  L.fields[1].name = "NAME";
  L.fields[2].name = "QTY";
  LayoutProperties p;
  std::string failure;
  // Having nothing to write counts as success.
  ASSERT_TRUE(writeLayoutProperties(b.platform.dos, dir.file("A.SLF"), L, p, failure));
  EXPECT_FALSE(fileExists(dir.file("A.SLP")));
  p.of(2).rangeLow = "1";
  p.of(2).rangeHigh = "99";
  ASSERT_TRUE(writeLayoutProperties(b.platform.dos, dir.file("A.SLF"), L, p, failure));
  EXPECT_EQ(readLines(dir.file("A.SLP")).back(), "field 2 QTY rangelow=\"1\" rangehigh=\"99\"");
  // The file now exists, so the empty table is written over it instead of being skipped; otherwise
  // the old range would come back on the next read.
  p.of(2) = FieldProperties{};
  ASSERT_TRUE(writeLayoutProperties(b.platform.dos, dir.file("A.SLF"), L, p, failure));
  EXPECT_EQ(readLines(dir.file("A.SLP")).size(), 1u);  // the comment line alone

  // The first line fits, the second has a valid number with the wrong name, and the third has a
  // number above the fieldCount of 2.
  writeFile(dir.file("A.SLP"),
            "field 1 NAME picture=\"!!!\"\nfield 2 OTHER picture=\"9\"\nfield 9 X when=\".T.\"\n");
  LayoutProperties back;
  std::vector<std::string> problems;
  // False because two lines were left out, although the picture of field 1 was taken, as the next
  // check shows.
  EXPECT_FALSE(readLayoutProperties(b.platform.dos, dir.file("A.SLF"), L, back, problems));
  EXPECT_EQ(back.of(1).picture, "!!!");
  EXPECT_TRUE(back.of(2).empty());
  EXPECT_EQ(problems, (std::vector<std::string>{"no field 2 OTHER in the layout",
                                                "no field 9 X in the layout"}));
}

}  // namespace

namespace {

// The new text differs from the old file's, so any partial replacement would show in the last
// check.
TEST(FieldPropertiesFile, AFailedWriteIsToldAndLeavesTheOldFile) {
  ScratchDir dir;
  Bench b;
  Layout& L = b.d.layout;
  L.fieldCount = 1;
  L.fields[1].name = "NAME";
  LayoutProperties p;
  p.of(1).functions = "@!";
  writeFile(dir.file("A.SLP"), "field 1 NAME picture=\"XX\"\r\n");
  // Only renaming fails; other operations go through, so the failure comes late, after the new
  // text could already be written.
  b.platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Rename ? DosResult::AccessDenied : DosResult::Ok;
  };
  std::string failure;
  EXPECT_FALSE(writeLayoutProperties(b.platform.dos, dir.file("A.SLF"), L, p, failure));
  // The old content must still be there byte for byte.
  EXPECT_EQ(readFile(dir.file("A.SLP")), "field 1 NAME picture=\"XX\"\r\n");
}

}  // namespace
