/*
 * Answers a standard option and returns 0, or else hands runTavire to runOnTerminal.
 */
#include <iostream>

#include "editor/tavire.h"
#include "editor/tavire_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kTavireInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runTavire);
}
