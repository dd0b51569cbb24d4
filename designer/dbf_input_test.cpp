// The designer's DBF input lists what nostrim lists: the same tables give the same field list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dbf_test_bytes.h"
#include "designer/dbf_input.h"
#include "designer/test_support.h"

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
}

}  // namespace
