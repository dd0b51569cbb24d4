/*
 * Passes runKeyprobe to runOnTerminal and exits with the status it returns.
 */
#include "platform/terminal/terminal_main.h"
#include "tests/e2e/keyprobe/keyprobe.h"

int main(int argc, char** argv) {
  return runOnTerminal(argc, argv, runKeyprobe);
}
