#pragma once
// The DOS layer's tests work in the suite's scratch directory and name its files as
// `dir / "NAME"`, the way the paths they test are written.
#include <string>

#include "tests/support/scratch_dir.h"

class TestDir : public testkit::ScratchDir {
 public:
  TestDir() : ScratchDir("dos-test") {}
  std::string operator/(const std::string& name) const { return file(name); }
};
