#pragma once
// The scratch directory a fuzz target writes its input files to: made once per process under
// the temporary directory and removed again when the process ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

inline std::string& scratchPath() {
  static std::string path;
  return path;
}

inline const std::string& scratchDir(const char* prefix) {
  std::string& path = scratchPath();
  if (path.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* dir = mkdtemp(buf.data());
    if (!dir) std::abort();
    path = dir;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
      std::filesystem::remove_all(scratchPath(), ec);
    });
  }
  return path;
}

}  // namespace fuzz
