#pragma once
// File menu "Generate program": NAME.PRG, its variable procedures and its screen code,
// written together (all three or none).
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/program_generator.h"
#include "designer/screen_code_generator.h"

// The field properties of the designer's table, for the screen code.
FieldPropertiesLookup propertiesLookup(const Designer& d);
// The lines of DBFiles.tmp in the current directory; none when there is no such file.
std::vector<std::string> readDbfilesLines(Designer& d);
// The plan for the layout: file names beside `mainPath`, the tables, the line count.
ProgramPlan programPlan(Designer& d, const std::string& mainPath);
// Writes the three files; false (with the reason shown) when one could not be written.
bool writeProgram(Designer& d, const std::string& mainPath);
// Asks for the program's name (proposed: the layout's base name + ".PRG"), then writes it.
bool generateProgram(Designer& d);
