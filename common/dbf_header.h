#pragma once
// The field descriptors of a DBF header: dBASE III/IV and FoxPro (32-byte descriptors after a
// 32-byte header, 0x0D after the last), Visual FoxPro (the same, a 263-byte backlink after
// the 0x0D), dBASE 7 (48-byte descriptors after a 68-byte header).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

struct DbfField {
  std::string name;  // bytes up to the first zero, trailing blanks dropped
  char type = 'C';
  uint8_t length = 0;
  uint8_t decimals = 0;
};

enum class DbfHeaderStatus : uint8_t {
  Fields,       // a DBF header; `fields` may still be empty (a table without fields)
  NotDbf,       // too short, an unknown version byte, or a header length below 33
  Unreadable,   // the file could not be opened or read
};

struct DbfHeader {
  DbfHeaderStatus status = DbfHeaderStatus::NotDbf;
  std::vector<DbfField> fields;
};

// Parses the first `size` bytes of a DBF file. Descriptors are taken only from within the
// header length the file gives (and the bytes present); the list ends at the 0x0D byte, at a
// descriptor cut short, or at one that cannot be a field (no name, no type letter), so any
// input ends in one pass.
DbfHeader parseDbfHeader(const uint8_t* data, size_t size);

// Reads only the header area of `path` and parses it.
DbfHeader readDbfHeader(Dos& dos, std::string_view path);
