/*
 * Answers a standard option on standard output, otherwise runs the viewer on the terminal.
 */
#include <iostream>

#include "helpviewer/molven.h"
#include "helpviewer/molven_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kMolvenInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runMolven);
}
