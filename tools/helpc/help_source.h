#pragma once
// The help source text: directives on lines starting with ".", topic text with inline marks.
//   .width N              window width, frame included (8..76; default 60)
//   .namesize N           size of a name slot (default: longest name + 1)
//   .topic N Name         starts topic N (1..65535); the name may be empty
//   .index N N ...        appends topics to the index, in order
//   .page                 page break
//   .rem ...              comment
//   ..text                a text line starting with "."
// In text: {1:...} {2:...} {3:...} styles, {@N:...} a reference to topic N (0: the index),
// \{ \} \\ literal characters, \xHH any byte. Tabs advance to the next multiple of 8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SourceTopic {
  int number = 0;
  std::string name;
  std::vector<uint8_t> text;  // decoded form, ending with the end byte
  int line = 0;
};

struct SourceReference {
  int target = 0;
  int line = 0;
};

struct HelpDocument {
  std::string sourceName;  // for the writer's messages
  int width = 60;
  int nameSize = -1;                // -1: from the longest name
  std::vector<SourceTopic> topics;  // in source order
  std::vector<uint16_t> index;
  std::vector<SourceReference> references;
};

struct Diagnostics {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// False when the source has errors (each "name:line: message"). A UTF-8 source is read as
// the CP437 characters it names; other bytes are CP437 as they stand.
bool parseHelpSource(std::string_view source, const std::string& sourceName, HelpDocument& doc,
                     Diagnostics& diag);
