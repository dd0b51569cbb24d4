#pragma once
// This process's number and the user it runs as, asked of the kernel once: a batch run
// names every scratch file with its number and compares every owner with its user. The
// child of a fork asks again (it has a number of its own, and may take another user before
// its first question); the programs never change their user otherwise.
#include <cstdint>

uint32_t thisProcessId();
uint32_t effectiveUserId();
