#pragma once
// What `balimor --help` and `balimor --version` say.
#include "common/program_info.h"

extern const ProgramInfo kBalimorInfo;
