/*
 * Checks the DBF header parser on built files, cut files and plain text, and then the field lister
 * that runs on top of it. The parser tests work on bytes in memory, with buildDbf turning a
 * DbfSpec into a file image. The lister tests write real files to a scratch directory, name them
 * in LIST.TMP, and look at the returned counts, the error text and the output file. The line
 * format that both rely on is pinned first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/dbf_header.h"
#include "common/dbf_lister.h"
#include "common/dbf_test_bytes.h"
#include "common/field_line.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace dbf_test;

// Writes each field as in "NAME/C20.0 ", so one string comparison covers names, types, lengths,
// decimals and order. The trailing blank is part of the expected strings.
std::string names(const DbfHeader& h) {
  std::string r;
  for (const DbfField& f : h.fields)
    r += f.name + "/" + f.type + std::to_string(f.length) + "." + std::to_string(f.decimals) + " ";
  return r;
}

TEST(FieldLine, FormatsLikeTheFieldListFile) {
  EXPECT_EQ(formatFieldLine("CUST", "NAME", 'C', 20, 0), " CUST->NAME C 20  0  ");
  // Alias, arrow and name share a column ten wide: "A->ID" takes five and gets five blanks. A
  // longer pair, as in the next case, is not cut but pushes the rest to the right.
  EXPECT_EQ(formatFieldLine("A", "ID", 'N', 5, 0), " A->ID      N 5   0  ");
  // The whole 10-character name: the generated code must name the field as the table does.
  EXPECT_EQ(formatFieldLine("CUST", "CUSTOMERID", 'C', 8, 0), " CUST->CUSTOMERID C 8   0  ");
  // The longest classic line: a blank, 8 + 2 + 10 for the pair, a blank, the type, a blank, then
  // two numbers three wide with a blank between them, 1 + 20 + 3 + 3 + 1 + 3 = 31.
  EXPECT_EQ(formatFieldLine("CUSTOMER", "CUSTOMERID", 'N', 255, 255).size(), 31u);
  // Control bytes from a damaged header never split the line, wherever they stand.
  EXPECT_EQ(formatFieldLine("A", "X\r\nY", 'C', 1, 0), " A->X__Y    C 1   0  ");
  EXPECT_EQ(formatFieldLine("A\x1A", "\x7F", 'C', 1, 0), " A_->_      C 1   0  ");
  EXPECT_EQ(formatFieldLine("A", "X", '\n', 1, 0), " A->X       _ 1   0  ");
  // Any other type byte is written as it is.
  EXPECT_EQ(formatFieldLine("A", "X", '7', 8, 0), " A->X       7 8   0  ");
  // 0xE1 is negative where char is signed, so a plain "less than 32" test for control bytes would
  // replace it by mistake.
  EXPECT_EQ(formatFieldLine("A", "X", '\xE1', 8, 0), " A->X       \xE1 8   0  ");
}

// One file to build and what the parser must say of it. The fields string is in the form names()
// gives, and is empty for each status other than Fields.
struct HeaderCase {
  const char* name;
  DbfSpec shape;
  DbfHeaderStatus status;
  std::string fields;
  bool headerLengthDisagrees = false;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class DbfHeaders : public ::testing::TestWithParam<HeaderCase> {};

// headerLengthDisagrees() is false for any status but Fields, so the cases with a broken list
// leave that flag at its default.
TEST_P(DbfHeaders, ListsTheDescriptorsUpToTheTerminator) {
  const HeaderCase& c = GetParam();
  Bytes file = buildDbf(c.shape);
  DbfHeader h = parseDbfHeader(file.data(), file.size());
  EXPECT_EQ(h.status, c.status);
  EXPECT_EQ(names(h), c.fields);
  EXPECT_EQ(h.headerLengthDisagrees(), c.headerLengthDisagrees);
}

// Has to agree with kCust from the test bytes header: a field changed there must be changed here
// too.
const std::string kCustFields = "NAME/C20.0 AMOUNT/N10.2 PAID/L1.0 ";
using S = DbfHeaderStatus;

// The two Visual FoxPro cases differ in bit 0 of the flags byte: 0x05 has it set, so _NullFlags is
// left out, while 0x0C has it clear, so ID stays. CUSTOMER_NUMBER has 15 characters, more than the
// 11 a classic descriptor holds, so it comes out whole only through the dBASE 7 layout. The lambda
// at the end makes the case names part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, DbfHeaders,
    ::testing::Values(
        HeaderCase{"DBase3", shape(0x03, kCust), S::Fields, kCustFields},
        HeaderCase{"DBase3Memo", shape(0x83, kCust), S::Fields, kCustFields},
        HeaderCase{"DBase4Memo", shape(0x8B, kCust), S::Fields, kCustFields},
        HeaderCase{"FoxProMemo", shape(0xF5, kCust), S::Fields, kCustFields},
        HeaderCase{"VisualFoxPro",
                   with(shape(0x30, {{"NAME", 'C', 20, 0},
                                     {"WHEN", 'T', 8, 0},
                                     {"_NullFlags", '0', 1, 0, 0x05}}),
                        [](DbfSpec& s) { s.backlink = 263; }),
                   S::Fields, "NAME/C20.0 WHEN/T8.0 "},
        HeaderCase{
            "VisualFoxProAutoinc",
            with(shape(0x31, {{"ID", 'I', 4, 0, 0x0C}}), [](DbfSpec& s) { s.backlink = 263; }),
            S::Fields, "ID/I4.0 "},
        HeaderCase{"DBase7",
                   with(shape(0x04, {{"CUSTOMER_NUMBER", 'N', 9, 0}, {"NOTE", 'M', 10, 0}}),
                        [](DbfSpec& s) { s.dbase7 = true; }),
                   S::Fields, "CUSTOMER_NUMBER/N9.0 NOTE/M10.0 "},
        HeaderCase{"TenCharacterNameKept", shape(0x03, {{"CUSTOMERID", 'C', 8, 0}}), S::Fields,
                   "CUSTOMERID/C8.0 "},
        HeaderCase{"ElevenBytesWithoutZero", shape(0x03, {{"ABCDEFGHIJK", 'C', 8, 0}}), S::Fields,
                   "ABCDEFGHIJK/C8.0 "},
        HeaderCase{"BlankPaddedName", shape(0x03, {{"CITY       ", 'C', 8, 0}}), S::Fields,
                   "CITY/C8.0 "},
        HeaderCase{"NoDescriptors", shape(0x03, {}), S::Fields, ""},
        HeaderCase{"AnyVersionByte", shape(0x41, kCust), S::Fields, kCustFields},
        HeaderCase{"AnyTypeByte",
                   shape(0x03, {{"A", '7', 8, 0}, {"B", '\x01', 1, 0}, {"C", '\xFF', 2, 0}}),
                   S::Fields,
                   "A/78.0 B/\x01"
                   "1.0 C/\xFF"
                   "2.0 "},
        HeaderCase{"HeaderLengthEndsInsideTheDescriptors",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.headerLength = 32 + 32 + 1; }),
                   S::Fields, kCustFields, true},
        HeaderCase{"HeaderLengthOfThePrefixAlone",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.headerLength = 32; }), S::Fields,
                   kCustFields, true},
        HeaderCase{"HeaderLengthPastTheFile",
                   with(shape(0x03, kCust),
                        [](DbfSpec& s) {
                          // With no records the file is far shorter than 60000 bytes. The fields
                          // must still be listed, since the 0x0D is there; only the disagreement
                          // is reported.
                          s.headerLength = 60000;
                          s.records = 0;
                        }),
                   S::Fields, kCustFields, true},
        HeaderCase{"HeaderLengthCountsPadding",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.padding = 1; }), S::Fields,
                   kCustFields},
        HeaderCase{"NoTerminator",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.terminator = false; }),
                   S::Unterminated, ""},
        HeaderCase{"NoTerminatorHeaderOnlyFile",
                   with(shape(0x03, kCust),
                        [](DbfSpec& s) {
                          s.terminator = false;
                          s.records = 0;
                          // The file ends at byte 128, exactly after the third descriptor, so the
                          // walk stops because no byte is left. The next case ends at 116, inside
                          // the descriptor that starts at 96, and takes the other check for the
                          // end of the data.
                          s.cutTo = 32 + 3 * 32;
                        }),
                   S::Unterminated, ""},
        HeaderCase{"TruncatedInADescriptor",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 32 + 2 * 32 + 20; }),
                   S::Unterminated, ""},
        HeaderCase{"ZerosInsteadOfTerminator",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.trailing = Bytes(40, 0); }),
                   S::NamelessField, ""},
        HeaderCase{"ShorterThanAHeader", with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 20; }),
                   S::TooShort, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DbfHeaderParse, TextFilesGiveNoFields) {
  const std::string texts[] = {
      "Hello, this is not a table at all, just words and more words in a row.",
      "C:\\DATA\\CUST.DBF is where the table lives; this line is long enough to matter.",
      std::string(2000, 'c'),
  };
  // None of the texts holds a 0x0D, and even the 2000 bytes stay below the search limit, so each
  // walk runs out of data and gives Unterminated, not Endless.
  for (const std::string& t : texts) {
    DbfHeader h = parseDbfHeader(reinterpret_cast<const uint8_t*>(t.data()), t.size());
    EXPECT_EQ(h.status, DbfHeaderStatus::Unterminated) << t.substr(0, 20);
    EXPECT_TRUE(h.fields.empty());
  }
  // A null pointer is allowed with size 0, because the size is tested before the first byte is
  // read.
  DbfHeader empty = parseDbfHeader(nullptr, 0);
  EXPECT_EQ(empty.status, DbfHeaderStatus::TooShort);
}

// A file much longer than any header, with no 0x0D where one could end the descriptors.
TEST(DbfHeaderParse, TheSearchForTheTerminatorIsBounded) {
  // The walk passes 2047 descriptors named "AAAAAAAAAAA" and stops at offset 65536. The empty list
  // expected below therefore also shows that fields already gathered are thrown away.
  Bytes file(200000, 'A');
  file[0] = 0x03;
  DbfHeader h = parseDbfHeader(file.data(), file.size());
  EXPECT_EQ(h.status, DbfHeaderStatus::Endless);
  EXPECT_TRUE(h.fields.empty());
}

// Every prefix of a real header parses in one pass; only one that holds the 0x0D lists fields.
TEST(DbfHeaderParse, EveryCutOfAFileIsSafe) {
  Bytes file = buildDbf(with(shape(0x30, kCust), [](DbfSpec& s) { s.backlink = 263; }));
  // Offset 128 is the index of the 0x0D itself, so a cut must be at least 129 bytes long to hold
  // it. That is why the checks use n > terminatorAt, not >=.
  const size_t terminatorAt = 32 + 3 * 32;
  for (size_t n = 0; n <= file.size(); ++n) {
    DbfHeader h = parseDbfHeader(file.data(), n);
    EXPECT_EQ(h.status == DbfHeaderStatus::Fields, n > terminatorAt) << n;
    EXPECT_EQ(h.fields.size(), n > terminatorAt ? 3u : 0u) << n;
  }
}

// scratch must stay declared before dir, whose initialiser calls scratch.path(); members are set
// up in the order of their declaration. GoogleTest makes a new fixture for each test, so no test
// sees the files of another.
class ListerDir : public ::testing::Test {
 protected:
  testkit::ScratchDir scratch{"dbf_lister"};
  const std::string dir = scratch.path();
  std::string path(const std::string& name) const { return scratch.file(name); }
  void put(const std::string& name, const Bytes& b) { scratch.write(name, b); }
  std::string read(const std::string& name) { return scratch.read(name); }
};

TEST_F(ListerDir, InProcessCallCountsTheLines) {
  put("CUST.DBF", buildDbf(shape(0x03, kCust)));
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the list
  // before the lister opens it. A named stream would need an explicit close.
  std::ofstream(path("LIST.TMP")) << path("CUST.DBF") << "\n";
  Dos dos;
  std::ostringstream err;
  DbfListResult r = listDbfFields(dos, path("LIST.TMP"), path("F.TXT"), err);
  EXPECT_TRUE(r.listOpened);
  EXPECT_TRUE(r.outputCreated);
  EXPECT_EQ(r.fieldLines, 3);
}

// Files whose bytes cannot be a table: each is refused with what is wrong, and the run goes on.
TEST_F(ListerDir, WhatCannotBeATableIsRefusedWithTheReason) {
  // 70000 bytes reach past the 65536-byte search limit. A file of 65536 bytes or fewer would run
  // out of data first and give the message about the end of the file instead.
  Bytes endless(70000, 'A');
  endless[0] = 0x03;
  // The 0x0D here stands at index 51 and does not count, since it is looked for only where a
  // descriptor would start: at 32, 64 and so on. The descriptor at 32 would need 64 bytes and the
  // text has 53, so it is refused as unterminated.
  const std::string text = "just some words in a file that claims to be a table\r\n";
  const struct {
    const char* file;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"EMPTY.DBF", {}, "EMPTY.DBF: the file ends inside the 32-byte header"},
      {"SHORT.DBF", buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 20; })),
       "SHORT.DBF: the file ends inside the 32-byte header"},
      {"TEXT.DBF", Bytes(text.begin(), text.end()),
       "TEXT.DBF: no field descriptors end before the end of the file"},
      {"CUT.DBF",
       buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 32 + 2 * 32 + 20; })),
       "CUT.DBF: no field descriptors end before the end of the file"},
      {"NOTERM.DBF", buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.terminator = false; })),
       "NOTERM.DBF: no field descriptors end before the end of the file"},
      {"ENDLESS.DBF", endless,
       "ENDLESS.DBF: no field descriptors end within the first 65536 bytes"},
      {"NONAME.DBF", buildDbf(shape(0x03, {{"NAME", 'C', 20, 0}, {"", 'N', 10, 2}})),
       "NONAME.DBF: field descriptor 2 has no name"},
  };
  // The good CUST.DBF comes after the bad file in each list, so its three lines show that the run
  // went on past the refusal.
  for (const auto& c : cases) {
    put(c.file, c.bytes);
    put("CUST.DBF", buildDbf(shape(0x03, kCust)));
    std::ofstream(path("LIST.TMP"), std::ios::trunc) << path(c.file) << "\n"
                                                     << path("CUST.DBF") << "\n";
    // Without this the output of the case before would still be there. On the first round there is
    // nothing to remove, and the call then returns false without throwing.
    std::filesystem::remove(path("F.TXT"));
    Dos dos;
    std::ostringstream err;
    DbfListResult r = listDbfFields(dos, path("LIST.TMP"), path("F.TXT"), err);
    // Compared whole, not searched: a second message, such as one about CUST.DBF, would fail the
    // test as well.
    EXPECT_EQ(err.str(), dir + "/" + c.message + "\n");
    EXPECT_EQ(r.fieldLines, 3) << c.file;
  }
}

// A list that cannot be read to its end is said and leaves the old field list file alone: a
// list cut short would silently replace it with fewer fields.
TEST_F(ListerDir, ListReadErrorKeepsTheOldOutput) {
  put("CUST.DBF", buildDbf(shape(0x03, kCust)));
  std::ofstream(path("LIST.TMP")) << path("CUST.DBF") << "\n" << path("CUST.DBF") << "\n";
  std::ofstream(path("F.TXT")) << "OLD\r\n";
  Dos dos;
  int lineReads = 0;
  // Only the second read of LIST.TMP fails. The && stops early for other operations and files, so
  // lineReads counts reads of the list alone and those of CUST.DBF do not shift the point of
  // failure.
  dos.fault = [&](DosOp op, const std::string& host) {
    return op == DosOp::Read && host.find("LIST.TMP") != std::string::npos && ++lineReads == 2
               ? DosResult::DiskReadError
               : DosResult::Ok;
  };
  std::ostringstream err;
  DbfListResult r = listDbfFields(dos, path("LIST.TMP"), path("F.TXT"), err);
  EXPECT_TRUE(r.listFailed);
  EXPECT_NE(err.str().find("Cannot read the DBF list file"), std::string::npos);
  EXPECT_EQ(read("F.TXT"), "OLD\r\n");
  // The three are CUST.DBF, LIST.TMP and F.TXT. The empty braces make the end iterator of the
  // directory walk.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}),
            3);  // no scratch file left
}

}  // namespace
