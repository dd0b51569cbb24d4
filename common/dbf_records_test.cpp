// The record reader against tables made here (every type, damage of each kind, a large
// table read out of order) and against the real tables of records/ with the values a
// reference reader took from them (Tnn.json), where that folder is present.
#include "common/dbf_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/dbf_values.h"
#include "tests/support/json_reader.h"
#include "tests/support/real_data.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_files.h"

namespace {

// Length and decimals each go into one byte of the descriptor, so they must stay within 0 to 255.
struct Col {
  std::string name;
  char type;
  int length, decimals;
};

// A table of `version` with these columns and records (each record's bytes after the flag).
std::string table(uint8_t version, const std::vector<Col>& cols,
                  const std::vector<std::string>& records, uint8_t codePage = 0,
                  const std::string& deletedFlags = "") {
  // The 1 is the deleted flag that stands before the fields. Columns of 10, 8, 8, 1 and 6 bytes
  // make a record of 34.
  int recordLength = 1;
  for (const Col& c : cols) recordLength += c.length;
  // One column gives 32 + 32 + 1 = 65, the offset of record 1 that the byte counts in the tests
  // below start from.
  const int headerLength = 32 + 32 * static_cast<int>(cols.size()) + 1;
  std::string b(32, '\0');
  b[0] = static_cast<char>(version);
  // Bytes 1 to 3 are the date of the last update. The reader does not look at them, so a fixed one
  // will do.
  b[1] = 125;
  b[2] = 6;
  b[3] = 1;
  const uint32_t n = static_cast<uint32_t>(records.size());
  // Least significant byte first, as the reader's getLE32 expects; the two lengths below are split
  // the same way.
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  b[8] = static_cast<char>(headerLength & 0xFF);
  b[9] = static_cast<char>(headerLength >> 8);
  b[10] = static_cast<char>(recordLength & 0xFF);
  b[11] = static_cast<char>(recordLength >> 8);
  b[29] = static_cast<char>(codePage);
  for (const Col& c : cols) {
    std::string d(32, '\0');
    // At most 10 of the 11 name bytes are filled, so a zero byte always ends the name.
    std::memcpy(d.data(), c.name.data(), std::min<size_t>(c.name.size(), 10));
    // Positions 11, 16 and 17 match the reader's classic layout. The flags at byte 18 stay 0, so
    // no column made here is a system column.
    d[11] = c.type;
    d[16] = static_cast<char>(c.length);
    d[17] = static_cast<char>(c.decimals);
    b += d;
  }
  b += '\x0D';
  for (size_t i = 0; i < records.size(); ++i) {
    // Records beyond the end of deletedFlags are live: " *" marks only the second one, and an
    // empty string marks none.
    b += i < deletedFlags.size() ? deletedFlags[i] : ' ';
    std::string r = records[i];
    // Pads a short record with blanks and cuts a long one, so that the next record starts where
    // the record length puts it.
    r.resize(static_cast<size_t>(recordLength - 1), ' ');
    b += r;
  }
  // The end mark is one byte after the last record. It is not part of any record, and tests that
  // cut or extend the file must allow for it.
  b += '\x1A';
  return b;
}

// For Visual FoxPro integers and memo pointers, and for the dBASE IV block length. Negative values
// are cast by the caller: -42 becomes 0xFFFFFFD6.
std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// The low half goes first, which keeps all eight bytes little-endian.
std::string le64(uint64_t v) {
  return le32(static_cast<uint32_t>(v)) + le32(static_cast<uint32_t>(v >> 32));
}
// For the type and length at the head of an .FPT block, which are stored the other way round from
// the table's numbers.
std::string be32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
  return s;
}

