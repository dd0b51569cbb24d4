#pragma once
// TAVIRE <file> [V]: full-screen editor for one text file; V shows it without changes.
#include <ostream>
#include <string>
#include <vector>

class Platform;

int runTavire(Platform& platform, const std::vector<std::string>& args);
// Same, with the line that says why a file could not be opened going to err.
int runTavire(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err);
