#pragma once
// NOSTRIM <textfile>: lists the fields of the DBF files named in DBFTMP.TMP into <textfile>.
#include <ostream>
#include <string>
#include <vector>

class Platform;

int runNostrim(Platform& platform, const std::vector<std::string>& args);
// The same run with the usage text going to `out` and problems to `err`.
int runNostrimTo(Platform& platform, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
