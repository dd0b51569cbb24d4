#pragma once
// What `nostrim --help` and `nostrim --version` say.
#include "common/program_info.h"

extern const ProgramInfo kNostrimInfo;
