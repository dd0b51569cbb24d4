#pragma once
// The editor's tests work in the suite's scratch directory with its file helpers.
#include "tests/support/scratch_dir.h"
#include "tests/support/test_files.h"

using testkit::fileExists;
using testkit::readFile;
using testkit::ScratchDir;
using testkit::writeFile;
