#pragma once
// The whole data-entry program for a layout: NAME.PRG opens the tables in their work areas
// and runs a record loop over the layout's screens (the screen code) with the variables of
// the variable procedures; the three files build together with hbmk2.
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/work_areas.h"

struct ProgramFiles {
  std::string main;        // NAME.PRG
  std::string procedures;  // the variable procedures
  std::string screens;     // the screen code
};

// The names beside `mainPath` (same directory): NAME.PRG, NAMEV.PRG and NAMES.PRG, the base
// cut to 7 characters before the letter; never two alike.
ProgramFiles programFileNames(const std::string& dir, const std::string& baseName);

struct ProgramPlan {
  ProgramFiles files;           // without directory: the names the program's comments give
  std::string layoutName;       // "CUSTOMER.SLF", for the heading
  std::vector<WorkArea> areas;  // the tables
  int screenLines = 25;
};

// "MEMVAR ..." lines naming every field variable: at the head of a file they declare them
// for all its procedures, which -w3 asks of the procedure and screen files too.
std::vector<std::string> memvarLines(const Layout& layout);
// The lines of NAME.PRG (without line ends).
std::vector<std::string> programLines(const Designer& d, const ProgramPlan& plan);
