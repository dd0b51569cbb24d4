/*
 * Runs the field lister through runNostrimTo with chosen arguments and checks its exit code, its
 * messages and the exact bytes of its output file. A test writes tables and the list file
 * DBFTMP.TMP into a scratch directory, which is also the current directory, then calls run and
 * reads the output back. Some tests first set a fault hook on the platform's Dos to make one
 * operation fail. The expected code is 1 when the list is cut short, a table cannot be listed or a
 * file cannot be opened or created, and 0 otherwise.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/dbf_test_bytes.h"
#include "dbflister/nostrim.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace dbf_test;

// The blanks at the end belong to each line: the length fills four columns and the decimals three.
const std::vector<std::string> kCustLines = {" CUST->NAME C 20  0  ", " CUST->AMOUNT N 10  2  ",
                                             " CUST->PAID L 1   0  "};

class NostrimRun : public ::testing::Test {
 protected:
  // Declared before here, which needs its path. Members are destroyed in reverse order, so here
  // goes first.
  testkit::ScratchDir scratch{"nostrim"};
  testkit::CurrentDir here{scratch.path()};  // the list file is read from the current directory
  const std::string dir = scratch.path();
  void writeFile(const std::string& name, const Bytes& b) { scratch.write(name, b); }
  void writeText(const std::string& name, const std::string& text) { scratch.write(name, text); }
  bool exists(const std::string& name) { return scratch.has(name); }
  std::string readText(const std::string& name) { return scratch.read(name); }
  // Both streams are emptied first, so a test that runs the program several times sees only the
  // messages of the last run.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runNostrimTo(platform, args, out, err);
  }
  static std::string lines(const std::vector<std::string>& ls) {
    std::string r;
    for (const std::string& l : ls) r += l + "\r\n";
    return r;
  }

  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out, err;
};

// Showing the usage counts as success, and the text goes to out, not err.
TEST_F(NostrimRun, UsageWithoutParameter) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out.str(),
            "\nNOSTRIM  <textfile>\n\nNote: names of DBFs should be entered in\n"
            "      the file DBFTMP.TMP, one line per DBF\n");
}

TEST_F(NostrimRun, ListsTheFieldsOfTheListedDbfs) {
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeFile("A.DBF", buildDbf(shape(0x03, {{"ID", 'N', 5, 0}})));
  // The list mixes a name with its extension, a table that does not exist, an empty line and a
  // bare name. The missing table and the empty line add neither output nor a message.
  writeText("DBFTMP.TMP", "CUST.DBF\r\nMISSING\r\n\r\nA\r\n");
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  std::vector<std::string> want = kCustLines;
  // The name part is padded to ten characters: "A->ID" gets five blanks, while "CUST->AMOUNT" is
  // longer and stays whole.
  want.push_back(" A->ID      N 5   0  ");
  EXPECT_EQ(readText("OUT.TXT"), lines(want));
  EXPECT_EQ(err.str(), "");
}

TEST_F(NostrimRun, ListNameRules) {
  writeFile("cust.DBF", buildDbf(shape(0x03, {{"NAME", 'C', 20, 0}})));
  writeFile("DATA/ORDERS.DBF", buildDbf(shape(0x03, {{"NO", 'N', 6, 0}})));
  // Blanks inside a name are dropped, a bare name finds its .DBF file, and the directory does not
  // show in the listed name. In the fourth case cust.dbf stops the list, so the line for cust is
  // kept and ORDERS is not reached.
  struct Case {
    const char* list;
    std::string output;  // "" : no output file
    bool stopped;
  } cases[] = {
      {"cust\n", lines({" CUST->NAME C 20  0  "}), false},
      {"DATA\\ORDERS.DBF\n", lines({" ORDERS->NO N 6   0  "}), false},
      {" D A T A\\ORDERS .DBF \n", lines({" ORDERS->NO N 6   0  "}), false},
      {"cust\ncust.dbf\nDATA\\ORDERS.DBF\n", lines({" CUST->NAME C 20  0  "}), true},
      {"CUST.TXT\ncust\n", "", true},
      {"\n\n", "", false},
  };
  for (const Case& c : cases) {
    // Otherwise the file of the previous case could pass for the output of this one.
    std::filesystem::remove(dir + "/OUT.TXT");
    writeText("DBFTMP.TMP", c.list);
    EXPECT_EQ(run({"OUT.TXT"}), c.stopped ? 1 : 0) << c.list;  // a list cut short failed
    EXPECT_EQ(exists("OUT.TXT"), !c.output.empty()) << c.list;
    if (!c.output.empty()) {
      EXPECT_EQ(readText("OUT.TXT"), c.output) << c.list;
    }
    EXPECT_EQ(err.str().find("List stopped at") != std::string::npos, c.stopped) << c.list;
  }
}

TEST_F(NostrimRun, OutputIsCreatedOnlyForTheFirstLine) {
  // This text is a marker: as long as it can be read back, the program has not created its output
  // file.
  writeText("OUT.TXT", "kept\r\n");
  writeText("DBFTMP.TMP", "");
  run({"OUT.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), "kept\r\n");
  // A table without fields yields no line, so it must leave the old file alone just as an empty
  // list does.
  writeFile("EMPTY.DBF", buildDbf(shape(0x03, {})));
  writeText("DBFTMP.TMP", "EMPTY\r\n");
  run({"OUT.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), "kept\r\n");
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeText("DBFTMP.TMP", "CUST\r\n");
  // Blanks are dropped from the output name too, so this replaces OUT.TXT.
  run({"O U T.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), lines(kCustLines));
}

TEST_F(NostrimRun, BrokenDbfsAreSkippedAndTheRunGoesOn) {
  writeText("TEXT.DBF", "just some words in a file that claims to be a table\r\n");
  // A DBF header and each field descriptor take 32 bytes, so the first descriptor would end at
  // byte 64, beyond a cut at 40.
  writeFile("CUT.DBF", buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 40; })));
  // A directory with a table's name is passed over without a message, as the expected text below
  // shows.
  std::filesystem::create_directory(dir + "/DIR.DBF");
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeFile("LOCKED.DBF", buildDbf(shape(0x03, kCust)));
  // Returning Ok lets the operation go ahead, so only opening LOCKED.DBF fails. CUST stands after
  // it in the list to prove that the run continues.
  platform.dos.fault = [](DosOp op, const std::string& path) {
    return op == DosOp::Open && path.ends_with("LOCKED.DBF") ? DosResult::AccessDenied
                                                             : DosResult::Ok;
  };
  writeText("DBFTMP.TMP", "TEXT\r\nCUT\r\nDIR\r\nLOCKED\r\nCUST\r\n");
  EXPECT_EQ(run({"OUT.TXT"}), 1);  // not every table listed
  EXPECT_EQ(readText("OUT.TXT"), lines(kCustLines));
  EXPECT_EQ(err.str(),
            "TEXT.DBF: no field descriptors end before the end of the file\n"
            "CUT.DBF: no field descriptors end before the end of the file\n"
            "Cannot read LOCKED.DBF\n");
}

// Tables in the shapes real tools write, one run over all of them: every field of each, in
// order, each type byte as it stands, and one line where the header length is wrong.
TEST_F(NostrimRun, RealTablesListWhole) {
  // List, expected lines and messages grow in the same loop, so all three keep the order of the
  // tables.
  std::string list;
  std::vector<std::string> want;
  std::string messages;
  for (const RealTable& t : realTables()) {
    writeFile(t.file, t.bytes);
    list += t.file + "\r\n";
    want.insert(want.end(), t.lines.begin(), t.lines.end());
    if (!t.message.empty()) messages += t.message + "\n";
  }
  writeText("DBFTMP.TMP", list);
  // A wrong header length brings a message but does not make the run fail.
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  EXPECT_EQ(readText("OUT.TXT"), lines(want));
  EXPECT_EQ(err.str(), messages);
}

TEST_F(NostrimRun, MissingListFileSaysSoOnce) {
  EXPECT_EQ(run({"OUT.TXT"}), 1);
  // Comparing the whole text also proves that nothing else was reported.
  EXPECT_EQ(err.str(), "Cannot read the DBF list file DBFTMP.TMP: No such file or directory\n");
  EXPECT_FALSE(exists("OUT.TXT"));
  writeText("dbftmp.tmp", "");  // DOS names are case-blind
  run({"OUT.TXT"});
  EXPECT_EQ(err.str(), "");
}

TEST_F(NostrimRun, FailedOutputIsReportedOnce) {
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  // Two tables are listed so that a failure reported once per table would show up as a second
  // message.
  writeText("DBFTMP.TMP", "CUST\r\nCUST\r\n");
  // Only creating a file fails here; the list and the tables can still be read.
  platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Create ? DosResult::AccessDenied : DosResult::Ok;
  };
  EXPECT_EQ(run({"OUT.TXT"}), 1);
  EXPECT_EQ(err.str(), "Cannot write the field list file OUT.TXT: Permission denied\n");
}

}  // namespace
