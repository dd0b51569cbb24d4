#include <iostream>

#include "editor/tavire.h"
#include "editor/tavire_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  const CommandLine line = readCommandLine(argc, argv, kTavireInfo, std::cout, std::cerr);
  if (line.finished) return line.exitCode;
  return runOnTerminal(argc > 0 ? argv[0] : nullptr, line.parameters, runTavire);
}
