#include "platform/terminal/terminal_main.h"
#include "setupconv/balimor.h"

int main(int argc, char** argv) { return runOnTerminal(argc, argv, runBalimor); }
