/*
 * Checks that field properties survive being written as text and read back, that a damaged text
 * loses only its bad lines, and that values which would end a generated code line early are
 * refused. Each test builds its input in memory, so neither a file on disk nor the order of the
 * tests matters. The first two pass a PropertyFile through writer and parser; the last asks the
 * value check directly.
 */
#include "common/property_file.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyFile, WritesOneFieldALineAndReadsItBack) {
  PropertyFile file;
  file.areas.push_back({3, "CUST", "CUSTOMER.DBF"});
  file.fields.push_back({1, "CUSTNO", {{"picture", "999999"}, {"valid", "cCUSTNO > 0"}}});
  // The message literal is split after \x81 because a C++ hex escape takes every hex digit that
  // follows, and the b and e of "ber" are hex digits.
  file.fields.push_back({4,
                         "CITY",
                         {{"function", "@!"},
                          {"message",
                           "Say \"where\" \\ \x81"
                           "ber"}}});
  file.fields.push_back({5, "EMPTY", {}});                   // no properties: no line
  file.fields.push_back({6, "MY NAME", {{"when", ".T."}}});  // a name with a blank is quoted
  const std::string text = propertyFileText(file);
  EXPECT_EQ(text,
            "* Kovar field properties: one field a line, beside the layout of the same name.\r\n"
            "area 3 CUST \"CUSTOMER.DBF\"\r\n"
            "field 1 CUSTNO picture=\"999999\" valid=\"cCUSTNO > 0\"\r\n"
            "field 4 CITY function=\"@!\" message=\"Say \\\"where\\\" \\\\ \\x81"
            "ber\"\r\n"
            "field 6 \"MY NAME\" when=\".T.\"\r\n");
  PropertyFile back;
  std::vector<PropertyFileError> errors;
  ASSERT_TRUE(parsePropertyFile(text, back, errors));
  ASSERT_EQ(back.areas.size(), 1u);
  EXPECT_EQ(back.areas[0].file, "CUSTOMER.DBF");
  // Four fields went in and three come back, since field 5 left no line. Index 1 is therefore
  // field 4 and index 2 is field 6.
  ASSERT_EQ(back.fields.size(), 3u);
  EXPECT_EQ(back.fields[2].name, "MY NAME");
  EXPECT_EQ(back.fields[1].value("message"),
            "Say \"where\" \\ \x81"
            "ber");
  EXPECT_EQ(propertyFileText(back), text);
}

TEST(PropertyFile, BadLinesAreLeftOutAndNamed) {
  const std::string text =
      "* comment\n"
      "\n"
      "field 2 NAME when=\".T.\" picture=\"@!\"\n"  // any key order, read in the written order
      "field x NAME picture=\"X\"\n"
      "field 3 NAME colour=\"W+/B\n"
      "field 4 NAME size=\"3\"\n"
      "field 5 NAME valid=\"(a > 1\"\n"
      "area 30 X \"X.DBF\"\n"
      "box 1\n"
      "field 2 NAME picture=\"999\"\n";  // a later line for the same field wins
  PropertyFile file;
  std::vector<PropertyFileError> errors;
  EXPECT_FALSE(parsePropertyFile(text, file, errors));
  ASSERT_EQ(file.fields.size(), 1u);
  EXPECT_EQ(file.fields[0].values,
            (std::vector<std::pair<std::string, std::string>>{{"picture", "999"}}));
  std::vector<int> lines;
  for (const auto& e : errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(errors[2].message, "unknown property size");
  EXPECT_EQ(errors[3].message, "valid: unbalanced (");
}

TEST(PropertyFile, ValuesThatWouldBreakTheCodeAreRefused) {
  struct Case {
    const char* key;
    std::string value;
    bool fine;
  };
  // Brackets must match in kind as well as number, so "(aQTY > 0]" fails. The last case has
  // neither control characters nor brackets; its 201 characters alone get it refused.
  const Case cases[] = {
      {"valid", "aQTY > 0 .AND. aQTY < 100", true},
      {"valid", "!EMPTY(aNAME)", true},
      {"valid", "aCODE $ \"AB(\"", true},  // a bracket inside quotes counts for nothing
      {"valid", "LEN(TRIM(aNAME)) > 2", true},
      {"valid", "{|| .T.}", true},
      {"when", "aARR[1] == 'x;'", true},
      {"valid", "(aQTY > 0", false},
      {"valid", "aQTY > 0)", false},
      {"valid", "(aQTY > 0]", false},
      {"valid", "aNAME == \"x", false},
      {"valid", "aNAME == 'x", false},
      {"valid", "aQTY > 0; QUIT", false},
      {"valid", "aQTY > 0 // positive", false},
      {"when", "aQTY > 0 && note", false},
      {"when", "/* x */ .T.", false},
      {"rangelow", "1", true},
      {"rangehigh", "CTOD(\"31.12.2030\"", false},
      {"valid", std::string("a\nb"), false},
      {"message", std::string("two\r\nlines"), false},
      {"message", "unbalanced \" quote ( is a text", true},  // texts are quoted by the generator
      {"picture", "@! XXXX", true},
      {"picture", std::string(201, '9'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(propertyValueProblem(c.key, c.value).empty(), c.fine) << c.key << "=" << c.value;
}

}  // namespace
