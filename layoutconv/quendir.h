#pragma once
// The layout file converter: version 1 layout files to version 2, one file, one file to a new
// name, or every layout file of the current directory. Report lines go to `out`.
#include <iosfwd>
#include <string>
#include <vector>

class Platform;

int runQuendir(Platform& platform, const std::vector<std::string>& args);
int runQuendirTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out);
