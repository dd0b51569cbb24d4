#include "editor/tavire.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) { return runOnTerminal(argc, argv, runTavire); }
