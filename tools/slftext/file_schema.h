#pragma once
// Where every byte of a layout file (versions 2 and 1) and of a setup file (version 2) lies,
// under the names the text form uses. Each part of a file is a list of fields that covers
// its bytes exactly once, so the text can carry every byte back.
#include <cstdint>
#include <string>
#include <vector>

enum class FieldType {
  U8,     // a number 0-255
  U16,    // 16-bit little-endian
  I16,    // signed 16-bit little-endian
  Char,   // one byte shown as a quoted character
  Bytes,  // a list of numbers
  Hex,    // bytes the format does not use, in hex
  PStr,   // length byte and capacity: a quoted text, unused bytes after it in hex
};

struct FieldSchema {
  std::string name;
  int offset = 0;
  int size = 0;
  FieldType type = FieldType::U8;
  std::vector<uint8_t> fallback;  // the value when the text leaves it out (zeros when empty)
  bool always = false;            // shown even when it equals its fallback
};

struct PartSchema {
  int size = 0;
  std::vector<FieldSchema> fields;
  const FieldSchema* find(const std::string& name) const;
};

const PartSchema& layoutHeaderV2();  // 504 bytes
const PartSchema& layoutBlock1V1();  // 149 bytes
const PartSchema& layoutBlock2V1();  // 73 bytes, optional
const PartSchema& layoutRecord();    // 109 bytes, both versions
const PartSchema& setupRecordV2();   // 1019 bytes

// What a record whose text leaves a field out holds there: its number in the file (1-based,
// counted modulo 256) and the copies of the header's colours its kind carries.
std::vector<uint8_t> recordFallback(uint8_t kind, const uint8_t colours[8], int index);
// The word a record line starts with: field, title, menu or box.
const char* recordRole(uint8_t kind);
