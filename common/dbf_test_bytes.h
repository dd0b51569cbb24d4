#pragma once
// DBF files for tests, written byte by byte the way the writing tools lay them out, and the
// shapes real tables come in: the version bytes, type bytes and header lengths that tools of
// the xBase family actually write.
#include <cstdint>
#include <string>
#include <vector>

#include "common/field_line.h"

namespace dbf_test {

using Bytes = std::vector<uint8_t>;

struct Desc {
  std::string name;  // up to 11 bytes in a classic descriptor, 32 in dBASE 7
  char type;
  uint8_t length;
  uint8_t decimals;
  uint8_t flags = 0;  // Visual FoxPro: 0x01 system column, 0x02 nullable, 0x04 binary, 0x0C autoinc
};

struct DbfSpec {
  uint8_t version = 0x03;
  std::vector<Desc> fields;
  bool terminator = true;
  size_t backlink = 0;    // Visual FoxPro: 263 bytes after the terminator
  size_t padding = 0;     // zero bytes after the terminator that the header length counts
  int headerLength = -1;  // -1: computed
  int cutTo = -1;         // -1: the whole file
  int records = 1;
  bool dbase7 = false;  // 68-byte header, 48-byte descriptors
  Bytes trailing;       // bytes placed right after the descriptors instead of 0x0D
};

inline void le16(Bytes& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline Bytes buildDbf(const DbfSpec& s) {
  const size_t prefix = s.dbase7 ? 68 : 32;
  const size_t descSize = s.dbase7 ? 48 : 32;
  Bytes b(prefix, 0);
  b[0] = s.version;
  b[1] = 124;  // 2024
  b[2] = 5;
  b[3] = 17;
  b[4] = static_cast<uint8_t>(s.records);
  unsigned recordLength = 1;
  for (const Desc& f : s.fields) {
    Bytes d(descSize, 0);
    for (size_t i = 0; i < f.name.size() && i < (s.dbase7 ? 32u : 11u); ++i)
      d[i] = static_cast<uint8_t>(f.name[i]);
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
  b.insert(b.end(), s.backlink + s.padding, 0);
  le16(b, 8,
       s.headerLength >= 0 ? static_cast<unsigned>(s.headerLength)
                           : static_cast<unsigned>(b.size()));
  le16(b, 10, recordLength);
  for (int r = 0; r < s.records; ++r) {
    b.push_back(' ');
    b.insert(b.end(), recordLength - 1, 'x');
  }
  b.push_back(0x1A);
  if (s.cutTo >= 0) b.resize(static_cast<size_t>(s.cutTo));
  return b;
}

inline DbfSpec shape(uint8_t version, std::vector<Desc> fields) {
  DbfSpec s;
  s.version = version;
  s.fields = std::move(fields);
  return s;
}
template <class F>
DbfSpec with(DbfSpec s, F change) {
  change(s);
  return s;
}

const std::vector<Desc> kCust = {{"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}, {"PAID", 'L', 1, 0}};

// A table as it comes from the field, and what the lister must make of it.
struct RealTable {
  std::string file;  // its name in DBFTMP.TMP; the base name is the alias
  Bytes bytes;
  std::vector<std::string> lines;  // the field lines, without CR LF
  std::string message;             // the one line on the error stream, if any
};

inline std::vector<std::string> lines(const std::string& alias, const std::vector<Desc>& fields) {
  std::vector<std::string> out;
  for (const Desc& f : fields)
    out.push_back(formatFieldLine(alias, f.name, f.type, f.length, f.decimals));
  return out;
}

inline std::vector<Desc> manyFields(int count) {
  std::vector<Desc> out;
  for (int i = 1; i <= count; ++i) out.push_back({"F" + std::to_string(i), 'C', 10, 0});
  return out;
}

// Tables that tools write and a lister meets: each must list whole, every type byte as it is.
inline std::vector<RealTable> realTables() {
  std::vector<RealTable> t;
  // Visual FoxPro 9 with autoincrement, currency, double, varchar and a last column whose
  // type byte is a digit.
  t.push_back({"VFPTS.DBF",
               buildDbf(with(shape(0x31, {{"ID", 'I', 4, 0, 0x0C},
                                          {"CODE", 'C', 10, 0},
                                          {"NAME", 'V', 30, 0},
                                          {"PRICE", 'Y', 8, 4},
                                          {"QTY", 'N', 10, 0},
                                          {"WEIGHT", 'B', 8, 2},
                                          {"BORN", 'D', 8, 0},
                                          {"NOTE", 'M', 4, 0},
                                          {"PAID", 'L', 1, 0},
                                          {"TS", '7', 8, 0}}),
                             [](DbfSpec& s) { s.backlink = 263; })),
               {" VFPTS->ID  I 4   0  ", " VFPTS->CODE C 10  0  ", " VFPTS->NAME V 30  0  ",
                " VFPTS->PRICE Y 8   4  ", " VFPTS->QTY N 10  0  ", " VFPTS->WEIGHT B 8   2  ",
                " VFPTS->BORN D 8   0  ", " VFPTS->NOTE M 4   0  ", " VFPTS->PAID L 1   0  ",
                " VFPTS->TS  7 8   0  "},
               ""});
  // Copies of one dBASE III table under the version bytes other tools write.
  const struct {
    uint8_t version;
    const char* alias;
  } copies[] = {{0x7B, "V7B"}, {0x8E, "V8E"}, {0xB3, "VB3"}, {0xFB, "VFB"}};
  for (const auto& [version, name] : copies) {
    const std::string alias = name;
    t.push_back({alias + ".DBF", buildDbf(shape(version, kCust)), lines(alias, kCust), ""});
  }
  // dBASE 7 with memo: long names, autoincrement, timestamp and double.
  t.push_back({"LEVEL7.DBF",
               buildDbf(with(shape(0x8C, {{"CUSTOMER_NUMBER", '+', 4, 0},
                                          {"LAST_CHANGED", '@', 8, 0},
                                          {"BALANCE", 'O', 8, 0},
                                          {"NOTES", 'M', 10, 0}}),
                             [](DbfSpec& s) { s.dbase7 = true; })),
               {" LEVEL7->CUSTOMER_N + 4   0  ", " LEVEL7->LAST_CHANG @ 8   0  ",
                " LEVEL7->BALANCE O 8   0  ", " LEVEL7->NOTES M 10  0  "},
               ""});
  // Visual FoxPro with a nullable column: the hidden _NullFlags column is not listed.
  t.push_back({"VFPNULL.DBF",
               buildDbf(with(shape(0x30, {{"NAME", 'C', 20, 0, 0x02},
                                          {"WHEN", 'T', 8, 0},
                                          {"_NullFlags", '0', 1, 0, 0x05}}),
                             [](DbfSpec& s) { s.backlink = 263; })),
               {" VFPNULL->NAME C 20  0  ", " VFPNULL->WHEN T 8   0  "},
               ""});
  // dBASE III PLUS writes a zero byte after the 0x0D and counts it in the header length.
  t.push_back({"PADDED.DBF", buildDbf(with(shape(0x03, kCust), [](DbfSpec& s) { s.padding = 1; })),
               lines("PADDED", kCust), ""});
  // A header length that ends inside the descriptors: the 0x0D byte is believed.
  t.push_back({"SHORTHDR.DBF",
               buildDbf(with(shape(0x03, manyFields(31)), [](DbfSpec& s) { s.headerLength = 97; })),
               lines("SHORTHDR", manyFields(31)),
               "SHORTHDR.DBF: header length 97, but the descriptors end at 1025; listed up to the "
               "0x0D byte"});
  return t;
}

}  // namespace dbf_test
