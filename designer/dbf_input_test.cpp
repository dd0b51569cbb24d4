// The designer's DBF input lists what nostrim lists: the same tables give the same field list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dbf_test_bytes.h"
#include "designer/dbf_input.h"
#include "designer/field_list_parser.h"
#include "designer/test_support.h"
#include "platform/keys.h"

namespace {

using namespace designer_test;

TEST(DbfInput, RealTablesGiveEveryField) {
  ScratchDir dir;
  Bench b;
  std::string want;
  std::string firstMessage;
  int n = 0;
  for (const dbf_test::RealTable& t : dbf_test::realTables()) {
    writeFile(dir.file(t.file), std::string(t.bytes.begin(), t.bytes.end()));
    b.d.layout.dbfNames[++n] = t.file.substr(0, t.file.size() - 4);
    for (const std::string& line : t.lines) want += line + "\r\n";
    if (firstMessage.empty() && !t.message.empty()) firstMessage = t.message;
  }
  b.d.layout.dbfDirectory = dir.path();
  b.d.layout.dbfDirSeparator = "/";
  b.d.settings.fieldListFile = "FIELDS.TXT";
  EXPECT_TRUE(prepareDbfInput(b.d));
  EXPECT_EQ(readFile(dir.file("FIELDS.TXT")), want);
  // The header length that disagrees is told, with the table's full name.
  ASSERT_EQ(b.messages.size(), 1u);
  EXPECT_EQ(b.messages[0], (dir.path() + "/" + firstMessage).substr(0, 76));
  // Read back, the fields keep their whole 10-character names: the code names them so.
  b.d.settings.messageTime = 0;
  ASSERT_TRUE(readFieldList(b.d, "FIELDS.TXT"));
  std::vector<std::string> names;
  for (int i = 1; i <= b.d.layout.fieldCount; ++i) names.push_back(b.d.layout.fields[i].name.str());
  EXPECT_NE(std::find(names.begin(), names.end(), "CUSTOMER_N"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "LAST_CHANG"), names.end());
}

}  // namespace

namespace {

// Two tables that cannot be read and one that can: both are named, in one window that stays
// until Esc, not only the first in the message box.
TEST(DbfInput, EveryUnreadableTableIsNamed) {
  ScratchDir dir;
  Bench b;
  const std::vector<dbf_test::RealTable> tables = dbf_test::realTables();
  const dbf_test::RealTable& good = tables.front();
  writeFile(dir.file(good.file), std::string(good.bytes.begin(), good.bytes.end()));
  writeFile(dir.file("BROKEN1.DBF"), "not a table");
  writeFile(dir.file("BROKEN2.DBF"), std::string(3, '\x03'));
  b.d.layout.dbfNames[1] = "BROKEN1";
  b.d.layout.dbfNames[2] = good.file.substr(0, good.file.size() - 4);
  b.d.layout.dbfNames[3] = "BROKEN2";
  b.d.layout.dbfDirectory = dir.path();
  b.d.layout.dbfDirSeparator = "/";
  b.d.settings.fieldListFile = "FIELDS.TXT";
  b.d.settings.messageTime = 0;
  std::string window;
  b.backend
      .call([&] {
        for (int r = 1; r <= 25; ++r) window += rowText(b.platform.screen, r) + "\n";
      })
      .key(keys::Esc);
  EXPECT_TRUE(prepareDbfInput(b.d));
  EXPECT_NE(window.find("DBF file(s) could not be read"), std::string::npos) << window;
  EXPECT_NE(window.find("BROKEN1.DBF"), std::string::npos) << window;
  EXPECT_NE(window.find("BROKEN2.DBF"), std::string::npos) << window;
}

}  // namespace
