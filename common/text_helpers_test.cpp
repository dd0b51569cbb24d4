/*
 * Checks the text helpers, the tokenizer and the directory searches by calling them with known
 * input. The text and tokenizer tests need nothing but literals, while the path tests run a Dos
 * against entries that the fixture creates in a scratch directory before each test. The bare drive
 * test also moves the working directory of the whole process, so it has to put it back when it is
 * done.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(TextHelpers, TextOperations) {
  struct Case {
    std::string got, want;
  };
  const std::string tab = "\t";
  // The helpers run while this table is built, and the loop below only compares. The input with
  // zero bytes gives its length, since a plain literal would end at the first zero.
  const Case cases[] = {
      {trim("  A B  "), "A B"},
      {trim(" \t\r\n\x01"), ""},
      {trim(std::string("\0x\0", 3)), "x"},
      {trim("\xA0x\xA0"), "\xA0x\xA0"},  // only codes 0 to 32 are blanks
      {collapseSpaces("A   B"), "A B"},
      {collapseSpaces("  A  "), " A "},
      {removeSpaces(" A B "), "AB"},
      {removeSpaces("A\tB"), "A\tB"},
      {deleteAll("abab", "ab"), "bb"},
      {deleteAll("aaab", "ab"), "b"},  // each deletion can make a new first occurrence
      {deleteAll("abc", ""), "abc"},
      {deleteAll("xyz", "q"), "xyz"},
      {upperCase("abz{`AZ\xE4"), "ABZ{`AZ\xE4"},
      {padChar("", '#', 5), "#####"},
      {padRight("ABCDEFGHIJK", 10), "ABCDEFGHIJK"},
      {padRight("AB", 4), "AB  "},
      {padChar("AB", '.', 0), "AB"},
      {padChar("AB", '.', -3), "AB"},
      {padRight("", 300), std::string(255, ' ')},
      {padLeftZeros("7", 3), "007"},
      {padLeftZeros(" 7", 3), "007"},
      {padLeftZeros("1234", 3), "1234"},
      {padLeftZeros(" 12", 3), " 12"},  // long enough: blanks stay
      {padLeftZeros("", 2), "00"},
  };
  // The index is printed because texts that differ only in blanks are hard to tell apart in a
  // failure message.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(TextHelpers, LowerCaseChar) {
  EXPECT_EQ(lowerCaseChar('A'), 'a');
  EXPECT_EQ(lowerCaseChar('z'), 'z');
  // '@' and '[' sit just before 'A' and just after 'Z', so they catch a range that is one too
  // wide.
  EXPECT_EQ(lowerCaseChar('@'), '@');
  EXPECT_EQ(lowerCaseChar('['), '[');
  EXPECT_EQ(lowerCaseChar('\xC4'), '\xC4');
}

TEST(TextHelpers, FirstCharNotIn) {
  EXPECT_EQ(firstCharNotIn("123", "0123456789"), 0);
  EXPECT_EQ(firstCharNotIn("12a", "0123456789"), 3);
  EXPECT_EQ(firstCharNotIn("", "0123456789"), 0);
  // With an empty set the very first character is already outside it.
  EXPECT_EQ(firstCharNotIn("x", ""), 1);
}

TEST(TextHelpers, InputIsCutTo255) {
  std::string longText(300, 'a');
  EXPECT_EQ(upperCase(longText), std::string(255, 'A'));
  // The cut comes before the trim: of these 258 characters 255 remain, the last one a blank, which
  // trim then removes.
  EXPECT_EQ(trim(std::string(254, 'x') + "   y"), std::string(254, 'x'));
  // The "b" is character 256 and is gone before the search starts.
  EXPECT_EQ(firstCharNotIn(std::string(255, 'a') + "b", "a"), 0);
}

TEST(Tokenizer, SplitAndGetTokens) {
  Tokenizer t;
  EXPECT_EQ(splitTokens(t, "A B C", ' '), 3);
  EXPECT_EQ(getToken(t, 1), "A");
  EXPECT_EQ(getToken(t, 2), "B");
  EXPECT_EQ(getToken(t, 3), "C");
  EXPECT_EQ(getToken(t, 4), "");
  EXPECT_EQ(getToken(t, 0), "");
  EXPECT_EQ(getToken(t, -1), "");
  EXPECT_EQ(t.ends[0], 0);
  EXPECT_EQ(t.ends[3], 6);  // the line length + 1

  // The same Tokenizer is split again, so the earlier count of 3 must not survive.
  EXPECT_EQ(splitTokens(t, "", ','), 1);
  EXPECT_EQ(getToken(t, 1), "");

  EXPECT_EQ(splitTokens(t, ",a,,bc,", ','), 5);
  const char* want[] = {"", "a", "", "bc", ""};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(getToken(t, k), want[k - 1]) << k;

  // Two blanks in a row are not merged: token 2 is the empty text between them, and NAME becomes
  // token 3.
  EXPECT_EQ(splitTokens(t, "CUST  NAME C 20 0", ' '), 6);
  EXPECT_EQ(getToken(t, 2), "");
  EXPECT_EQ(getToken(t, 3), "NAME");
  EXPECT_EQ(getToken(t, 6), "0");
}

TEST(Tokenizer, FullLengthLinesKeepTheirLastToken) {
  Tokenizer t;
  // The last token ends at position 256, one more than a byte can hold.
  std::string line = std::string(250, 'x') + " last";
  ASSERT_EQ(line.size(), 255u);
  EXPECT_EQ(splitTokens(t, line, ' '), 2);
  EXPECT_EQ(getToken(t, 2), "last");
  // 255 delimiters make 256 tokens: more than a byte counts.
  EXPECT_EQ(splitTokens(t, std::string(255, ';'), ';'), 256);
  EXPECT_EQ(getToken(t, 256), "");
  EXPECT_EQ(splitTokens(t, std::string(300, 'y'), ';'), 1);
  EXPECT_EQ(getToken(t, 1), std::string(255, 'y'));
}

TEST(Tokenizer, InstancesAreIndependent) {
  Tokenizer a, b;
  // Both lines are split before either is read, so shared state would make token 2 of a come out
  // as "y".
  splitTokens(a, "1,2", ',');
  splitTokens(b, "x y z", ' ');
  EXPECT_EQ(getToken(a, 2), "2");
  EXPECT_EQ(getToken(b, 2), "y");
}

class FoundTests : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.write("LAYOUT.SLF", "x");
    scratch.write(".hidden", "x");
    scratch.makeDir("Screens");
  }
  testkit::ScratchDir scratch{"found"};
  Dos dos;
  // Copied from scratch, so it must be declared after it.
  const std::string dir = scratch.path();
};

// The names differ in case from the files on disk, and both kinds of separator are used.
TEST_F(FoundTests, FileFoundTakesAnyEntry) {
  EXPECT_TRUE(fileFound(dos, dir + "\\layout.slf"));
  EXPECT_TRUE(fileFound(dos, dir + "/*.SLF"));
  EXPECT_TRUE(fileFound(dos, dir + "/.hidden"));
  EXPECT_TRUE(fileFound(dos, dir + "/SCREENS"));  // directories count too
  EXPECT_FALSE(fileFound(dos, dir + "/none.slf"));
  EXPECT_FALSE(fileFound(dos, dir + "/nodir/x"));
}

TEST_F(FoundTests, DirectoryFound) {
  EXPECT_TRUE(directoryFound(dos, dir + "\\screens\\"));
  EXPECT_TRUE(directoryFound(dos, dir + "/Screens"));
  EXPECT_TRUE(directoryFound(dos, dir + "/LAYOUT.SLF"));  // an ordinary file satisfies the search
  EXPECT_FALSE(directoryFound(dos, dir + "/missing"));
  // Path not found counts as found only for a root, so a path below a missing directory stays
  // false.
  EXPECT_FALSE(directoryFound(dos, dir + "/missing/deeper"));
  EXPECT_TRUE(directoryFound(dos, "C:" + dir));
  EXPECT_TRUE(directoryFound(dos, "\\"));  // the root of the current drive
  EXPECT_TRUE(directoryFound(dos, "/"));
}

TEST_F(FoundTests, BareDriveTestsTheCurrentDirectory) {
  // Called with a null buffer, getcwd allocates the result, which is why it is freed at the end.
  char* before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir((dir + "/Screens").c_str()), 0);
  // The trailing separator is dropped first, so this takes the same way through directoryFound as
  // "C:" does.
  EXPECT_TRUE(directoryFound(dos, "C:\\"));
  EXPECT_TRUE(directoryFound(dos, "C:"));
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_TRUE(directoryFound(dos, "C:"));  // the root: path not found counts as found
  ASSERT_EQ(chdir(before), 0);
  free(before);
}

}  // namespace
