#pragma once
// What `molven --help` and `molven --version` say.
#include "common/program_info.h"

extern const ProgramInfo kMolvenInfo;
