#pragma once
// The help viewer: shows the index and topics of a help file in a framed window.
#include <ostream>
#include <string>
#include <vector>

class Platform;

int runMolven(Platform& platform, const std::vector<std::string>& args);
// The same, with the messages written to `out` instead of standard output.
int runMolven(Platform& platform, const std::vector<std::string>& args, std::ostream& out);
