/*
 * Answers a standard option directly; any other command line starts the converter on the terminal.
 */
#include <iostream>

#include "layoutconv/quendir.h"
#include "layoutconv/quendir_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kQuendirInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runQuendir);
}