// Each test gets its own scratch folder, so a table and its memo file only have to share a base
// name to belong together.
struct Reader : ::testing::Test {
  testkit::ScratchDir dir{"dbfrec"};
  Dos dos;
  // Writing the same name again replaces the file, which the damage cases use to reuse D.DBF.
  std::string put(const std::string& name, const std::string& bytes) {
    std::string path = dir.file(name);
    testkit::writeFile(path, bytes);
    return path;
  }
  // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. An unknown
  // column is reported and gives an empty DbfValue instead of a null dereference.
  DbfValue valueOf(DbfTable& t, uint32_t n, const std::string& col) {
    DbfRecord r;
    EXPECT_TRUE(t.read(n, r));
    const DbfColumn* c = t.column(col);
    EXPECT_NE(c, nullptr) << col;
    return c ? decodeDbfValue(t, *c, r) : DbfValue{};
  }
};

TEST_F(Reader, DecodesEveryDbaseTypeAndTheDeletedFlag) {
  // NAME C 10, AMOUNT N 8 2, DUE D 8, OK L 1, RATE F 6 3.
  std::string path = put("T.DBF", table(0x03,
                                        {{"NAME", 'C', 10, 0},
                                         {"AMOUNT", 'N', 8, 2},
                                         {"DUE", 'D', 8, 0},
                                         {"OK", 'L', 1, 0},
                                         {"RATE", 'F', 6, 3}},
                                        {"Smith     "
                                         "  -12.5 "
                                         "20240229"
                                         "T"
                                         " 0.125",
                                         "          "
                                         "      .5"
                                         "        "
                                         "?"
                                         "      "},
                                        0, " *"));
  DbfTable t(dos);
  // Fatal on purpose: the lookups below make no sense without an open table.
  ASSERT_TRUE(t.open(path)) << t.problem();
  EXPECT_EQ(t.problem(), "");
  ASSERT_EQ(t.recordCount(), 2u);
  EXPECT_EQ(valueOf(t, 1, "NAME").text, "Smith");
  // Asked for in lower case, to show that column names match whatever their case.
  DbfValue amount = valueOf(t, 1, "amount");
  EXPECT_EQ(amount.kind, DbfValueKind::Number);
  EXPECT_EQ(withDecimals(amount.text, 2), "-12.50");
  EXPECT_EQ(valueOf(t, 1, "DUE").text, "20240229");
  EXPECT_EQ(valueOf(t, 1, "OK").text, "T");
  // 0.125 lies halfway between 0.12 and 0.13, and halves round away from zero.
  EXPECT_EQ(withDecimals(valueOf(t, 1, "RATE").text, 2), "0.13");
  EXPECT_EQ(valueOf(t, 2, "NAME").kind, DbfValueKind::Blank);
  // The field holds only ".5"; the decoded text gains the leading zero.
  EXPECT_EQ(valueOf(t, 2, "AMOUNT").text, "0.5");
  EXPECT_EQ(valueOf(t, 2, "DUE").kind, DbfValueKind::Blank);
  // A question mark in an L field means that neither true nor false was entered.
  EXPECT_EQ(valueOf(t, 2, "OK").kind, DbfValueKind::Blank);
  DbfRecord r;
  ASSERT_TRUE(t.read(1, r));
  EXPECT_FALSE(r.deleted);
  ASSERT_TRUE(t.read(2, r));
  EXPECT_TRUE(r.deleted);
  // Numbers run from 1 to the count, so 3 and 0 both lie just outside a table of two records.
  EXPECT_FALSE(t.read(3, r));
  EXPECT_FALSE(t.read(0, r));
}

