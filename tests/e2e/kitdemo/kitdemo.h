#pragma once
// A small program that puts each piece of the screen kit on the terminal and writes what the
// user chose on the last line, for the kit's terminal test.
#include <string>
#include <vector>

class Platform;

int runKitDemo(Platform& platform, const std::vector<std::string>& args);
