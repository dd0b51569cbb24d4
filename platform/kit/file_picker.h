#pragma once
// The file picker: a pick list of the entries a directory search finds for a mask.
// Names are sorted without regard to case, directories (shown as "NAME/") before files, and
// ".." first so the user can climb. Enter on a directory lists that directory with the same
// name pattern; Enter on a file picks it; Esc cancels. The result carries the directory part
// of the mask (or of the directory the user went into) in front of the picked name, so it
// can be opened as it stands.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/pick_list_colours.h"

class Dos;

namespace kit {

class Kit;

// One listed entry.
struct FileEntry {
  std::string name;  // as stored on disk
  bool directory = false;
};

// The sorted entries a search for mask with attrMask finds ("." left out; ".." kept only with
// the directory bit in the mask).
std::vector<FileEntry> listDirectory(Dos& dos, std::string_view mask, uint8_t attrMask);

class FilePicker {
 public:
  FilePicker(Kit& kit, PickListColours colours = {}) : kit_(kit), colours_(colours) {}

  // Shows the entries for mask (attrMask as for the directory search) in a list window whose
  // upper left corner is (x, y) and bottom row y + 10. True when a name was picked: `chosen`
  // is then the path of the picked file and `cancelled` false. False on Esc or when nothing
  // matches (cancelled true).
  bool pick(std::string_view mask, uint8_t attrMask, int x, int y, std::string& chosen,
            bool& cancelled);

 private:
  Kit& kit_;
  PickListColours colours_;
};

// The dialogs' picker: an empty mask means "*.*"; filesOnly searches with 0x27 (files of every
// kind), otherwise with 0x3F (directories too). Returns the picked name or "" and sets escaped
// (true unless a name was picked).
std::string pickFile(Kit& kit, std::string_view mask, bool filesOnly, int x, int y,
                     const PickListColours& colours, bool& escaped);

}  // namespace kit