TEST_F(Reader, DecodesTheVisualFoxProBinaryTypes) {
  double d = 78.9;
  uint64_t bits;
  // Copies the bit pattern of the double, so that le64 can write it in the file's byte order.
  std::memcpy(&bits, &d, 8);
  // 2022-04-10 is Julian day 2459680; 13:35:38 is 48938000 ms.
  std::string rec =
      le32(static_cast<uint32_t>(-42)) + le64(123456) + le64(bits) + le32(2459680) + le32(48938000);
  std::string path = put(
      "V.DBF",
      table(0x30, {{"N", 'I', 4, 0}, {"PRICE", 'Y', 8, 4}, {"DBL", 'B', 8, 2}, {"WHEN", 'T', 8, 0}},
            {rec}, 0x03));
  DbfTable t(dos);
  ASSERT_TRUE(t.open(path)) << t.problem();
  EXPECT_EQ(valueOf(t, 1, "N").text, "-42");
  // A Y value is an integer counting ten-thousandths: 123456 stands for 12.3456.
  EXPECT_EQ(valueOf(t, 1, "PRICE").text, "12.3456");
  // Under version 0x30 a B column is an 8-byte double. Under a dBASE version the same letter would
  // be a memo pointer.
  EXPECT_EQ(valueOf(t, 1, "DBL").text, "78.9");
  DbfValue when = valueOf(t, 1, "WHEN");
  EXPECT_EQ(when.kind, DbfValueKind::DateTime);
  EXPECT_EQ(when.text, "20220410133538");
}

TEST_F(Reader, ReadsDbaseThreeAndFourAndFoxProMemos) {
  // dBASE III: blocks of 512, the text ends at 0x1A 0x1A.
  std::string dbt3(512, '\0');
  // The 512 zero bytes above are block 0, the file's header, so this text starts block 1. Padding
  // to 1024 puts the next one at block 2.
  dbt3 += "First memo\r\nline two\x1A\x1A";
  dbt3.resize(1024, '\0');
  dbt3 += std::string("Second\x1A\x1A");
  // The memo file must exist before the table is opened, because open() is where it is looked for.
  put("M3.DBT", dbt3);
  std::string p3 = put(
      "M3.DBF", table(0x83, {{"NOTES", 'M', 10, 0}}, {"         1", "         2", "          "}));
  DbfTable t3(dos);
  ASSERT_TRUE(t3.open(p3)) << t3.problem();
  EXPECT_EQ(t3.memoFormat(), DbfMemoFormat::Dbase3);
  DbfRecord r;
  ASSERT_TRUE(t3.read(1, r));
  EXPECT_EQ(t3.memo(*t3.column("NOTES"), r).bytes, "First memo\r\nline two");
  ASSERT_TRUE(t3.read(2, r));
  EXPECT_EQ(t3.memo(*t3.column("NOTES"), r).bytes, "Second");
  ASSERT_TRUE(t3.read(3, r));
  // The third record's pointer is ten blanks, which means no memo and not a damaged one.
  EXPECT_FALSE(t3.memo(*t3.column("NOTES"), r).present);

  // dBASE IV: block size at byte 20, each block FF FF 08 00 and a length counting those 8.
  std::string dbt4(512, '\0');
  dbt4[20] = 0x00;
  // Bytes 20 and 21 are little-endian: 0x00 0x02 gives blocks of 512 bytes.
  dbt4[21] = 0x02;
  // The length 4 is given because the literal holds a zero byte, where a plain C string would end.
  // The stated 13 counts the 8 head bytes and the 5 of the text.
  dbt4 += std::string("\xFF\xFF\x08\x00", 4) + le32(8 + 5) + "Hello";
  put("M4.DBT", dbt4);
  // 0x8B is not 0x83, so a .DBT found beside this table is read in the dBASE IV form.
  std::string p4 = put("M4.DBF", table(0x8B, {{"NOTES", 'M', 10, 0}}, {"         1"}));
  DbfTable t4(dos);
  ASSERT_TRUE(t4.open(p4)) << t4.problem();
  EXPECT_EQ(t4.memoFormat(), DbfMemoFormat::Dbase4);
  ASSERT_TRUE(t4.read(1, r));
  EXPECT_EQ(t4.memo(*t4.column("NOTES"), r).bytes, "Hello");

  // FPT: big-endian block size at 6, blocks of type and length; Visual FoxPro's 4-byte pointer.
  std::string fpt(64, '\0');
  // Bytes 6 and 7 are big-endian, so this makes blocks of 64 bytes, and block 1 begins right after
  // the 64-byte header.
  fpt[7] = 64;
  // Type 1 marks text, which is why the memo is expected not to be binary. The length 9 leaves out
  // the 8 bytes of type and length.
  fpt += be32(1) + be32(9) + "Fox memo!";
  put("MF.FPT", fpt);
  // A column 4 bytes wide is what makes the reader take the pointer as binary and not as digits.
  std::string pf = put("MF.DBF", table(0x30, {{"NOTES", 'M', 4, 0}}, {le32(1)}));
  DbfTable tf(dos);
  ASSERT_TRUE(tf.open(pf)) << tf.problem();
  EXPECT_EQ(tf.memoFormat(), DbfMemoFormat::Fpt);
  ASSERT_TRUE(tf.read(1, r));
  DbfMemo m = tf.memo(*tf.column("NOTES"), r);
  EXPECT_EQ(m.bytes, "Fox memo!");
  EXPECT_FALSE(m.binary);
}

