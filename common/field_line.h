#pragma once
// One field line of a field list file as the lister writes it (without the line end):
// " " + (ALIAS->NAME padded to 10) + " " + type + " " + length and decimals, each padded to 3.
#include <cstdint>
#include <string>
#include <string_view>

// The whole name (up to the 10 characters a DBF holds: the generated code names the field by it); control bytes anywhere become "_", so a line stays one line.
std::string formatFieldLine(std::string_view alias, std::string_view name, char type,
                            uint8_t length, uint8_t decimals);
// The same line added to the end of `out`.
void appendFieldLine(std::string& out, std::string_view alias, std::string_view name, char type,
                     uint8_t length, uint8_t decimals);
