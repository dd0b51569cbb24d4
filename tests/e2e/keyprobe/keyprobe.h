#pragma once
// A test-only program that proves the terminal path: it draws a framed, shadowed window and
// lists every key word and mouse event it receives (also into a log file for the tests).
#include <string>
#include <vector>

class Platform;

// keyprobe [--log FILE] [--timeout SECONDS]; q twice or the timeout ends it; ! runs a child.
int runKeyprobe(Platform& platform, const std::vector<std::string>& args);