TEST_F(Reader, ADamagedTableShowsWhatItCanAndSaysWhatIsWrong) {
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    uint32_t count;
    const char* problem;
  };
  // 65 header bytes, three records of 6 and the end mark make 84 bytes, the base for the cuts
  // below.
  std::string good = table(0x03, {{"NAME", 'C', 5, 0}}, {"alpha", "beta ", "gamma"});
  // Leaves 74 bytes: record 1 whole, then the flag and "be" of record 2. The count is therefore 2,
  // while the message speaks of 1 whole record.
  std::string shortFile = good.substr(0, good.size() - 1 - 6 - 3);  // cut inside record 2
  std::string wrongLength = good;
  // The 19 bytes after the header hold two records of 9 with 1 byte over, which is too little to
  // count as a part. The count falls short as well, but only the first problem found is kept.
  wrongLength[10] = 9;  // record length 9, the fields take 6
  // The only descriptor would run from byte 32 to 64, so 50 bytes end inside it.
  std::string noEnd = good.substr(0, 50);
  const Case cases[] = {
      {"whole", good, true, 3, ""},
      {"short", shortFile, true, 2, "D.DBF: the header counts 3 records, the file holds 1"},
      {"lengths", wrongLength, true, 2, "D.DBF: record length 9, but the fields take 6"},
      {"descriptors", noEnd, false, 0,
       "D.DBF: no field descriptors end before the end of the file"},
      {"tiny", good.substr(0, 20), false, 0, "D.DBF: the file ends inside the 32-byte header"},
  };
  // A new DbfTable for each case, so that no count or problem carries over from the one before.
  for (const Case& c : cases) {
    std::string path = put("D.DBF", c.bytes);
    DbfTable t(dos);
    EXPECT_EQ(t.open(path), c.opens) << c.what;
    EXPECT_EQ(t.recordCount(), c.count) << c.what;
    EXPECT_EQ(t.problem(), c.problem) << c.what;
  }
  // The part of record 2 that is there still shows.
  DbfTable t(dos);
  t.open(put("D.DBF", shortFile));
  DbfRecord r;
  ASSERT_TRUE(t.read(2, r));
  // The three missing bytes were filled with blanks, which the decoder then drops from the end of
  // the text.
  EXPECT_EQ(decodeDbfValue(t, *t.column("NAME"), r).text, "be");
}

