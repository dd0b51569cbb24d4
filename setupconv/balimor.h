#pragma once
// BALIMOR: converts setup files from version 1 to version 2, one file, one file to a new
// name, or every setup file of the current directory. Reports one line per file.
#include <ostream>
#include <string>
#include <vector>

class Platform;

int runBalimor(Platform& platform, const std::vector<std::string>& args);
// The same run with the report going to `out` instead of standard output.
int runBalimorTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out);
