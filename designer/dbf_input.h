#pragma once
// DBF input: the chosen DBF files' headers turned into the field list file.
#include <string>
#include <string_view>

#include "designer/designer_state.h"

constexpr std::string_view kDbfTmpFile = "DBFTMP.TMP";

// Full name of DBF file n: dbfDirectory + dbfDirSeparator + dbfNames[n] + ".DBF".
std::string dbfFullName(const Designer& d, int n);
// Writes DBFTMP.TMP and lists the DBF files into fieldListFile. True when that file now holds
// at least one field line.
bool prepareDbfInput(Designer& d);
