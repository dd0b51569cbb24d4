// The check of a field list: every line left out or doubtful named with its line number and
// why, in one window that stays until Esc and writes NAME.LOG on W; the reading itself takes
// the lines as it always did.
#include <gtest/gtest.h>

#include "designer/field_list_parser.h"
#include "designer/field_list_report.h"
#include "designer/test_support.h"
#include "platform/keys.h"

using namespace designer_test;

namespace {

// The kinds of questionable lines met on a working day, each with what must be said (nullptr:
// a good line of a kind the designer edits, which must not be reported).
struct Case {
  const char* line;
  const char* said;
};
const Case kCases[] = {
    {"NOTYPE", "no type: taken as C"},
    {"ODD Q 5 0", "type Q (varbinary): loaded, never shown or stored"},
    {"ODD K 5 0", "type K is no field type: loaded, never shown or stored"},
    {"COUNT I 4 0", nullptr},
    {"EMPTY C 0 0", "width 0"},
    {"PRICE N 5 9", "9 decimals do not fit in width 5"},
    {"VERYLONGFIELDNAME C 5 0", "cut to 10 characters: VERYLONGFI"},
    {"TAB\tNAME C 5 0", "a tab in the name"},
    {"A->B->C C 5 0", "only the first -> parts alias and name"},
    {"M\x9A"
     "LLER C 5 0",
     "letters outside A-Z in the name"},  // CP437 U-umlaut
    {"FLAG L 5 0", "type L has width 1, not 5"},
    {"Length CM C 20 0", "a name with a space?"},
    {"Length CM C 20 0", "width C is not a number"},
    {"WHEN D 6 0", "type D has width 8, not 6"},
    {"NOTE C 10 2", "2 decimals on a type C field"},
    {"AMOUNT N 300 0", "width 300 is kept as 44"},
};

std::string joined(const std::vector<std::string>& v) {
  std::string t;
  for (const auto& s : v) t += s + "\n";
  return t;
}

}  // namespace

TEST(FieldListReport, EveryQuestionableLineIsNamedWithWhy) {
  for (const Case& c : kCases) {
    ScratchDir dir;
    writeFile(dir.file("F.TXT"), std::string("GOOD C 5 0\r\n") + c.line + "\r\n");
    Bench b;
    b.d.settings.messageTime = 0;
    ASSERT_TRUE(readFieldList(b.d, dir.file("F.TXT"))) << c.line;
    std::string report = joined(reportLines(b.d.fieldListReport));
    EXPECT_EQ(report.find("Line 1 "), std::string::npos) << "a good line was reported: " << report;
    if (!c.said) {  // a kind the designer edits, such as an integer: nothing to say
      EXPECT_EQ(report.find("Line 2 "), std::string::npos) << c.line << " gave:\n" << report;
      continue;
    }
    EXPECT_NE(report.find(c.said), std::string::npos) << c.line << " gave:\n" << report;
    EXPECT_NE(report.find("Line 2 "), std::string::npos) << report;
  }
}

TEST(FieldListReport, GoodLinesDuplicatesAndLeftOutLines) {
  ScratchDir dir;
  writeFile(
      dir.file("F.TXT"),
      "* comment\r\n#ALIAS CUST = CUSTOMER.DBF\r\nCUST->NAME C 20 0\r\n12 AMOUNT N 8 2\r\nDUE D 8 "
      "0\r\n"
      "OK L 1 0\r\nNOTES M 10 0\r\ncust->name C 20 0\r\nWIDE N 76 0\r\nBOX T 5 0\r\n");  // a wide C field would scroll
  Bench b;
  b.d.settings.messageTime = 0;
  ASSERT_TRUE(readFieldList(b.d, dir.file("F.TXT")));
  // What the reader takes is unchanged: the duplicate stays, the two others are left out.
  EXPECT_EQ(b.d.layout.fieldCount, 6);
  const std::vector<std::string> lines = reportLines(b.d.fieldListReport);
  ASSERT_EQ(lines.size(), 3u) << joined(lines);
  EXPECT_NE(lines[0].find("Line 8"), std::string::npos);
  EXPECT_NE(lines[0].find("the same field as line 3"), std::string::npos);
  EXPECT_NE(lines[1].find("Line 9"), std::string::npos);
  EXPECT_NE(lines[1].find("left out: prompt and data area are wider than a screen line"),
            std::string::npos);
  EXPECT_NE(lines[2].find("Line 10"), std::string::npos);
  EXPECT_NE(lines[2].find("left out: type T"), std::string::npos);
}

TEST(FieldListReport, LogNameAndWrapping) {
  EXPECT_EQ(reportLogName("FIELDS.TXT"), "FIELDS.LOG");
  EXPECT_EQ(reportLogName("sub/dir.x/LIST"), "sub/dir.x/LIST.LOG");
  EXPECT_EQ(reportLogName("C:\\DATA\\A.B.TXT"), "C:\\DATA\\A.B.LOG");
  std::vector<std::string> rows = wrappedRows(
      {std::string(36, 'x') + "one two three four five six seven eight nine ten eleven"}, 60);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& r : rows) EXPECT_LE(r.size(), 60u) << r;
  EXPECT_EQ(rows[1].substr(0, 37), std::string(36, ' ') + "s");  // "six": words stay whole
  EXPECT_EQ(rows[2].substr(0, 36), std::string(36, ' '));
}

// The whole program: the window after the read, scrolled, written to NAME.LOG, closed by Esc.
TEST(FieldListReport, TheWindowStaysUntilEscAndWritesTheLog) {
  ScratchDir dir;
  std::string text = "GOOD C 5 0\r\n";
  for (int i = 1; i <= 30; ++i)
    text += "Z" + std::to_string(i) + " Q 5 0\r\n";  // 30 doubtful lines
  writeFile(dir.file("MANY.TXT"), text);
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out;
  std::string top, afterEnd, footer;
  backend.after(5000).type("F").after(5000).type("MANY.TXT").key(keys::Enter);
  backend.after(20000).call(
      [&] { top = rowText(platform.screen, 2) + rowText(platform.screen, 3); });
  backend.key(keys::End).call([&] {
    for (int r = 1; r <= 25; ++r) afterEnd += rowText(platform.screen, r) + "\n";
  });
  backend.type("w").after(100).call([&] {
    for (int r = 1; r <= 25; ++r) footer += rowText(platform.screen, r) + "\n";
  });
  backend.after(5000).key(keys::Esc);  // the report goes; the edit menu opens
  backend.after(5000)
      .key(keys::Esc)
      .after(5000)
      .key(keys::Esc)
      .after(5000)
      .type("Q")
      .after(5000)
      .type("Q");
  backend.after(5000).type("Y").after(5000).type("Q");
  backend.allowUnreachedSteps();
  runKovar(platform, {}, out);
  EXPECT_NE(top.find("30 line(s) of MANY.TXT to check"), std::string::npos) << top;
  EXPECT_NE(top.find("Line 2"), std::string::npos) << top;
  EXPECT_NE(afterEnd.find("Line 31"), std::string::npos) << afterEnd;
  EXPECT_NE(footer.find("Written to MANY.LOG"), std::string::npos) << footer;
  const std::string log = readFile(dir.file("MANY.LOG"));
  EXPECT_EQ(log.rfind("Reading MANY.TXT: 30 line(s) to check\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("Line 31  Z30 Q 5 0"), std::string::npos) << log;
  EXPECT_NE(log.find("type Q (varbinary): loaded, never shown or stored\r\n"), std::string::npos);
}
