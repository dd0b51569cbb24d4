#pragma once
// Field values as text and back: numbers, quoted texts with escapes, hex bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/slftext/file_schema.h"

// Hex digits of n bytes; with trimZeros, trailing zero bytes are left out (a reader pads).
std::string hexText(const uint8_t* p, size_t n, bool trimZeros = false);
// A quoted text: printable ASCII as it is, '"' and '\' escaped, any other byte as \xHH.
std::string quoted(const uint8_t* p, size_t n);

// The text of a field's value ("" for an empty list or no unused bytes).
std::string formatValue(const FieldSchema& f, const uint8_t* p);

// Reads a value from the front of `rest` into `out` (f.size bytes) and moves `rest` past it.
// False with a message when the text is no such value.
bool parseValue(const FieldSchema& f, std::string_view& rest, std::vector<uint8_t>& out,
                std::string& error);
bool parseHex(std::string_view& rest, size_t maxBytes, std::vector<uint8_t>& out,
              std::string& error);
