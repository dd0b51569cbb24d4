#pragma once
// The field descriptors of a DBF header: dBASE III/IV and FoxPro (32-byte descriptors after a
// 32-byte header, 0x0D after the last), Visual FoxPro (the same, a 263-byte backlink after
// the 0x0D), dBASE 7 (48-byte descriptors after a 68-byte header). The 0x0D byte is what ends
// the list: real tables carry version bytes, type bytes and header lengths of every kind, so
// none of those decides what is listed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

struct DbfField {
  std::string name;  // bytes up to the first zero, trailing blanks dropped; never empty
  char type = 'C';   // the type byte as it stands
  uint8_t length = 0;
  uint8_t decimals = 0;
};

enum class DbfHeaderStatus : uint8_t {
  Fields,         // a DBF header; `fields` may still be empty (a table without fields)
  TooShort,       // the file ends inside the 32-byte header
  Unterminated,   // no 0x0D byte ends the descriptors before the end of the file
  Endless,        // no 0x0D byte within the largest header a DBF can have
  NamelessField,  // descriptor `namelessField` has no name
  Unreadable,     // the file could not be opened or read
};

// A header length is 16 bits, so no table's descriptors run past this many bytes.
constexpr size_t kDbfSearchLimit = 65536;

struct DbfHeader {
  DbfHeaderStatus status = DbfHeaderStatus::TooShort;
  std::vector<DbfField> fields;
  size_t headerLength = 0;    // as the header states it (bytes 8-9)
  size_t descriptorsEnd = 0;  // just past the 0x0D byte
  size_t fileSize = 0;        // bytes seen
  int namelessField = 0;      // 1-based, for NamelessField

  // The stated header length ends before the 0x0D byte, or lies past the end of the file.
  bool headerLengthDisagrees() const {
    return status == DbfHeaderStatus::Fields &&
           (headerLength < descriptorsEnd || headerLength > fileSize);
  }
};

// Parses `data` as a whole DBF file (or as much of it as a header can take: nothing past
// kDbfSearchLimit is looked at). One pass, never a read outside the input.
DbfHeader parseDbfHeader(const uint8_t* data, size_t size);

// Reads the header area of `path` (never the records, unless the header length is too short
// to hold the descriptors) and parses it.
DbfHeader readDbfHeader(Dos& dos, std::string_view path);
