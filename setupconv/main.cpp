/*
 * Answers the standard options first; any other command line runs the converter.
 */
#include <iostream>

#include "setupconv/balimor.h"
#include "setupconv/balimor_usage.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) {
  if (answerStandardOption(argc, argv, kBalimorInfo, std::cout)) return 0;
  return runOnTerminal(argc, argv, runBalimor);
}
