#pragma once
// Which table each work area of the generated code means. A field's alias number is the line
// of DBFiles.tmp that named its alias, and the letter of its variables and of its field
// references (a->, b->, ...) is the work area. The table of an alias is the file an
// "#ALIAS name = file" line gave it, else the alias itself with ".DBF". DBFiles.tmp lives
// only while the designer runs, so the areas found are kept in the layout's NAME.SLP too and
// read from there when the work file is gone; a DBF input's names come next, and an area
// nothing names opens the layout's own base name.
#include <string>
#include <vector>

#include "common/layout.h"
#include "common/property_file.h"

struct WorkArea {
  int area = 0;          // 1-based work area
  std::string ref;       // how the code names it: "a".."j", "(11)" from 11 on
  std::string alias;     // the alias the field list used ("" when none is known)
  std::string file;      // the table the program opens
  bool guessed = false;  // nothing named the table: the layout's base name was taken
};

// The areas the layout's fields use, in area order. `dbfilesLines` are the lines of
// DBFiles.tmp (empty when there is none), `kept` the area lines of NAME.SLP, `baseName` the
// layout's base name.
std::vector<WorkArea> layoutWorkAreas(const Layout& layout,
                                      const std::vector<std::string>& dbfilesLines,
                                      const std::vector<WorkAreaLine>& kept,
                                      const std::string& baseName);

// The work area of a field: its alias number (0, no alias, is the first).
int fieldWorkArea(const LayoutField& field);