TEST_F(Reader, AMemoPastTheEndOfItsFileIsNamed) {
  std::string dbt(512, '\0');
  // The memo file is 518 bytes long, while block 9 would start at 9 * 512 = 4608.
  dbt += "only\x1A\x1A";
  put("P.DBT", dbt);
  std::string path =
      put("P.DBF", table(0x83, {{"NOTES", 'M', 10, 0}}, {"         9", "         1"}));
  DbfTable t(dos);
  ASSERT_TRUE(t.open(path));
  DbfRecord r;
  ASSERT_TRUE(t.read(1, r));
  DbfMemo m = t.memo(*t.column("NOTES"), r);
  // The record does point at a memo; that it cannot be read is told by `problem` alone.
  EXPECT_TRUE(m.present);
  EXPECT_EQ(m.problem, "memo block 9 lies past the end of the memo file");
  ASSERT_TRUE(t.read(2, r));
  // A bad pointer spoils only its own memo: the next record of the same open table still gives its
  // text.
  EXPECT_EQ(t.memo(*t.column("NOTES"), r).bytes, "only");
  // No memo file at all.
  std::filesystem::remove(dir.file("P.DBT"));
  // Needs a table of its own, because the memo file is looked for only while opening.
  DbfTable missing(dos);
  ASSERT_TRUE(missing.open(path));
  EXPECT_EQ(missing.problem(), "P.DBF: its memo file P.DBT is missing");
}

TEST_F(Reader, ReadsAnyRecordOfALargeTableAndSeesRecordsAddedMeanwhile) {
  const uint32_t n = 200000;
  // Made without records, which are appended below; the header's count is patched to match.
  std::string b = table(0x03, {{"NUM", 'N', 7, 0}}, {});
  // Left in place, it would push each record one byte away from where the record length puts it.
  b.pop_back();  // the end mark
  // 200000 is 0x030D40, so these three bytes become 0x40, 0x0D and 0x03, and the fourth stays 0.
  b[4] = static_cast<char>(n & 0xFF);
  b[5] = static_cast<char>((n >> 8) & 0xFF);
  b[6] = static_cast<char>((n >> 16) & 0xFF);
  b.reserve(b.size() + 8 * n);
  char buf[16];
  for (uint32_t i = 1; i <= n; ++i) {
    // One blank for the flag and seven characters for the number: exactly the 8 bytes of a record.
    std::snprintf(buf, sizeof buf, " %7u", i);
    b += buf;
  }
  std::string path = put("BIG.DBF", b);
  DbfTable t(dos);
  ASSERT_TRUE(t.open(path));
  ASSERT_EQ(t.recordCount(), n);
  // Middle, first, last and another one, so a reader that only worked going forward would fail.
  // Each record holds its own number, which shows a wrong offset at once.
  for (uint32_t k : {n / 2, 1u, n, 77777u}) EXPECT_EQ(valueOf(t, k, "NUM").text, std::to_string(k));
  // A table the user may only read opens all the same: nothing asks for write access.
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  DbfTable readOnly(dos);
  EXPECT_TRUE(readOnly.open(path)) << readOnly.problem();
  // Write access has to come back before the file is rewritten below.
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Another program appends a record and raises the count while the table is open.
  b += " 9999999";
  // Only the lowest byte changes, from 0x40 to 0x41, with no carry into the next one.
  b[4] = static_cast<char>((n + 1) & 0xFF);
  testkit::writeFile(path, b);
  // The same table object sees the new record without being opened again.
  EXPECT_EQ(t.refresh(), n + 1);
  EXPECT_EQ(valueOf(t, n + 1, "NUM").text, "9999999");
}

TEST(DbfDecimals, RoundsAndPads) {
  EXPECT_EQ(withDecimals("3", 2), "3.00");
  // Rounding halves to even would give -0.12 here, and 12 for the 12.5 below.
  EXPECT_EQ(withDecimals("-0.125", 2), "-0.13");
  // The rounding carries through both nines and across the point, so the result is one digit
  // longer.
  EXPECT_EQ(withDecimals("9.995", 2), "10.00");
  EXPECT_EQ(withDecimals("12.5", 0), "13");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(withDecimals("-0.001", 2), "0.00");
}

