#pragma once
// The text form of layout and setup files: header settings one a line, then one line per
// record, readable in a diff; and the way back to the very same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class FileKind { LayoutV2, LayoutV1, SetupV2, Raw };

// By what the formats allow: version 2 by its signature and version number, version 1 by its
// counts agreeing with its records, and the extension (".SET" is a setup file). Files the
// suite does not know as a layout or setup file are kept as plain hex (Raw).
FileKind detectKind(const std::vector<uint8_t>& bytes, const std::string& path);

std::string fileToText(const std::vector<uint8_t>& bytes, FileKind kind);

struct TextError {
  int line = 0;  // 1-based; 0 when no line is to blame
  std::string message;
};

// The bytes the text describes; false with the first error found.
bool textToFile(std::string_view text, std::vector<uint8_t>& out, TextError& error);
