#pragma once
// The scratch directory a fuzz target writes its input files to: made once per process under
// the temporary directory and removed again when the process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace fuzz {

// Made on first use; its destructor removes it when the process ends.
inline const std::string& scratchDir(const char* prefix) {
  static const testkit::ScratchDir dir(prefix);
  return dir.path();
}

// The scratch directory made current, once per process.
inline void enterScratchDir(const char* prefix) {
  static bool entered = chdir(scratchDir(prefix).c_str()) == 0;
  if (!entered) std::abort();
}

inline void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