TEST(CodePages, ShowsCp437CellsAndMarksStandIns) {
  code_pages::CellMap win(0x03);  // 1252
  EXPECT_EQ(win.page(), 1252);
  EXPECT_EQ(win(0xE9).ch, 0x82);  // é
  EXPECT_FALSE(win(0xE9).standIn);
  EXPECT_TRUE(win(0x80).standIn);  // the euro sign
  code_pages::CellMap cyr(0xC9);   // 1251
  EXPECT_TRUE(cyr(0xC0).standIn);  // А: no Cyrillic in CP437
  code_pages::CellMap none(0x00);
  EXPECT_EQ(none(0x82).ch, 0x82);
  EXPECT_FALSE(none(0x82).standIn);
  code_pages::CellMap latin2(0xC8);  // 1250: Č stands in as C
  EXPECT_EQ(latin2(0xC8).ch, 'C');
  EXPECT_TRUE(latin2(0xC8).standIn);
  EXPECT_TRUE(code_pages::CellMap(0x7A)(0xB0).standIn);  // GBK bytes: never guessed
}

// ---- The real tables ----

// The bytes a "bytes_latin1" string stands for.
std::string latin1Bytes(const std::string& utf8) {
  std::string out;
  // Keeps the low byte of each code point, which is exact for the range U+0000 to U+00FF that
  // latin-1 covers.
  for (char32_t cp : testkit::codePoints(utf8)) out += static_cast<char>(cp & 0xFF);
  return out;
}

// Text the reference decoded in `encoding` against our bytes: exact for latin-1 (one byte one
// character); otherwise every ASCII byte in place and the others non-ASCII.
::testing::AssertionResult sameText(const std::string& bytes, const std::string& utf8,
                                    const std::string& encoding) {
  // An empty encoding, from a reference that names none, is compared as latin-1.
  if (encoding == "latin-1" || encoding.empty()) {
    if (latin1Bytes(utf8) == bytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bytes '" << bytes << "' vs '" << utf8 << "'";
  }
  std::vector<char32_t> cps = testkit::codePoints(utf8);
  // In these encodings one character may take two bytes, so positions do not line up and only the
  // ASCII characters are compared, in order.
  bool multi = encoding == "gbk" || encoding == "cp936" || encoding == "gb2312" ||
               encoding == "big5" || encoding == "cp932" || encoding == "cp949";
  if (multi) {
    std::string ascii, theirs;
    for (unsigned char b : bytes)
      if (b < 0x80) ascii += static_cast<char>(b);
    for (char32_t cp : cps)
      if (cp < 0x80) theirs += static_cast<char>(cp);
    if (ascii == theirs) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ASCII of '" << bytes << "' vs '" << utf8 << "'";
  }
  // What remains is taken as one byte for one character. This check also keeps the index into
  // `bytes` below in range.
  if (cps.size() != bytes.size())
    return ::testing::AssertionFailure() << "length of '" << bytes << "' vs '" << utf8 << "'";
  for (size_t i = 0; i < cps.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // An ASCII byte must be the same character. For a high byte it is enough that the reference
    // has something outside ASCII, whichever character that is.
    if (b < 0x80 ? cps[i] != b : cps[i] < 0x80)
      return ::testing::AssertionFailure()
             << "at " << i << " of '" << bytes << "' vs '" << utf8 << "'";
  }
  return ::testing::AssertionSuccess();
}

bool sameNumber(const std::string& ours, const std::string& theirs) {
  if (ours == theirs) return true;
  long double a = std::strtold(ours.c_str(), nullptr), b = std::strtold(theirs.c_str(), nullptr);
  // The tolerance is 1e-9 up to a magnitude of 1 and grows with the value beyond that: 0.001 at a
  // million. So 12.5 and 12.50 agree.
  return std::fabs(static_cast<double>(a - b)) <=
         1e-9 * std::max(1.0, std::fabs(static_cast<double>(b)));
}

// Needs at least the 8 digits of a date; anything after them is ignored, so a date with a time can
// be passed too. 20240229 becomes 2024-02-29.
std::string isoDate(const std::string& ymd) {
  return ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2);
}

// Counting skipped values as well keeps a run that compared little from looking like a full one.
struct Tally {
  int compared = 0, skipped = 0;
};

