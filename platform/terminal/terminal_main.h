#pragma once
// How every program's main() starts: a terminal backend on the controlling terminal (opened
// only when the program first draws or reads keys), the platform over it, the program's
// entry, and the terminal restored on every way out.
#include <string>
#include <vector>

class Platform;
using ProgramEntry = int (*)(Platform&, const std::vector<std::string>& args);

int runOnTerminal(int argc, char** argv, ProgramEntry entry);
// The same with the parameters the program's command-line reader kept.
int runOnTerminal(const char* argv0, const std::vector<std::string>& args, ProgramEntry entry);
