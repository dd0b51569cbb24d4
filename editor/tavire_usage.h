#pragma once
// What `tavire --help` and `tavire --version` say.
#include "common/program_info.h"

extern const ProgramInfo kTavireInfo;
