/*
 * Reads the command line and, unless that already settles the run, starts the editor on the
 * terminal, returning its exit code.
 */
#include <cstdio>

#include "editor/tavire.h"
#include "editor/tavire_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  // No C++ stream: see common/text_out.h.
  StdioTextOut out(stdout), err(stderr);
  const CommandLine line = readCommandLine(argc, argv, kTavireInfo, out, err);
  if (line.finished) return line.exitCode;
  return runOnTerminal(argc > 0 ? argv[0] : nullptr, line.parameters, runTavire);
}
