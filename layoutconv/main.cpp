/*
 * Settles the command line first, and starts the converter on a terminal only if that has not
 * finished the run.
 */
#include <iostream>

#include "layoutconv/quendir.h"
#include "layoutconv/quendir_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  const CommandLine line = readCommandLine(argc, argv, kQuendirInfo, std::cout, std::cerr);
  if (line.finished) return line.exitCode;
  return runOnTerminal(argc > 0 ? argv[0] : nullptr, line.parameters, runQuendir);
}
