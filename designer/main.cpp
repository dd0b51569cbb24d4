#include "designer/designer_state.h"
#include "platform/terminal/terminal_main.h"

int main(int argc, char** argv) { return runOnTerminal(argc, argv, runKovar); }
