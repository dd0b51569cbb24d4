/*
 * Answers a standard option and ends, or else runs runNostrim on the terminal.
 */
#include <iostream>

#include "dbflister/nostrim.h"
#include "dbflister/nostrim_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kNostrimInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runNostrim);
}
