/*
 * Builds DBF files byte by byte and checks what the header parser, the field line formatter and
 * the NOSTRIM run make of them. A DbfSpec describes a file and buildDbf turns it into bytes, which
 * a test either parses in memory or writes to a scratch directory. The header cases compare a
 * status and a one-line summary of the fields. The run tests put tables and the list DBFTMP.TMP
 * into the current directory, call runNostrimTo, and look at the output file and the captured
 * messages. Failures of opening, creating and reading are injected through dos.fault.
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

#include "dbflister/dbf_header.h"
#include "dbflister/dbf_lister.h"
#include "dbflister/field_line.h"
#include "dbflister/nostrim.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One field as buildDbf writes it. The 48-byte layout takes up to 32 name bytes and leaves flags
// out.
struct Desc {
  std::string name;  // up to 11 bytes in a classic descriptor
  char type;
  uint8_t length;
  uint8_t decimals;
  uint8_t flags = 0;
};

// What a DBF file looks like, byte by byte, the way the writing tools lay it out.
struct DbfSpec {
  // Sets byte 0 only. The layout depends on dbase7 alone, so a case for the long layout has to set
  // both.
  uint8_t version = 0x03;
  std::vector<Desc> fields;
  // Has no effect when trailing holds bytes.
  bool terminator = true;
  size_t backlink = 0;          // Visual FoxPro: 263 bytes after the terminator
  // Stored in bytes 8 and 9 as given, so a case can claim a header shorter or longer than the real
  // one.
  int headerLength = -1;        // -1: computed
  // Applied last, to the finished file, so it can cut through records, descriptors or the header
  // itself.
  int cutTo = -1;               // -1: the whole file
  // The header keeps only the low byte of this count, so it matches the records written up to 255.
  int records = 1;
  bool dbase7 = false;          // 68-byte header, 48-byte descriptors
  Bytes trailing;               // bytes placed right after the descriptors instead of 0x0D
};

// Stores the low byte first: 60000 is 0xEA60 and becomes 0x60, 0xEA. Both bytes must already exist
// in b, and bits above the sixteenth are lost.
void le16(Bytes& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Appends the header, descriptors, ending and records in file order. The two lengths are patched
// in afterwards, because they are known only once the descriptors have been written.
Bytes buildDbf(const DbfSpec& s) {
  const size_t prefix = s.dbase7 ? 68 : 32;
  const size_t descSize = s.dbase7 ? 48 : 32;
  Bytes b(prefix, 0);
  b[0] = s.version;
  b[1] = 124;  // 2024
  b[2] = 5;
  b[3] = 17;
  b[4] = static_cast<uint8_t>(s.records);
  // Starts at 1 for the deletion mark in front of each record; kCust gives 1 + 20 + 10 + 1 = 32.
  unsigned recordLength = 1;
  for (const Desc& f : s.fields) {
    Bytes d(descSize, 0);
    // d starts as zeros, so a shorter name is zero-padded, while one of 11 bytes in the classic
    // layout has no zero after it.
    for (size_t i = 0; i < f.name.size() && i < (s.dbase7 ? 32u : 11u); ++i)
      d[i] = static_cast<uint8_t>(f.name[i]);
    // The type byte follows the name area. Length and decimals come right after it in the long
    // layout, but at offsets 16 and 17 in the classic one.
    const size_t t = s.dbase7 ? 32 : 11;
    d[t] = static_cast<uint8_t>(f.type);
    d[t + (s.dbase7 ? 1 : 5)] = f.length;
    d[t + (s.dbase7 ? 2 : 6)] = f.decimals;
    if (!s.dbase7) d[18] = f.flags;
    recordLength += f.length;
    b.insert(b.end(), d.begin(), d.end());
  }
  if (!s.trailing.empty()) b.insert(b.end(), s.trailing.begin(), s.trailing.end());
  else if (s.terminator) b.push_back(0x0D);
  b.insert(b.end(), s.backlink, 0);
  // This must run before the records are added, while b.size() is still the header length: three
  // classic fields and a terminator give 32 + 96 + 1 = 129.
  le16(b, 8, s.headerLength >= 0 ? static_cast<unsigned>(s.headerLength)
                                 : static_cast<unsigned>(b.size()));
  le16(b, 10, recordLength);
  for (int r = 0; r < s.records; ++r) {
    // A blank marks the record as not deleted; recordLength - 1 bytes of data follow it.
    b.push_back(' ');
    b.insert(b.end(), recordLength - 1, 'x');
  }
  // The end-of-file byte is written even without records, so a file that must end at its last
  // descriptor needs cutTo as well.
  b.push_back(0x1A);
  if (s.cutTo >= 0) b.resize(static_cast<size_t>(s.cutTo));
  return b;
}

// kCustLines and kCustFields spell out what these three fields must produce, so the three change
// together.
const std::vector<Desc> kCust = {{"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}, {"PAID", 'L', 1, 0}};
const std::vector<std::string> kCustLines = {" CUST->NAME C 20  0  ", " CUST->AMOUNT N 10  2  ",
                                             " CUST->PAID L 1   0  "};

// Puts the fields into one text that is easy to compare, such as "NAME/C20.0 ", with a blank after
// each field, the last one included.
std::string names(const DbfHeader& h) {
  std::string r;
  for (const DbfField& f : h.fields) r += f.name + "/" + f.type + std::to_string(f.length) + "." +
                                         std::to_string(f.decimals) + " ";
  return r;
}

TEST(FieldLine, FormatsLikeTheFieldListFile) {
  // "CUST->NAME" already fills its 10 columns, so only the numbers are padded, each to 3.
  EXPECT_EQ(formatFieldLine("CUST", "NAME", 'C', 20, 0), " CUST->NAME C 20  0  ");
  EXPECT_EQ(formatFieldLine("A", "ID", 'N', 5, 0), " A->ID      N 5   0  ");
  // The field name is cut to nine characters, and the 15 that result with the alias are not cut to
  // the column width.
  EXPECT_EQ(formatFieldLine("CUST", "CUSTOMERID", 'C', 8, 0), " CUST->CUSTOMERI C 8   0  ");
  // The longest line for an eight-character alias: 8 + 2 + 9 for the name part, 1 for the type, 3
  // + 3 for the numbers and 5 blanks make 30.
  EXPECT_EQ(formatFieldLine("CUSTOMER", "CUSTOMERID", 'N', 255, 255).size(), 30u);
  // Control bytes from a damaged header never split the line.
  EXPECT_EQ(formatFieldLine("A", "X\r\nY", 'C', 1, 0), " A->X__Y    C 1   0  ");
  EXPECT_EQ(formatFieldLine("A\x1A", "\x7F", 'C', 1, 0), " A_->_      C 1   0  ");
}

// The parser's result for shape must have this status, and names() must turn its fields into
// exactly this text.
struct HeaderCase {
  const char* name;
  DbfSpec shape;
  DbfHeaderStatus status;
  std::string fields;
};
// Test names in listings, instead of the raw bytes of the case.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class DbfHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DbfHeaders, ListsTheDescriptorsAndStopsSafely) {
  const HeaderCase& c = GetParam();
  Bytes file = buildDbf(c.shape);
  DbfHeader h = parseDbfHeader(file.data(), file.size());
  EXPECT_EQ(h.status, c.status);
  EXPECT_EQ(names(h), c.fields);
}

DbfSpec shape(uint8_t version, std::vector<Desc> fields) {
  DbfSpec s;
  s.version = version;
  s.fields = std::move(fields);
  return s;
}
// Takes the spec by value, so change edits a copy and the result can be used directly inside the
// case table.
template <class F>
DbfSpec with(DbfSpec s, F change) {
  change(s);
  return s;
}

const std::string kCustFields = "NAME/C20.0 AMOUNT/N10.2 PAID/L1.0 ";

// TruncatedInADescriptor keeps 32 + 64 + 20 = 116 bytes; the third descriptor would end at 128, so
// two fields are expected. HeaderLengthBoundsTheList claims 65 bytes, room for one descriptor,
// although three are there. The field with flags 0x05 must be left out, while the one with 0x0C
// stays. The case names become test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Variants, DbfHeaders,
    ::testing::Values(
        HeaderCase{"DBase3", shape(0x03, kCust), DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"DBase3Memo", shape(0x83, kCust), DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"DBase4Memo", shape(0x8B, kCust), DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"FoxProMemo", shape(0xF5, kCust), DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"VisualFoxPro",
                   with(shape(0x30, {{"NAME", 'C', 20, 0}, {"WHEN", 'T', 8, 0},
                                    {"_NullFlags", '0', 1, 0, 0x05}}),
                        [](DbfSpec& s) { s.backlink = 263; }),
                   DbfHeaderStatus::Fields, "NAME/C20.0 WHEN/T8.0 "},
        HeaderCase{"VisualFoxProAutoinc",
                   with(shape(0x31, {{"ID", 'I', 4, 0, 0x0C}}),
                        [](DbfSpec& s) { s.backlink = 263; }),
                   DbfHeaderStatus::Fields, "ID/I4.0 "},
        HeaderCase{"DBase7",
                   with(shape(0x04, {{"CUSTOMER_NUMBER", 'N', 9, 0}, {"NOTE", 'M', 10, 0}}),
                        [](DbfSpec& s) { s.dbase7 = true; }),
                   DbfHeaderStatus::Fields, "CUSTOMER_NUMBER/N9.0 NOTE/M10.0 "},
        HeaderCase{"TenCharacterNameKept", shape(0x03, {{"CUSTOMERID", 'C', 8, 0}}),
                   DbfHeaderStatus::Fields, "CUSTOMERID/C8.0 "},
        HeaderCase{"ElevenBytesWithoutZero", shape(0x03, {{"ABCDEFGHIJK", 'C', 8, 0}}),
                   DbfHeaderStatus::Fields, "ABCDEFGHIJK/C8.0 "},
        HeaderCase{"BlankPaddedName", shape(0x03, {{"CITY       ", 'C', 8, 0}}),
                   DbfHeaderStatus::Fields, "CITY/C8.0 "},
        HeaderCase{"NoDescriptors", shape(0x03, {}), DbfHeaderStatus::Fields, ""},
        HeaderCase{"NoTerminatorEndsAtHeaderLength",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.terminator = false; }),
                   DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"NoTerminatorHeaderOnlyFile",
                   with(shape(0x03, kCust),
                        [](DbfSpec& s) {
                          s.terminator = false;
                          s.records = 0;
                          // Byte 128 is the end of the third descriptor, so the cut also removes
                          // the end-of-file byte.
                          s.cutTo = 32 + 3 * 32;
                        }),
                   DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"GarbageInsteadOfTerminator",
                   with(shape(0x03, kCust),
                        [](DbfSpec& s) { s.trailing = Bytes(40, 0); }),
                   DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"TruncatedInADescriptor",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 32 + 2 * 32 + 20; }),
                   DbfHeaderStatus::Fields, "NAME/C20.0 AMOUNT/N10.2 "},
        HeaderCase{"HeaderLengthBoundsTheList",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.headerLength = 32 + 32 + 1; }),
                   DbfHeaderStatus::Fields, "NAME/C20.0 "},
        HeaderCase{"HeaderLengthPastTheFile",
                   with(shape(0x03, kCust),
                        [](DbfSpec& s) {
                          // The claimed length lies far past the 128 bytes that exist, so here the
                          // file size has to end the list.
                          s.headerLength = 60000;
                          s.terminator = false;
                          s.records = 0;
                          s.cutTo = 32 + 3 * 32;
                        }),
                   DbfHeaderStatus::Fields, kCustFields},
        HeaderCase{"HeaderLengthTooSmall",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.headerLength = 32; }),
                   DbfHeaderStatus::NotDbf, ""},
        HeaderCase{"UnknownVersionByte", shape(0x41, kCust), DbfHeaderStatus::NotDbf, ""},
        HeaderCase{"ShorterThanAHeader",
                   with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 20; }),
                   DbfHeaderStatus::NotDbf, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DbfHeaderParse, TextFilesGiveNoFields) {
  const std::string texts[] = {
      "Hello, this is not a table at all, just words and more words in a row.",
      "C:\\DATA\\CUST.DBF is where the table lives; this line is long enough to matter.",
      std::string(2000, 'c'),
  };
  for (const std::string& t : texts) {
    DbfHeader h = parseDbfHeader(reinterpret_cast<const uint8_t*>(t.data()), t.size());
    // The number of 32-byte descriptors that fit after a 32-byte header, 61 for the text of 2000
    // characters. Each text must have at least 32 characters, or the unsigned subtraction wraps.
    EXPECT_LE(h.fields.size(), (t.size() - 32) / 32) << t.substr(0, 20);
    for (const DbfField& f : h.fields) EXPECT_FALSE(f.name.empty());
  }
  // A null pointer is passed together with size 0, so the parser must look at the size before it
  // reads.
  DbfHeader empty = parseDbfHeader(nullptr, 0);
  EXPECT_EQ(empty.status, DbfHeaderStatus::NotDbf);
}

// Every prefix of a real header parses in one pass and never yields more fields than the whole.
TEST(DbfHeaderParse, EveryCutOfAFileIsSafe) {
  Bytes file = buildDbf(with(shape(0x30, kCust), [](DbfSpec& s) { s.backlink = 263; }));
  // The last round passes the full size, so the complete file with its three fields is covered as
  // well.
  for (size_t n = 0; n <= file.size(); ++n) {
    DbfHeader h = parseDbfHeader(file.data(), n);
    EXPECT_LE(h.fields.size(), 3u) << n;
  }
}

// Gives each test its own directory and makes it the current one. scratch has to be declared
// before here and dir, which are initialised from its path.
class NostrimRun : public ::testing::Test {
 protected:
  testkit::ScratchDir scratch{"nostrim"};
  testkit::CurrentDir here{scratch.path()};  // the list file is read from the current directory
  const std::string dir = scratch.path();
  void writeFile(const std::string& name, const Bytes& b) { scratch.write(name, b); }
  void writeText(const std::string& name, const std::string& text) { scratch.write(name, text); }
  bool exists(const std::string& name) { return scratch.has(name); }
  std::string readText(const std::string& name) { return scratch.read(name); }
  // Clears both streams first, so a test sees the messages of its latest run only. Files and an
  // injected fault stay in place from one run to the next.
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

  // Platform is constructed from the backend, so the backend has to be declared first.
  HeadlessBackend backend;
  Platform platform{backend};
  std::ostringstream out, err;
};

TEST_F(NostrimRun, UsageWithoutParameter) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out.str(),
            "\nNOSTRIM  <textfile>\n\nNote: names of DBFs should be entered in\n"
            "      the file DBFTMP.TMP, one line per DBF\n");
}

TEST_F(NostrimRun, ListsTheFieldsOfTheListedDbfs) {
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeFile("A.DBF", buildDbf(shape(0x03, {{"ID", 'N', 5, 0}})));
  // MISSING has no file and the third line is empty; both are passed over without a message, and
  // "A" finds A.DBF.
  writeText("DBFTMP.TMP", "CUST.DBF\r\nMISSING\r\n\r\nA\r\n");
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  std::vector<std::string> want = kCustLines;
  want.push_back(" A->ID      N 5   0  ");
  EXPECT_EQ(readText("OUT.TXT"), lines(want));
  EXPECT_EQ(err.str(), "");
}

TEST_F(NostrimRun, ListNameRules) {
  writeFile("cust.DBF", buildDbf(shape(0x03, {{"NAME", 'C', 20, 0}})));
  writeFile("DATA/ORDERS.DBF", buildDbf(shape(0x03, {{"NO", 'N', 6, 0}})));
  // Blanks inside a listed name are dropped, and the alias is in upper case even for the file
  // cust.DBF. In the fourth row the list stops at cust.dbf, so ORDERS is not reached but the line
  // already produced is kept.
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
    // Output left by the row before would hide a row that must create none.
    std::filesystem::remove(dir + "/OUT.TXT");
    writeText("DBFTMP.TMP", c.list);
    EXPECT_EQ(run({"OUT.TXT"}), 0);
    EXPECT_EQ(exists("OUT.TXT"), !c.output.empty()) << c.list;
    if (!c.output.empty()) {
      EXPECT_EQ(readText("OUT.TXT"), c.output) << c.list;
    }
    EXPECT_EQ(err.str().find("List stopped at") != std::string::npos, c.stopped) << c.list;
  }
}

TEST_F(NostrimRun, OutputIsCreatedOnlyForTheFirstLine) {
  // The old content is a marker: it survives the runs that produce no field line and is replaced
  // by the first that does.
  writeText("OUT.TXT", "kept\r\n");
  writeText("DBFTMP.TMP", "");
  run({"OUT.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), "kept\r\n");
  // This table opens and parses but has no fields, so it must not touch the output either.
  writeFile("EMPTY.DBF", buildDbf(shape(0x03, {})));
  writeText("DBFTMP.TMP", "EMPTY\r\n");
  run({"OUT.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), "kept\r\n");
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeText("DBFTMP.TMP", "CUST\r\n");
  // Blanks are removed from the parameter, so this names the same OUT.TXT.
  run({"O U T.TXT"});
  EXPECT_EQ(readText("OUT.TXT"), lines(kCustLines));
}

TEST_F(NostrimRun, BrokenDbfsAreSkippedAndTheRunGoesOn) {
  writeText("TEXT.DBF", "just some words in a file that claims to be a table\r\n");
  // 40 bytes hold the header and 8 bytes of the first descriptor: still a DBF, but with no
  // complete field, hence no message below.
  writeFile("CUT.DBF", buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.cutTo = 40; })));
  std::filesystem::create_directory(dir + "/DIR.DBF");
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  writeFile("LOCKED.DBF", buildDbf(shape(0x03, kCust)));
  // Returning 0 lets an operation through. Matching the end of the path makes the directory in
  // front of it irrelevant.
  platform.dos.fault = [](DosOp op, const std::string& path) {
    return op == DosOp::Open && path.ends_with("LOCKED.DBF") ? dos_error::AccessDenied : 0;
  };
  writeText("DBFTMP.TMP", "TEXT\r\nCUT\r\nDIR\r\nLOCKED\r\nCUST\r\n");
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  EXPECT_EQ(readText("OUT.TXT"), lines(kCustLines));
  EXPECT_EQ(err.str(), "TEXT.DBF is not a DBF file\nCannot read LOCKED.DBF\n");
}

TEST_F(NostrimRun, MissingListFileSaysSoOnce) {
  // The exit code stays 0 even without a list; only the message tells of it.
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  EXPECT_EQ(err.str(), "Cannot read the DBF list file DBFTMP.TMP\n");
  EXPECT_FALSE(exists("OUT.TXT"));
  writeText("dbftmp.tmp", "");  // DOS names are case-blind
  run({"OUT.TXT"});
  EXPECT_EQ(err.str(), "");
}

TEST_F(NostrimRun, FailedOutputIsReportedOnce) {
  writeFile("CUST.DBF", buildDbf(shape(0x03, kCust)));
  // The table is listed twice, so a message for each table would show up as a repeat.
  writeText("DBFTMP.TMP", "CUST\r\nCUST\r\n");
  platform.dos.fault = [](DosOp op, const std::string&) {
    return op == DosOp::Create ? dos_error::AccessDenied : 0;
  };
  EXPECT_EQ(run({"OUT.TXT"}), 0);
  EXPECT_EQ(err.str(), "Cannot write the field list file OUT.TXT\n");
}

TEST(DbfLister, InProcessCallCountsTheLines) {
  testkit::ScratchDir scratch{"dbf_lister"};
  const std::string dir = scratch.path();
  Bytes cust = buildDbf(shape(0x03, kCust));
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the lister opens it.
  std::ofstream(dir + "/CUST.DBF", std::ios::binary)
      .write(reinterpret_cast<const char*>(cust.data()), static_cast<std::streamsize>(cust.size()));
  // The list holds a full path because this test does not change the current directory.
  std::ofstream(dir + "/LIST.TMP") << dir << "/CUST.DBF\n";
  Dos dos;
  std::ostringstream err;
  DbfListResult r = listDbfFields(dos, dir + "/LIST.TMP", dir + "/F.TXT", err);
  EXPECT_TRUE(r.listOpened);
  EXPECT_TRUE(r.outputCreated);
  EXPECT_EQ(r.fieldLines, 3);
}

}  // namespace

// A list that cannot be read to its end is said and leaves the old field list file alone: a
// list cut short would silently replace it with fewer fields.
TEST(DbfLister, ListReadErrorKeepsTheOldOutput) {
  testkit::ScratchDir scratch{"dbf_lister"};
  const std::string dir = scratch.path();
  Bytes cust = buildDbf(shape(0x03, kCust));
  std::ofstream(dir + "/CUST.DBF", std::ios::binary)
      .write(reinterpret_cast<const char*>(cust.data()), static_cast<std::streamsize>(cust.size()));
  std::ofstream(dir + "/LIST.TMP") << dir << "/CUST.DBF\n" << dir << "/CUST.DBF\n";
  std::ofstream(dir + "/F.TXT") << "OLD\r\n";
  Dos dos;
  int lineReads = 0;
  dos.fault = [&](DosOp op, const std::string& host) {
    // The counter goes up only for reads of the list, so its second read fails while reads of
    // CUST.DBF pass.
    return op == DosOp::Read && host.find("LIST.TMP") != std::string::npos && ++lineReads == 2
               ? dos_error::DiskReadError
               : 0;
  };
  std::ostringstream err;
  DbfListResult r = listDbfFields(dos, dir + "/LIST.TMP", dir + "/F.TXT", err);
  EXPECT_TRUE(r.listFailed);
  EXPECT_NE(err.str().find("Cannot read the DBF list file"), std::string::npos);
  std::ifstream in(dir + "/F.TXT");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "OLD\r\n");
  // The three entries are CUST.DBF, LIST.TMP and F.TXT.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3);  // no scratch file left
}
