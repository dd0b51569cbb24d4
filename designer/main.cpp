/*
 * Standard options are answered first, so --help returns 0 without reaching runOnTerminal.
 */
#include <iostream>

#include "designer/designer_state.h"
#include "designer/kovar_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kKovarInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runKovar);
}
