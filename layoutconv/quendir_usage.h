#pragma once
// What `quendir --help` and `quendir --version` say.
#include "common/program_info.h"

extern const ProgramInfo kQuendirInfo;