// One value of record `rec` against the reference's.
void compareValue(DbfTable& t, const DbfColumn& c, const DbfRecord& r, const testkit::Json& want,
                  const testkit::Json& memoBlock, const std::string& encoding,
                  const std::string& where, Tally& tally) {
  using testkit::Json;
  const DbfValue v = decodeDbfValue(t, c, r);
  const bool fox = t.visualFoxPro();
  auto blank = [&] {
    EXPECT_EQ(v.kind, DbfValueKind::Blank) << where << " '" << v.text << "'";
    ++tally.compared;
  };
  // In this switch `return` means the value was compared and counted, while `break` leads to the
  // skipped count at the end.
  switch (c.type) {
    case 'C':
      if (want.kind == Json::Null) return blank();
      if (want.kind != Json::String) break;
      // An empty string from the reference and an all-blank field are the same thing here, so
      // Blank is expected.
      if (want.text.empty()) return blank();
      EXPECT_TRUE(sameText(v.text, want.text, encoding)) << where;
      ++tally.compared;
      return;
    case 'N':
    case 'F':
    case 'I':
    case '+':
    case 'Y':
    case 'O':
      // The reference gives NaN for a dBASE 7 double of zero bytes, which no program wrote.
      if (want.kind == Json::Null || want.text == "nan") return blank();
      if (want.kind != Json::Number && want.kind != Json::String) break;
      EXPECT_EQ(v.kind, DbfValueKind::Number) << where;
      EXPECT_TRUE(sameNumber(v.text, want.text)) << where << ": " << v.text << " vs " << want.text;
      ++tally.compared;
      return;
    case 'B':
      // Outside Visual FoxPro a B column points at a memo, which is not compared here.
      if (!fox) break;
      if (want.kind == Json::Null) return blank();
      EXPECT_TRUE(sameNumber(v.text, want.text)) << where << ": " << v.text << " vs " << want.text;
      ++tally.compared;
      return;
    case 'D':
      if (want.kind == Json::Null) return blank();
      if (want.kind != Json::String) break;
      EXPECT_EQ(v.kind, DbfValueKind::Date) << where;
      // Guarded because isoDate needs a full date; with another kind, the EXPECT above has already
      // reported the failure.
      if (v.kind == DbfValueKind::Date) {
        EXPECT_EQ(isoDate(v.text), want.text) << where;
      }
      ++tally.compared;
      return;
    case 'L':
      if (want.kind == Json::Null) return blank();
      EXPECT_EQ(v.text, want.boolean ? "T" : "F") << where;
      ++tally.compared;
      return;
    case 'T':
    case '@':
      if (want.kind == Json::Null) return blank();
      // 19 characters are a date and time down to the second. Fractions after that are left out of
      // the comparison.
      if (want.kind != Json::String || want.text.size() < 19) break;
      EXPECT_EQ(v.kind, DbfValueKind::DateTime) << where << " " << v.problem;
      if (v.kind == DbfValueKind::DateTime) {
        EXPECT_EQ(isoDate(v.text) + "T" + v.text.substr(8, 2) + ":" + v.text.substr(10, 2) + ":" +
                      v.text.substr(12, 2),
                  want.text.substr(0, 19))
            << where;
      }
      ++tally.compared;
      return;
    case 'M': {
      // An object under memo_blocks describes the raw block and is preferred; otherwise the plain
      // value is compared.
      const Json& ref = memoBlock.kind == Json::Object ? memoBlock : want;
      // A limit of 1 MiB instead of the default 64 KiB, so that long memos are compared whole.
      DbfMemo m = t.memo(c, r, 1 << 20);
      if (ref.kind == Json::Null) {
        // The reference does not tell a missing memo from an empty one, so both are accepted.
        EXPECT_TRUE(!m.present || m.bytes.empty()) << where;
        ++tally.compared;
        return;
      }
      if (ref.kind == Json::String) {
        EXPECT_TRUE(sameText(m.bytes, ref.text, encoding)) << where << " " << m.problem;
        ++tally.compared;
        return;
      }
      if (ref.has("error")) {
        // Where the reference failed to read the memo, the reader must report a problem too; the
        // wording is not compared.
        EXPECT_NE(m.problem, "") << where;
        ++tally.compared;
        return;
      }
      if (ref.has("bytes_latin1")) {
        EXPECT_EQ(m.bytes, latin1Bytes(ref["bytes_latin1"].text)) << where << " " << m.problem;
        ++tally.compared;
        return;
      }
      break;
    }
    default: break;
  }
  ++tally.skipped;
}

