#pragma once
// What `kovar --help` and `kovar --version` say.
#include "common/program_info.h"

extern const ProgramInfo kKovarInfo;