TEST(RealTables, ValuesAgreeWithTheReferenceReader) {
  const std::string root = testkit::realDataDir();
  if (root.empty()) GTEST_SKIP() << "no real tables here (shared/realdata is absent)";
  Dos dos;
  int tables = 0;
  Tally tally;
  for (const testkit::ReferencedTable& rt : testkit::referencedTables(root)) {
    const std::string& name = rt.name;
    const std::string text = testkit::readFile(rt.json);
    testkit::JsonReader reader(text);
    const testkit::Json ref = reader.parse();
    ASSERT_TRUE(reader.ok) << rt.json;
    const std::string mode = ref["mode"].text;
    if (mode.find("raw=True") != std::string::npos)
      continue;  // every value the field's bytes: nothing decoded
    DbfTable t(dos);
    ASSERT_TRUE(t.open(rt.table)) << name << t.problem();
    ++tables;
    const std::string encoding =
        ref["encoding"].kind == testkit::Json::String ? ref["encoding"].text : "";
    const auto& fields = ref["fields"].items;
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(t.columns().size(), fields.size()) << name;
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_TRUE(sameText(t.columns()[i].name, fields[i]["name"].text, encoding)) << name;
      EXPECT_EQ(std::string(1, t.columns()[i].type), fields[i]["type"].text) << name;
      EXPECT_EQ(std::to_string(t.columns()[i].length), fields[i]["length"].text) << name;
      // A field list's 10 characters of a longer name find it.
      const DbfColumn& c = t.columns()[i];
      for (size_t keep : {size_t(9), size_t(10)}) {
        if (c.system || c.name.size() <= keep) continue;
        const DbfColumn* cut = t.column(c.name.substr(0, keep));
        // A null result is accepted, since two long names may share their first characters. A
        // column with exactly the cut name is a right answer too.
        if (cut && cut->name.size() > keep) {  // not a column of exactly that name
          EXPECT_EQ(cut, &c) << name << " " << c.name;
        }
      }
    }
    EXPECT_EQ(std::to_string(t.recordCount()), ref["header"]["record_count"].text)
        << name << " " << t.problem();
    for (const testkit::Json& rec : ref["records"].items) {
      // The reference counts records from 0, the table from 1.
      const uint32_t n = static_cast<uint32_t>(std::stoul(rec["index"].text)) + 1;
      DbfRecord r;
      ASSERT_TRUE(t.read(n, r)) << name << " record " << n;
      EXPECT_EQ(r.deleted, rec["deleted"].boolean) << name << " record " << n;
      const auto& values = rec["values"].items;
      for (size_t i = 0; i < values.size() && i < t.columns().size(); ++i) {
        const DbfColumn& c = t.columns()[i];
        const std::string where = std::string(name) + " record " + std::to_string(n) + " " + c.name;
        compareValue(t, c, r, values[i], rec["memo_blocks"][c.name], encoding, where, tally);
      }
    }
  }
  // The folder can be there without any reference in it, which is a skip and not a pass.
  if (tables == 0) GTEST_SKIP() << "no Tnn.json in " << root << "/records";
  // Fails a run in which nearly every value was skipped, which would otherwise pass without
  // showing much.
  EXPECT_GT(tally.compared, 1000);
  std::printf("%d tables, %d values compared, %d of types left to the reader's own tests\n", tables,
              tally.compared, tally.skipped);
}

}  // namespace
